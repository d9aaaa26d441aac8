/*
 * Checks two sides of locale handling: choosing a language from locale names, environment
 * variables or the command line, and formatting dates, numbers, percentages and week starts for a
 * locale the caller passes in. Most tests walk a table of inputs and expected results and print
 * the failing input, so a new case is one more row. The environment rows go through a lookup
 * function instead of the real variables, so they give the same answer on any machine. The
 * command-line test sets a language override that outlives the call, and clears it before its last
 * check.
 */
#include "engine/services/device/Device.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Device;
using engine::SystemLanguage;
using engine::SystemLanguageFromLocale;

// Both separators, `_` and `-`, are accepted, and an encoding or modifier suffix leaves the
// language unchanged: "de_AT.UTF-8@euro" is still German. Other is for a name that does tell a
// language, but one without its own result here, such as "fil"; Unknown is for names like "C" and
// "POSIX" that tell none.
TEST(SystemLanguageTest, LocaleNamesMapToLanguages) {
    const std::vector<std::pair<const char*, SystemLanguage>> cases = {
        {"en_US.UTF-8", SystemLanguage::English},
        {"pt_BR.UTF-8", SystemLanguage::Portuguese},
        {"pt_PT", SystemLanguage::Portuguese},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},  // the script outranks the region
        {"zh_Hans", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"fr_CA", SystemLanguage::French},
        {"de_AT.UTF-8@euro", SystemLanguage::German},
        {"ja_JP.eucJP", SystemLanguage::Japanese},
        {"ko_KR", SystemLanguage::Korean},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"es_MX", SystemLanguage::Spanish},
        {"id_ID", SystemLanguage::Indonesian},
        {"in_ID", SystemLanguage::Indonesian},  // the old code some phones still report
        {"hi_IN", SystemLanguage::Hindi},
        {"sr_RS@latin", SystemLanguage::Other},
        {"fil", SystemLanguage::Other},
        {"C", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(SystemLanguageFromLocale(locale), expected)
            << locale << " gave " << engine::ToString(SystemLanguageFromLocale(locale));
}

