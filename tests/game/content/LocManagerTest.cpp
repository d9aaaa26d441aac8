/*
 * Checks which language the game shows and which text a key gives. The language comes from a
 * choice for the current run, else from the stored preference, else from the device, and texts are
 * then looked up in that language's table. The fixture supplies a scratch preference store, a
 * device locale and in-memory tables, and initializes the manager last because it reads all of
 * them. Tests then change one source at a time and look the same keys up again.
 */
#include "game/content/LocManager.h"

#include <gtest/gtest.h>

#include "engine/services/device/Device.h"
#include "engine/services/prefs/PlayerPrefs.h"
#include "game/content/GameRes.h"
#include "game/content/LanguageSetting.h"
#include "game/foundation/core/GlobalEventManager.h"
#include "tests/game/content/FakeResources.h"
#include "tests/game/foundation/settings/PrefsFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Tessaro;
using engine::Device;
using engine::SystemLanguage;

// Builds a text table from pairs of key and text, in the given order.
Language Texts(std::initializer_list<std::pair<int, const char*>> rows) {
    Language t;
    for (auto [id, text] : rows) {
        auto* r = t.add_mszdatalist();
        r->set_mid(id);
        r->set_mvalue(text);
    }
    return t;
}

// English, French and Portuguese have tables; German is enabled without one; Russian is
// disabled although its table exists.
class LocManagerTest : public testing_support::EngineTest {
protected:
    // The device is set to English and no language is stored, so a test starts in English unless
    // it changes one of the two. The tables must be in place before Initlize, which loads them.
    void SetUp() override {
        prefs.Open();
        Device::SetLanguageOverride("en_US");

        Localization langs;
        auto add = [&](int id, const char* table, const char* name, int enabled) {
            auto* r = langs.add_mszdatalist();
            r->set_mid(id);
            r->set_mlanguage(table);
            r->set_mlanguagedes(name);
            r->set_menabled(enabled);
        };
        add(KEY_EN, "Language_EN", "English", 1);
        add(KEY_FR, "Language_FR", "Français", 1);
        add(KEY_DE, "Language_DE", "Deutsch", 1);
        add(KEY_RU, "Language_RU", "Русский", 0);
        add(KEY_PT, "Language_PT", "Português", 1);
        res.PutTable("Localization", langs);
        res.PutTable("Language_EN", Texts({{KEY_YES, "Yes"}, {KEY_NO, "No"}, {KEY_OK, "OK"}}));
        res.PutTable("Language_FR", Texts({{KEY_YES, "Oui"}, {KEY_NO, "Non"}}));
        res.PutTable("Language_RU", Texts({{KEY_YES, "Да"}}));
        res.PutTable("Language_PT", Texts({{KEY_YES, "Sim"}}));
        LocManager::Instance()->Initlize();
    }
    void TearDown() override {
        // The override is static and would reach into later tests. The preference files are
        // removed only after the engine has been torn down.
        Device::SetLanguageOverride(std::nullopt);
        EngineTest::TearDown();
        prefs.Remove();
    }

    ScratchPrefs prefs;
    content_testing::FakeResources res;
    // Constructed before SetUp runs, so it also captures what Initlize logs there.
    testing_support::LogCapture log;
};

