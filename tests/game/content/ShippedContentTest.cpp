// The tables the game ships, as the build compiled them from assets/CsvBin/.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"

#include "game/content/GameRes.h"
#include "game/content/LanguageSetting.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/content/enLanguage.h"
#include "tests/game/foundation/settings/PrefsFixture.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Tessaro;

// Runs against the real resources: SetUp opens scratch prefs, then GameRes::Init and
// NumericManager::Load fill the managers that the tests and the helpers below read. The helpers
// are therefore of use only after SetUp.
class ShippedContentTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        prefs.Open();
        GameRes::Init();
        NumericManager::Instance()->Load();
    }
    void TearDown() override {
        // The engine goes down while the scratch prefs still exist; they are removed last.
        EngineTest::TearDown();
        prefs.Remove();
    }

    ScratchPrefs prefs;

    // The text of `key` in language `lang` exactly as loaded.
    static std::optional<std::string> TextIn(int lang, int key) {
        // Reads the dictionary directly, so a gap in one language cannot be covered up by a
        // fallback in some lookup method. A language that is not loaded and a key without a row
        // both give nullopt, while a row with an empty text gives an empty string; a caller has to
        // test for both.
        const auto& dic = LocManager::Instance()->mLanguageDic;
        auto it = dic.find(lang);
        if (it == dic.end())
            return std::nullopt;
        for (const auto& row : it->second)
            if (row->mid() == key)
                return row->mvalue();
        return std::nullopt;
    }

    // Every text key the game addresses: the enumeration, the tips ranges and the keys
    // named by the opponent and shop tables.
    static std::set<int> AllAddressedKeys() {
        std::set<int> keys(kAllLanguageKeys.begin(), kAllLanguageKeys.end());
        // Both ends are included, which makes 3 + 3 + 7 + 4 = 17 keys. The first element has to
        // name std::pair, because the element type of the list cannot be deduced from the bare
        // braces that follow it.
        for (auto [first, last] : {std::pair{151, 153}, {157, 159}, {163, 169}, {173, 176}})
            for (int k = first; k <= last; ++k)
                keys.insert(k);
        for (const auto& [id, npc] : NumericManager::Instance()->GetNpcConfig()) {
            keys.insert(npc->mlocname());
            keys.insert(npc->mloctext());
        }
        for (const auto& [id, g] : NumericManager::Instance()->GetShopGoodsConfig()) {
            keys.insert(g->mgrouplocname());
            keys.insert(g->mlocname());
            // A description key of 0 or less means the goods have none. Without this check 0 would
            // join the set and be demanded as a text in every language.
            if (g->mlocdesc() > 0)
                keys.insert(g->mlocdesc());
            if (g->mpromotext() > 0)
                keys.insert(g->mpromotext());
        }
        // The fifth grade is addressed by its offset from KEY_GRADE_0. The set absorbs the key if
        // the enumeration already holds it.
        keys.insert(KEY_GRADE_0 + 4);
        return keys;
    }
};

TEST_F(ShippedContentTest, EveryTableLoadsAtStart) {
    testing_support::LogCapture log;
    // SetUp loaded everything before the capture existed, so the load is repeated here with the
    // log being recorded. The flag is cleared first, so finding it true afterwards shows that this
    // second Init set it.
    GameRes::Instance()->isInited = false;
    GameRes::Init();
    NumericManager::Instance()->Load();
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("is not exist"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("LoadData"), std::string::npos) << line.text;
    }
    EXPECT_TRUE(GameRes::Instance()->isInited);
    for (const char* row : {"GomokuNpcItem", "SudokuAreaItem", "ShopGoodsItem",
                            "LocalizationItem", "LanguageItem"})
        EXPECT_NE(GameRes::Instance()->GetData(row), nullptr) << row;
}