// `env` lists just the variables that are set; a missing key stands for an unset variable.
struct EnvCase {
    const char* name;
    std::map<std::string, std::string> env;
    SystemLanguage expected;
};

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and a value that tells no language passes the
// choice on to the next one. In ":C:pt_BR:en" the empty entry and C are skipped, and pt_BR decides
// before en is reached.
TEST(DeviceLanguageTest, VariablesAreReadInPriorityOrder) {
    const std::vector<EnvCase> cases = {
        {"nothing set", {}, SystemLanguage::Unknown},
        {"LANG only", {{"LANG", "de_DE.UTF-8"}}, SystemLanguage::German},
        {"LC_MESSAGES over LANG",
         {{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}},
         SystemLanguage::French},
        {"LC_ALL over LC_MESSAGES",
         {{"LC_ALL", "ja_JP"}, {"LC_MESSAGES", "fr_FR"}},
         SystemLanguage::Japanese},
        {"LANGUAGE over all", {{"LANGUAGE", "ko"}, {"LC_ALL", "ja_JP"}}, SystemLanguage::Korean},
        {"LANGUAGE list, first usable entry",
         {{"LANGUAGE", ":C:pt_BR:en"}},
         SystemLanguage::Portuguese},
        {"C locale falls through",
         {{"LC_ALL", "C"}, {"LANG", "ru_RU.UTF-8"}},
         SystemLanguage::Russian},
        {"empty LANGUAGE falls through",
         {{"LANGUAGE", ""}, {"LANG", "es_ES"}},
         SystemLanguage::Spanish},
    };
    for (const auto& c : cases) {
        // Behaves like getenv: null for an unset variable. The returned pointer refers to a string
        // inside `c.env`, which stays unchanged while the lookup is in use.
        const auto lang = Device::LanguageFromEnvironment([&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(lang, c.expected) << c.name << " gave " << engine::ToString(lang);
    }
}

TEST(DeviceLanguageTest, CommandLineOverridesTheEnvironment) {
    const char* argv[] = {"tessaro", "--lang", "hi_IN"};
    EXPECT_TRUE(Device::ApplyCommandLine(3, argv));
    EXPECT_EQ(Device::GetLanguage(), SystemLanguage::Hindi);

    // The joined spelling must work as well, and a later override replaces the earlier one.
    const char* argv2[] = {"tessaro", "--lang=zh_TW"};
    EXPECT_TRUE(Device::ApplyCommandLine(2, argv2));
    EXPECT_EQ(Device::GetLanguage(), SystemLanguage::ChineseTraditional);

    const char* none[] = {"tessaro", "--other"};
    EXPECT_FALSE(Device::ApplyCommandLine(2, none));
    // With the override cleared, the language must equal what the environment gives, whatever this
    // machine is set to. A leftover override would also leak into later tests in the same process.
    Device::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(Device::GetLanguage(), Device::LanguageFromEnvironment({}));
}

}  // namespace

namespace {

// LLLL asks for the stand-alone month name, which matters in Russian: "январь", not the form
// "января" used beside a day number.
TEST(DeviceDateTest, MonthNamesFollowTheLocale) {
    const std::vector<std::tuple<const char*, int, const char*>> cases = {
        {"en_US", 3, "March"},  {"fr_FR", 8, "août"},  {"de_DE", 3, "März"},
        {"ru_RU", 1, "январь"}, {"ja_JP", 12, "12月"},
    };
    for (const auto& [locale, month, name] : cases)
        EXPECT_EQ(engine::Device::FormatDate("LLLL", 2027, month, 15, locale), name) << locale;
    EXPECT_EQ(engine::Device::FormatDate("y-MM-dd", 2024, 1, 31, "en_US"), "2024-01-31");
}

// The region can change the answer for a language: "en" starts on Sunday, "en-GB" on Monday.
TEST(DeviceDateTest, TheWeekStartsWhereTheLanguageStartsIt) {
    const struct {
        const char* locale;
        int first;  // Sunday 0, Monday 1
    } cases[] = {{"en", 0}, {"en_US", 0}, {"de", 1},      {"fr", 1},    {"es", 1}, {"ru", 1},
                 {"pt", 0}, {"ja", 0},    {"zh-Hant", 0}, {"en-GB", 1}, {"hi", 0}, {"id", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(engine::Device::FirstDayOfWeek(c.locale), c.first) << c.locale;
}

// FormatPercent takes whole percents, so 66 means 66%, not a fraction. Strings are compared
// exactly, so an ordinary space in place of a no-break one fails.
TEST(DeviceNumberTest, NumbersAndSharesFollowTheLocale) {
    struct Case {
        const char* locale;
        const char* number;   // 12345
        const char* percent;  // 66
    };
    // U+202F / U+00A0 are the narrow and plain no-break spaces French and Russian group with.
    const Case cases[] = {
        {"en", "12,345", "66%"},
        {"de", "12.345", "66\u00a0%"},
        {"fr", "12\u202f345", "66\u00a0%"},
        {"ja", "12,345", "66%"},
        {"hi", "12,345", "66%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::Device::FormatNumber(12345, c.locale), c.number) << c.locale;
        EXPECT_EQ(engine::Device::FormatPercent(66, c.locale), c.percent) << c.locale;
    }
    EXPECT_EQ(engine::Device::FormatNumber(-7, "en"), "-7");
}

// The values differ by machine, so the test can ask no more than that they are present.
TEST(DeviceFactsTest, SystemAndModelAreNeverEmpty) {
    EXPECT_FALSE(engine::Device::OperatingSystem().empty());
    EXPECT_FALSE(engine::Device::Model().empty());
}

}  // namespace