TEST_F(LocManagerTest, LoadsOnlyEnabledLanguagesThatHaveTables) {
    const LocManager& loc = *LocManager::Instance();
    // All five rows are kept, the disabled one included; only the text tables are filtered.
    EXPECT_EQ(loc.mLocDic.size(), 5u);
    EXPECT_EQ(loc.mLanguageDic.count(KEY_EN), 1u);
    EXPECT_EQ(loc.mLanguageDic.count(KEY_FR), 1u);
    EXPECT_EQ(loc.mLanguageDic.count(KEY_PT), 1u);
    EXPECT_EQ(loc.mLanguageDic.count(KEY_DE), 0u);  // enabled, table missing
    EXPECT_EQ(loc.mLanguageDic.count(KEY_RU), 0u);  // disabled: not loaded
    EXPECT_EQ(log.Count("Language_DE is not exist !!!"), 1);

    std::vector<int> offered;
    for (const auto& l : loc.GetAllLanguageList())
        offered.push_back(l->mid());
    // The list offered to the player keeps the table's order and leaves out only the disabled
    // Russian. German stays in although it has no texts, and its lookups fall back to English.
    EXPECT_EQ(offered, (std::vector<int>{KEY_EN, KEY_FR, KEY_DE, KEY_PT}));
    ASSERT_NE(loc.GetLocalizationItem(KEY_FR), nullptr);
    EXPECT_EQ(loc.GetLocalizationItem(KEY_FR)->mlanguagedes(), "Français");
    EXPECT_EQ(loc.GetLocalizationItem(99), nullptr);
}

struct TextCase {
    const char* name;
    // Zero or a negative number means that nothing was chosen and the device decides.
    int stored;          // "LanguageType"
    const char* device;  // device locale
    int key;
    // False asks for the English text whatever the current language is.
    bool useLocal;
    std::optional<std::string> expected;
};

// The fallback is decided per language and not per key. French has a table, so a key missing from
// it gives nothing even though English has "OK"; German has no table, so the same key gives the
// English "OK".
TEST_F(LocManagerTest, GetTextFallsBackToEnglishOnlyForALanguageWithoutTexts) {
    const std::vector<TextCase> cases = {
        {"chosen language", KEY_FR, "en_US", KEY_YES, true, "Oui"},
        {"english asked for", KEY_FR, "en_US", KEY_YES, false, "Yes"},
        {"key missing in the chosen language: none, not English", KEY_FR, "en_US", KEY_OK, true,
         std::nullopt},
        {"key missing everywhere", KEY_EN, "en_US", 9999, true, std::nullopt},
        {"enabled language without a table", KEY_DE, "en_US", KEY_OK, true, "OK"},
        {"disabled language stored", KEY_RU, "en_US", KEY_YES, true, "Yes"},
        {"stored id not in the table", 42, "en_US", KEY_YES, true, "Yes"},
        {"device language followed", 0, "fr_CA.UTF-8", KEY_NO, true, "Non"},
        {"device language without mapping", 0, "hi_IN", KEY_YES, true, "Yes"},
        {"negative stored id follows the device", -3, "pt_BR", KEY_YES, true, "Sim"},
    };
    for (const auto& c : cases) {
        // Both the stored choice and the device locale are set for each case, so no case depends
        // on the one before it.
        LanguageSetting::Write(c.stored);
        Device::SetLanguageOverride(c.device);
        EXPECT_EQ(LocManager::Instance()->GetText(c.key, c.useLocal), c.expected) << c.name;
    }
}

TEST_F(LocManagerTest, WithoutEnglishAMissingLanguageGivesNone) {
    res.Remove("CsvBin/Language_EN");
    // Initializing again drops the English texts loaded in SetUp; removing the resource alone
    // would not change what is already in memory.
    LocManager::Instance()->Initlize();
    LanguageSetting::Write(KEY_DE);
    EXPECT_EQ(LocManager::Instance()->GetText(KEY_YES, true), std::nullopt);
    // GetText reports a missing text as an empty optional, while T turns it into an empty string
    // that can be displayed directly.
    EXPECT_EQ(LocManager::T(KEY_YES), "");
    LanguageSetting::Write(KEY_FR);
    EXPECT_EQ(LocManager::T(KEY_YES), "Oui");
}

TEST_F(LocManagerTest, FreshInstallOnABrazilianDeviceShowsPortugueseAndStoresNothing) {
    Device::SetLanguageOverride("pt_BR.UTF-8");
    EXPECT_EQ(LocManager::Instance()->GetLanguage(), KEY_PT);
    EXPECT_EQ(LocManager::T(KEY_YES), "Sim");
    // Following the device must not write the preference, or a later change of the device language
    // would go unnoticed.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LanguageType"));
}

