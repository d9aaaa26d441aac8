#pragma once

#include <string>

namespace Tessaro {

// Keeps the text engine's language (which regional CJK face, which line-break rules) equal to
// the language the texts are shown in.
class TextLanguage {
public:
    // The BCP 47 tag of a language id (enLocalization): 2 "zh-Hans", 3 "zh-Hant", 6 "ja", ...
    static std::string TagOf(int languageId);
    // Sets the text engine's language to LocManager's current one.
    static void Sync();
};

}  // namespace Tessaro
