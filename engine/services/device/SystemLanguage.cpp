/*
 * Turns a locale name into one of the listed languages, and a language into its name. The text is
 * first brought to one form, lower case with '_' between subtags and no codeset or modifier, and
 * then split into the language and the rest. Chinese goes to its own function, since it needs the
 * rest to choose a variant; other languages are looked up in a table by their code alone. What the
 * table lacks becomes Other if it is shaped like a language code, and Unknown if not. There is no
 * shared mutable state.
 */
#include "engine/services/device/SystemLanguage.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can have.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One table row. Codes are written in lower case, since they are compared with a lowered name;
// several codes may lead to one language.
struct Code {
    const char* code;
    SystemLanguage language;
};

// ISO 639 codes (two letters, and the three-letter ones a locale may carry).
constexpr Code kCodes[] = {
    {"ar", SystemLanguage::Arabic},      {"ara", SystemLanguage::Arabic},
    {"nl", SystemLanguage::Dutch},       {"nld", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},     {"eng", SystemLanguage::English},
    {"fr", SystemLanguage::French},      {"fra", SystemLanguage::French},
    {"de", SystemLanguage::German},      {"deu", SystemLanguage::German},
    {"hi", SystemLanguage::Hindi},       {"hin", SystemLanguage::Hindi},
    {"id", SystemLanguage::Indonesian},  {"in", SystemLanguage::Indonesian},
    {"ind", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
    {"ita", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"jpn", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    {"kor", SystemLanguage::Korean},     {"pl", SystemLanguage::Polish},
    {"pol", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"por", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
    {"rus", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
    {"spa", SystemLanguage::Spanish},    {"th", SystemLanguage::Thai},
    {"tha", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
    {"tur", SystemLanguage::Turkish},    {"vi", SystemLanguage::Vietnamese},
    {"vie", SystemLanguage::Vietnamese},
};

// Chinese: the script decides; without one, the region; without either, plain Chinese.
SystemLanguage Chinese(const std::string& rest) {
    // rest holds the subtags after the language, lower case, '_' separated.
    size_t pos = 0;
    // A region is only remembered, not returned, because a script further on outranks it.
    // "hant_cn" gives ChineseTraditional at its first tag, "tw" alone gives ChineseTraditional
    // after the loop, and an empty rest leaves plain Chinese.
    SystemLanguage byRegion = SystemLanguage::Chinese;
    // The <= lets an empty rest or a trailing '_' pass through as one empty tag, which matches
    // nothing and ends the loop.
    while (pos <= rest.size()) {
        const size_t end = rest.find('_', pos);
        const std::string tag =
            rest.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (tag == "hans")
            return SystemLanguage::ChineseSimplified;
        if (tag == "hant")
            return SystemLanguage::ChineseTraditional;
        if (tag == "cn" || tag == "sg" || tag == "my")
            byRegion = SystemLanguage::ChineseSimplified;
        else if (tag == "tw" || tag == "hk" || tag == "mo")
            byRegion = SystemLanguage::ChineseTraditional;
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return byRegion;
}

}  // namespace

const char* ToString(SystemLanguage language) {
    // The switch has no default, so a compiler can warn when a new enumerator is not handled here.
    // The results are string literals and stay valid for the whole run.
    switch (language) {
        case SystemLanguage::Unknown:
            return "Unknown";
        case SystemLanguage::Other:
            return "Other";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Hindi:
            return "Hindi";
        case SystemLanguage::Indonesian:
            return "Indonesian";
        case SystemLanguage::Italian:
            return "Italian";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Polish:
            return "Polish";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::Russian:
            return "Russian";
        case SystemLanguage::Spanish:
            return "Spanish";
        case SystemLanguage::Thai:
            return "Thai";
        case SystemLanguage::Turkish:
            return "Turkish";
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
    }
    // Reached only by a value outside the enumerators, such as one cast from a number.
    return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Drop the codeset (".UTF-8") and the modifier ("@latin"); BCP 47 '-' reads as '_'.
    const size_t cut = locale.find_first_of(".@");
    // Without a mark cut is npos and the whole name is kept. "zh-Hans-CN" becomes "zh_hans_cn", so
    // the steps below need to know just one separator and one case.
    std::string name = Lower(locale.substr(0, cut));
    for (char& c : name)
        if (c == '-')
            c = '_';
    // The codeset is gone by now, so "C.UTF-8" is caught here as "c".
    if (name.empty() || name == "c" || name == "posix")
        return SystemLanguage::Unknown;

    // "pt_br" splits into "pt" and "br"; a bare "de" has no separator and leaves the rest empty.
    const size_t sep = name.find('_');
    const std::string language = name.substr(0, sep);
    const std::string rest = sep == std::string::npos ? std::string() : name.substr(sep + 1);
    if (language == "zh" || language == "zho" || language == "chi")
        return Chinese(rest);
    // The region plays no part here: "en_GB" and "en_US" both give English. The comparison is
    // between a std::string and a C string, so it goes by content.
    for (const auto& c : kCodes)
        if (language == c.code)
            return c.language;
    // Unknown makes the callers in Device go on to their next candidate, while Other makes them
    // stop. So a name that cannot be a language code, such as "e1", must not end up as Other.
    for (char ch : language)
        if (!std::isalpha(static_cast<unsigned char>(ch)))
            return SystemLanguage::Unknown;
    // "sv" is not in the table but has two letters, so it gives Other; "english" is too long, and
    // "_BR" has an empty language part, so both give Unknown.
    return language.size() >= 2 && language.size() <= 3 ? SystemLanguage::Other
                                                        : SystemLanguage::Unknown;
}

}  // namespace engine