TEST_F(LocManagerTest, ALanguageForOneRunIsShownButNeverStoredUntilThePlayerChooses) {
    LanguageSetting::Write(KEY_FR);
    LanguageSetting::SetForThisRun(KEY_PT);
    EXPECT_EQ(LocManager::Instance()->GetLanguage(), KEY_PT);
    EXPECT_EQ(LocManager::T(KEY_YES), "Sim");
    // The preference still holds French while Portuguese is shown, so the run's language covers
    // the stored one without replacing it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageType", 0), KEY_FR);
    // the player's own choice is stored and ends the run's language
    LocManager::Instance()->ChooseLanguage(KEY_EN);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageType", 0), KEY_EN);
    EXPECT_EQ(LocManager::Instance()->GetLanguage(), KEY_EN);
    // Zero clears the run's language, which would otherwise outlive this test if the choice above
    // had not ended it.
    LanguageSetting::SetForThisRun(0);
}

// Hears global event 8 and notes its arguments.
struct LanguageListener {
    struct Heard {
        bool withArgs;
        int src, dst;
    };
    std::vector<Heard> heard;
    // The numbers are copied out of the arguments during the call, so the listener keeps no
    // pointer to them. The cast gives null for null or for another argument type, and both are
    // noted as withArgs false.
    void On_LanguageChange(int id, const EventArgs* args) {
        EXPECT_EQ(id, EVENT_LANGUAGE_CONFIG_CHANGE);
        auto* info = dynamic_cast<const EventArgs_LanguageConfigChangeInfo*>(args);
        heard.push_back({info != nullptr, info ? info->iSrc : 0, info ? info->iDst : 0});
    }
};

TEST_F(LocManagerTest, ChoosingALanguageStoresItAndAnnouncesOldAndNew) {
    LanguageListener listener;
    // Subscribed after SetUp, so the announcement made by the fixture's own Initlize is not among
    // those heard.
    GlobalEventManager::Instance()->SubscribeEvent(EVENT_LANGUAGE_CONFIG_CHANGE, &listener,
                                                   &LanguageListener::On_LanguageChange);
    // Hindi has no mapping from the device, so the language shown before the choice is English.
    // That is the old value announced, although nothing was stored.
    Device::SetLanguageOverride("hi_IN");
    EXPECT_EQ(LocManager::Instance()->GetLanguage(), KEY_EN);
    LocManager::Instance()->ChooseLanguage(KEY_FR);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LanguageType", 0), KEY_FR);
    prefs.Reopen();  // the choice outlives the process
    EXPECT_EQ(LocManager::Instance()->GetLanguage(), KEY_FR);
    EXPECT_EQ(LocManager::T(KEY_NO), "Non");
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_TRUE(listener.heard[0].withArgs);
    EXPECT_EQ(listener.heard[0].src, KEY_EN);
    EXPECT_EQ(listener.heard[0].dst, KEY_FR);

    // Start-up announces too, without argument, so early texts refresh.
    LocManager::Instance()->Initlize();
    // The second event comes from Initlize. Listeners therefore have to cope with null arguments
    // for this event.
    ASSERT_EQ(listener.heard.size(), 2u);
    EXPECT_FALSE(listener.heard[1].withArgs);
    // Unsubscribing comes before the local listener goes out of scope, because the manager was
    // given its address.
    GlobalEventManager::Instance()->UnSubscribeEvent(EVENT_LANGUAGE_CONFIG_CHANGE, &listener,
                                                     &LanguageListener::On_LanguageChange);
}

