#include "app/LanguageOption.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/device/Device.h"
#include "game/content/LanguageSetting.h"

namespace {

class LanguageOptionTest : public ::testing::Test {
protected:
    void TearDown() override {
        Tessaro::LanguageSetting::SetForThisRun(0);
        engine::Device::SetLanguageOverride(std::nullopt);
    }
};

TEST_F(LanguageOptionTest, PicksTheLanguageForThisRunOrStandsInForTheDevice) {
    struct Case {
        std::string option;
        int runLanguage;     // 0: none set for this run
        std::string device;  // the device locale it stands for; empty: unchanged
    };
    const Case cases[] = {
        {"7", 7, ""},         {"12", 12, ""},        {"hi", 12, ""},   {"hi_IN", 12, ""},
        {"hi-IN", 12, ""},    {"HI-Deva-IN", 12, ""}, {"ru", 0, "ru"}, {"zh_TW", 0, "zh_TW"},
        {"13", 0, "13"},      {"hin", 0, "hin"},
    };
    // Rows without a run language must still read this stored value. "ru" leaves it and changes
    // the locale to ru, while "12" reads 12 and keeps fr_FR, which is set first so that an
    // unchanged locale can be recognised.
    const int stored = Tessaro::LanguageSetting::Read();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        Tessaro::LanguageSetting::SetForThisRun(0);
        engine::Device::SetLanguageOverride(std::string("fr_FR"));
        Tessaro::ApplyLanguageOption(c.option);
        EXPECT_EQ(Tessaro::LanguageSetting::Read(), c.runLanguage ? c.runLanguage : stored);
        EXPECT_EQ(engine::Device::LocaleName(), c.device.empty() ? "fr_FR" : c.device);
    }
}

TEST_F(LanguageOptionTest, EmptyChangesNothing) {
    engine::Device::SetLanguageOverride(std::string("de_DE"));
    Tessaro::ApplyLanguageOption("");
    EXPECT_EQ(engine::Device::LocaleName(), "de_DE");
}

}  // namespace