TEST_F(ShippedContentTest, AllTwelveLanguagesAreEnabledAndLoaded) {
    const auto langs = LocManager::Instance()->GetAllLanguageList();
    ASSERT_EQ(langs.size(), 12u);
    std::set<std::string> names;
    // The size assertion above ends the test on a shorter list, which keeps langs[i] in range
    // here.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(langs[i]->mid(), i + 1);  // picker order follows the ids
        EXPECT_FALSE(langs[i]->mlanguagedes().empty());
        names.insert(langs[i]->mlanguagedes());
        EXPECT_EQ(LocManager::Instance()->mLanguageDic.count(langs[i]->mid()), 1u)
            << langs[i]->mlanguage();
    }
    // Twelve distinct names remain only if no two languages share a picker label.
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(LocManager::Instance()->GetLocalizationItem(KEY_JP)->mlanguagedes(), "日本語");
    EXPECT_EQ(LocManager::Instance()->GetLocalizationItem(KEY_HI)->mlanguagedes(), "हिन्दी");
}

TEST_F(ShippedContentTest, EveryAddressedKeyHasATextInEveryEnabledLanguage) {
    const auto keys = AllAddressedKeys();
    for (const auto& lang : LocManager::Instance()->GetAllLanguageList()) {
        for (int key : keys) {
            const auto text = TextIn(lang->mid(), key);
            EXPECT_TRUE(text && !text->empty()) << lang->mlanguage() << " has no text for " << key
                                                << " " << ToString(static_cast<enLanguage>(key));
        }
    }
}

TEST_F(ShippedContentTest, TextsAreCleanUtf8WithRealLineBreaks) {
    for (const auto& [lang, rows] : LocManager::Instance()->mLanguageDic) {
        for (const auto& row : rows) {
            const std::string& t = row->mvalue();
            // Looks for the two characters backslash and n, which would be a line break left in
            // its escaped spelling, not for a real line feed.
            EXPECT_EQ(t.find("\\n"), std::string::npos) << lang << "/" << row->mid();
            EXPECT_EQ(t.find('\r'), std::string::npos) << lang << "/" << row->mid();
            // An empty text is allowed here, and calling back() on an empty string is undefined,
            // hence the guard.
            if (!t.empty()) {
                EXPECT_NE(t.back(), '\n') << lang << "/" << row->mid();
            }
        }
    }
}

TEST_F(ShippedContentTest, OpponentsRiseInStrengthAndTheFirstIsFree) {
    const auto& npcs = NumericManager::Instance()->GetNpcConfig();
    ASSERT_EQ(npcs.size(), 9u);
    // Starting at -1 lets the first opponent have skill 0, whereas the play price starts at 0, so
    // even the first game must cost something.
    int previousSkill = -1;
    int previousPlay = 0;
    int n = 0;
    for (const auto& [id, npc] : npcs) {
        EXPECT_EQ(id, n + 1);  // the page starts with opponent 1
        // Name and description keys each advance by two per opponent: the third one, with n = 2,
        // uses KEY_NPC0_NAME + 4 and KEY_NPC0_DESC + 4.
        EXPECT_EQ(npc->mlocname(), KEY_NPC0_NAME + 2 * n);
        EXPECT_EQ(npc->mloctext(), KEY_NPC0_DESC + 2 * n);
        EXPECT_GT(npc->mskill(), previousSkill);
        EXPECT_GT(npc->mplayprice(), previousPlay);
        EXPECT_TRUE(npc->munlockunit() == "gem" || npc->munlockunit() == "coin");
        EXPECT_FALSE(npc->msprite().empty());
        EXPECT_FALSE(npc->msprite2().empty());
        EXPECT_NE(npc->msprite(), npc->msprite2());
        // Compares two conditions, so it fails both when the first opponent has a price and when a
        // later one is free.
        EXPECT_EQ(npc->munlockprice() == 0, n == 0);
        previousSkill = npc->mskill();
        previousPlay = npc->mplayprice();
        ++n;
    }
    // at() takes a position, not an id: 0 is the opponent with id 1 and 8 the one with id 9.
    EXPECT_EQ(npcs.at(0).second->mskill(), 0);
    EXPECT_EQ(npcs.at(8).second->mskill(), 99);
    // A new player (100 coins) can pay for a game against the first opponent.
    EXPECT_LE(npcs.at(0).second->mplayprice(), 100);
}

