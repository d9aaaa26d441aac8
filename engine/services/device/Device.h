#pragma once

#include <cstdint>
// Facts about the device the game runs on. The language comes from the process's locale
// settings, read anew on every call, unless an override is set (the command line's --lang, or
// a test).

#include <functional>
#include <optional>
#include <string>

#include "engine/services/device/SystemLanguage.h"

namespace engine {

class Device {
public:
    // Looks up one environment variable; answers null when it is not set.
    using EnvReader = std::function<const char*(const char*)>;

    // The device language: the override if one is set, else the first of LANGUAGE (its first
    // usable entry), LC_ALL, LC_MESSAGES and LANG that names a language.
    static SystemLanguage GetLanguage();

    // The same rule over any environment (the process's own when `env` is empty).
    static SystemLanguage LanguageFromEnvironment(const EnvReader& env);

    // Replaces the locale that the language is read from; std::nullopt goes back to the
    // environment. Takes a locale name such as "pt_BR" or "hi".
    static void SetLanguageOverride(std::optional<std::string> locale);
    // Grows with every change of the override (readers caching the language compare it).
    static std::uint64_t LanguageChangeCount();

    // Takes "--lang LOCALE" or "--lang=LOCALE" from a command line as the override.
    // Answers whether the option was there.
    static bool ApplyCommandLine(int argc, const char* const* argv);

    // The locale the language is read from ("pt_BR"), without codeset or modifier; "en_US"
    // when the environment names none.
    static std::string LocaleName();

    // A date written with an ICU pattern ("MMMM" gives the month's full name, "d MMM y" a
    // short date) in the given locale (the device's when empty). Month 1..12.
    static std::string FormatDate(const std::string& pattern, int year, int month, int day,
                                  const std::string& locale = "");

    // A date written with the locale's own pattern for an ICU skeleton: "MMMMd" gives month and
    // day as that language writes them ("December 24", "24 décembre", "12月24日"), "LLLL" the
    // stand-alone month name (a calendar's title). The locale is a BCP 47 tag or a locale name.
    static std::string FormatDateSkeleton(const std::string& skeleton, int year, int month,
                                          int day, const std::string& locale);

    // The first day of the week in the locale's calendar (a BCP 47 tag or a locale name; a tag
    // without a region takes the language's most likely one: "de" Monday, "en" Sunday), Sunday
    // 0 ... Saturday 6 (a language ICU does not know gets the world's default, Monday); Sunday
    // when ICU makes no calendar.
    static int FirstDayOfWeek(const std::string& locale);

    // A whole number as the locale writes it (grouping: "12,345", "12 345", "12.345"); the
    // plain digits when the locale's data is missing. The locale is a BCP 47 tag or a name.
    static std::string FormatNumber(long long value, const std::string& locale);
    // A share given in whole per cent as the locale writes it ("66%", "66 %", "%66").
    static std::string FormatPercent(int percent, const std::string& locale);

    // The operating system as the device describes itself ("Debian GNU/Linux 12 (bookworm);
    // Linux 6.1.0-18-amd64").
    static std::string OperatingSystem();
    // The device model ("LENOVO 20XW"), or "PC" when the machine does not say.
    static std::string Model();
};

}  // namespace engine
