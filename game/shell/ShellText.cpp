/*
 * Fetches localized texts and can turn their written line-break escapes into real newlines.
 */
#include "game/shell/ShellText.h"

#include "game/content/LocManager.h"

namespace Tessaro {

std::string ShellText::T(int key) { return LocManager::T(key); }

std::string ShellText::Lines(int key) {
    std::string text = T(key);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length check keeps a lone backslash at the end of the text as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

}  // namespace Tessaro
