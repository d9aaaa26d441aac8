/*
 * Checks how NumericManager turns table resources and puzzle text files into lookups. The fixture
 * puts small fake tables in place, each test adds or removes resources and only then calls Load,
 * and the assertions read the result back through the getters. The captured log matters as much as
 * the getters: a table or text that cannot be found is reported there, while the rest of the load
 * goes on.
 */
#include "game/content/NumericManager.h"

#include <gtest/gtest.h>

#include "game/content/GameRes.h"
#include "tests/game/content/FakeResources.h"
#include "tests/support/EngineTest.h"
#include "tests/support/LogCapture.h"

namespace {

using Tessaro::NumericManager;

class NumericManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Tessaro::SudokuArea areas;
        for (int i = 0; i < 2; ++i) {
            auto* a = areas.add_mszdatalist();
            a->set_mid(10 + i);
            // The ids are 10 and 11 but the indexes 0 and 1, so a GetSudokuQuiz that searched by
            // id would find nothing for 0.
            a->set_mindex(i);
            a->set_mcount(2);
            a->set_mtextfile("quiz_" + std::to_string(i));
        }
        res.PutTable("SudokuArea", areas);
        Tessaro::GomokuNpc npcs;
        npcs.add_mszdatalist()->set_mid(1);
        res.PutTable("GomokuNpc", npcs);
        Tessaro::ShopGoods goods;
        goods.add_mszdatalist()->set_mid(7);
        res.PutTable("ShopGoods", goods);
    }

    content_testing::FakeResources res;
    testing_support::LogCapture log;
};

TEST(NumericManagerSplitTest, EveryLineFeedEndsALine) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"a\nb", {"a", "b"}},   {"a\nb\n", {"a", "b", ""}}, {"", {""}},
        {"\n\n", {"", "", ""}}, {"a\r\nb", {"a\r", "b"}},  // nothing but the line feed is taken off
    };
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(NumericManager::SplitLines(text), lines);
}

TEST_F(NumericManagerTest, LoadsEveryTableAndEachCatalogueItsLines) {
    res.PutBytes("TextFile/quiz_0", "p0\np1\n");
    res.PutBytes("TextFile/quiz_1", "q0");
    NumericManager& nm = *NumericManager::Instance();
    nm.Load();
    EXPECT_EQ(nm.GetNpcConfig().size(), 1u);
    EXPECT_EQ(nm.GetSudokuAreaConfig().size(), 2u);
    EXPECT_TRUE(nm.GetShopGoodsConfig().Contains(7));
    // The closing line feed of quiz_0 yields a third, empty entry, so a catalogue can have more
    // lines than its area's count of 2.
    EXPECT_EQ(nm.GetSudokuQuiz(0), (std::vector<std::string>{"p0", "p1", ""}));
    EXPECT_EQ(nm.GetSudokuQuiz(1), (std::vector<std::string>{"q0"}));
    EXPECT_TRUE(nm.GetSudokuQuiz(4).empty());
    EXPECT_TRUE(nm.GetSudokuQuiz(-1).empty());
}

TEST_F(NumericManagerTest, MissingPuzzleTextIsLoggedAndGivesNoLines) {
    res.PutBytes("TextFile/quiz_0", "p0");
    NumericManager& nm = *NumericManager::Instance();
    nm.Load();
    EXPECT_EQ(log.Count("failed loading quiz_1"), 1);
    EXPECT_TRUE(nm.GetSudokuQuiz(1).empty());
    EXPECT_EQ(nm.GetSudokuQuiz(0).size(), 1u);
}

TEST_F(NumericManagerTest, MissingTableLeavesItsDictionaryEmpty) {
    // Has to come before Load, which reads the tables. The path carries the CsvBin/ prefix that
    // PutTable was not given.
    res.Remove("CsvBin/ShopGoods");
    NumericManager& nm = *NumericManager::Instance();
    nm.Load();
    EXPECT_EQ(log.Count("ShopGoods is not exist !!!"), 1);
    EXPECT_TRUE(nm.GetShopGoodsConfig().empty());
    EXPECT_EQ(nm.GetNpcConfig().size(), 1u);
}

}  // namespace
