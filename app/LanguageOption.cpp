/*
 * Sorts a language request into three routes: a whole number from 1 to 12 or a Hindi locale name
 * sets the game's language for the run, and other non-empty text becomes the device language
 * override.
 */
#include "app/LanguageOption.h"

#include <cctype>
#include <cstdlib>

#include "engine/services/device/Device.h"
#include "game/content/LanguageSetting.h"
#include "game/content/enLocalization.h"

namespace Tessaro {

namespace {

// The language subtag of a locale name, in lower case ("hi" of "hi-IN", "zh" of "zh_TW").
std::string LanguageSubtag(const std::string& name) {
    std::string out;
    for (char c : name) {
        if (c == '_' || c == '-' || c == '.' || c == '@')
            break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

}  // namespace

void ApplyLanguageOption(const std::string& lang) {
    if (lang.empty())
        return;
    char* end = nullptr;
    long id = std::strtol(lang.c_str(), &end, 10);
    // The end check turns away partly numeric text: "3x" stops at the x and "13" is out of range,
    // so both go on as locale names.
    if (end && *end == '\0' && id >= 1 && id <= 12) {
        LanguageSetting::SetForThisRun(static_cast<int>(id));
    } else if (LanguageSubtag(lang) == "hi") {
        LanguageSetting::SetForThisRun(KEY_HI);
    } else {
        engine::Device::SetLanguageOverride(lang);
    }
}

}  // namespace Tessaro