TEST_F(ShippedContentTest, FiveSudokuCataloguesByGrade) {
    const auto& areas = NumericManager::Instance()->GetSudokuAreaConfig();
    // Must stop the test on a wrong size, since the loop uses its counter to index the five file
    // names.
    ASSERT_EQ(areas.size(), 5u);
    const char* files[] = {"sudoku_0_beginner", "sudoku_1_easy", "sudoku_2_medium", "sudoku_3_hard",
                           "sudoku_4_expert"};
    int i = 0;
    for (const auto& [id, area] : areas) {
        EXPECT_EQ(area->mindex(), i);
        EXPECT_EQ(area->mtextfile(), files[i]);
        EXPECT_GT(area->mcount(), 0);
        // Where the catalogue is shipped, it holds a puzzle for every level.
        if (engine::Resources::Exists("TextFile/" + area->mtextfile())) {
            const auto& lines = NumericManager::Instance()->GetSudokuQuiz(area->mindex());
            // More lines than levels are fine, because a file ending in a line feed gives one
            // extra empty line. Fewer would make lines[level] run past the end below, so this
            // check has to be an assertion.
            ASSERT_GE(lines.size(), static_cast<size_t>(area->mcount())) << area->mtextfile();
            // Only the lines that a level can reach are measured. Each needs at least 81
            // characters, one for every cell of a 9 by 9 grid, and may be longer.
            for (int level = 0; level < area->mcount(); ++level)
                EXPECT_GE(lines[level].size(), 81u) << area->mtextfile() << " level " << level;
        }
        ++i;
    }
}

TEST_F(ShippedContentTest, ShopGoodsArePricedInKnownUnitsAndGroupedTogether) {
    const auto& goods = NumericManager::Instance()->GetShopGoodsConfig();
    ASSERT_GE(goods.size(), 6u);
    // Groups that the walk has already left. With group ids in the order 1, 1, 2, 1, the step to 2
    // closes group 1, and the last row then fails because its group is closed.
    std::set<int> closedGroups;
    int current = -1;
    int adGoods = 0;
    std::set<std::string> ids;
    for (const auto& [id, g] : goods) {
        if (g->mgroupid() != current) {
            EXPECT_EQ(closedGroups.count(g->mgroupid()), 0u) << "group split: " << id;
            // -1 stands for no group yet, so nothing is closed at the first row.
            if (current >= 0)
                closedGroups.insert(current);
            current = g->mgroupid();
        }
        EXPECT_TRUE(g->mpriceunit() == "gem" || g->mpriceunit() == "coin" ||
                    g->mpriceunit() == "ad")
            << id;
        EXPECT_TRUE(g->munit() == "coin" || g->munit() == "energy" || g->munit() == "gem") << id;
        EXPECT_GT(g->mcount(), 0) << id;
        EXPECT_GT(g->mprice(), 0) << id;
        EXPECT_FALSE(g->msprite().empty()) << id;
        // insert reports false in second when the id is already in the set, which exposes a
        // duplicate.
        EXPECT_TRUE(ids.insert(g->mgoodsid()).second) << "goods id used twice: " << id;
        // Advertisement goods are found by their id: it must not be another reward's name.
        for (const char* reserved : {"rewardx2", "revive", "hintsx3", "hints"})
            EXPECT_NE(g->mgoodsid(), reserved);
        adGoods += g->mpriceunit() == "ad";
    }
    EXPECT_GE(adGoods, 1);
    EXPECT_LE(adGoods, 3);
}

TEST_F(ShippedContentTest, TheShopSellsNoEnergyWhileNothingSpendsIt) {
    int shown = 0;
    for (const auto& [id, g] : NumericManager::Instance()->GetShopGoodsConfig()) {
        // A row that is not enabled may still give energy; only the goods on offer are held to the
        // rule.
        if (g->menable() <= 0)
            continue;
        ++shown;
        EXPECT_NE(g->munit(), "energy") << id;
    }
    // Keeps the test from passing merely because every row was skipped.
    EXPECT_GT(shown, 0);
}

}  // namespace