TEST(LocManagerDeviceTest, DeviceLanguagesMapToLanguageIds) {
    // Both plain and simplified Chinese lead to one id and traditional Chinese to another.
    // Languages without a mapping, and unknown ones, end up as English.
    const std::vector<std::pair<SystemLanguage, int>> cases = {
        {SystemLanguage::Chinese, KEY_CN},
        {SystemLanguage::ChineseSimplified, KEY_CN},
        {SystemLanguage::ChineseTraditional, KEY_ZH_TW},
        {SystemLanguage::French, KEY_FR},
        {SystemLanguage::German, KEY_DE},
        {SystemLanguage::Indonesian, KEY_ID},
        {SystemLanguage::Japanese, KEY_JP},
        {SystemLanguage::Korean, KEY_KR},
        {SystemLanguage::Portuguese, KEY_PT},
        {SystemLanguage::Russian, KEY_RU},
        {SystemLanguage::Spanish, KEY_SP},
        {SystemLanguage::English, KEY_EN},
        {SystemLanguage::Hindi, KEY_EN},  // reached only by choosing it
        {SystemLanguage::Italian, KEY_EN},
        {SystemLanguage::Other, KEY_EN},
        {SystemLanguage::Unknown, KEY_EN},
    };
    for (const auto& [device, id] : cases)
        EXPECT_EQ(LocManager::LanguageForDevice(device), id) << engine::ToString(device);
}

}  // namespace

namespace {

// The language is cached between lookups; each way it can change is seen by the next lookup.
TEST_F(LocManagerTest, TheCachedLanguageFollowsEveryWayTheLanguageChanges) {
    struct Step {
        const char* how;
        // A plain function pointer, so the lambdas below cannot capture and reach the managers
        // through their static access instead.
        void (*change)();
        const char* yes;  // T(KEY_YES) afterwards
    };
    // The steps build on each other and their order matters. Emptying the store gives "Oui"
    // because the device has been French since the first step, and the last step ends in
    // Portuguese because the device was switched just before it.
    const Step steps[] = {
        {"the device language", [] { Device::SetLanguageOverride("fr_FR"); }, "Oui"},
        {"the player's choice", [] { LocManager::Instance()->ChooseLanguage(KEY_PT); }, "Sim"},
        {"the stored choice written directly", [] { LanguageSetting::Write(KEY_FR); }, "Oui"},
        {"the settings store emptied", [] { engine::PlayerPrefs::DeleteAll(); }, "Oui"},
        {"the device language again", [] { Device::SetLanguageOverride("pt_BR"); }, "Sim"},
        {"a stored key removed", [] {
             // English is written and removed again with no lookup in between, so the next lookup
             // must return to the device language and not to English.
             LanguageSetting::Write(KEY_EN);
             engine::PlayerPrefs::DeleteKey("LanguageType");
         }, "Sim"},
    };
    EXPECT_EQ(LocManager::T(KEY_YES), "Yes");
    for (const auto& s : steps) {
        s.change();
        EXPECT_EQ(LocManager::T(KEY_YES), s.yes) << s.how;
        // The second lookup finds the cache already filled and must give the same answer.
        EXPECT_EQ(LocManager::T(KEY_YES), s.yes) << s.how << ", asked twice";
    }
}

TEST_F(LocManagerTest, ReplacedTextTablesAreSeenByTheNextLookup) {
    LocManager& loc = *LocManager::Instance();
    // This lookup comes first so that the English table is already in use when it is replaced.
    EXPECT_EQ(LocManager::T(KEY_NO), "No");
    auto row = std::make_shared<LanguageItem>();
    row->set_mid(KEY_NO);
    row->set_mvalue("Nope");
    // Assigning to the public map goes past the manager's methods, so no call tells it about the
    // new table; the next lookup has to notice by itself.
    loc.mLanguageDic[KEY_EN] = {row};
    EXPECT_EQ(LocManager::T(KEY_NO), "Nope");
    // The language has a table, even if it holds a single row, so the missing key gives an empty
    // string and not the old "Yes".
    EXPECT_EQ(LocManager::T(KEY_YES), "") << "the new table has no such row";
}

}  // namespace
