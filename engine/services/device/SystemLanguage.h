#pragma once
// The languages a device can report, named as phone platforms name them. A locale that names
// a language outside this list reads as Other; no usable locale at all reads as Unknown.

#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    Other,
    Arabic,
    Chinese,  // Chinese without a script or region that tells which
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Hindi,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Thai,
    Turkish,
    Vietnamese,
};

const char* ToString(SystemLanguage language);

// Reads one POSIX locale name ("pt_BR.UTF-8", "zh_Hant_TW", "sr@latin", "de") or BCP 47 tag
// ("zh-Hans-CN"). "C", "POSIX" and an empty name give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

}  // namespace engine
