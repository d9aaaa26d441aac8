// The look-ahead computer player, the exactly-five rule and the strength table.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "game/gomoku/model/GomokuMatrix.h"
#include "game/gomoku/model/GomokuPlayer.h"
#include "game/gomoku/model/GomokuStrengthTable.h"
#include "tests/support/LogCapture.h"

using namespace Tessaro;
using testing_support::LogCapture;

namespace {

using Points = std::vector<std::pair<int, int>>;

// Stones go down in turn by index, black first, and the longer list carries on alone, so the two
// need not be equally long. Points must be distinct and on the board, because the result of Go is
// not looked at here.
GomokuMatrix Board(const Points& black, const Points& white, int size = 19) {
    GomokuMatrix m(size);
    for (std::size_t i = 0; i < std::max(black.size(), white.size()); ++i) {
        if (i < black.size())
            m.Go(black[i].first, black[i].second, GoColor::BLACK);
        if (i < white.size())
            m.Go(white[i].first, white[i].second, GoColor::WHITE);
    }
    return m;
}

// Row order matters to the callers: they take front() as the beginner and back() as the master.
std::vector<GomokuTableEntry> ShippedTable() {
    std::ifstream in(std::string(TESSARO_SOURCE_DIR) + "/assets/CsvBin/GomokuNpc.csv");
    std::stringstream text;
    text << in.rdbuf();
    return ParseGomokuStrengthTable(text.str());
}

TEST(GomokuRuleTest, ExactlyFiveRefusesAnOverline) {
    struct Case {
        Points black;
        bool fiveOrMore;
        bool exactlyFive;
    };
    // In the gap case black has seven stones on one column, but the empty point at (8, 5) leaves a
    // longest run of exactly five, so both rules accept it. A sixth stone touching the run is what
    // turns the stricter rule to false.
    const std::vector<Case> cases = {
        {{{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}}, true, true},                  // five
        {{{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}}, true, false},         // six
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, true, true},                  // diagonal, at the edge
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, true, false},
        {{{8, 0}, {8, 1}, {8, 2}, {8, 3}, {8, 4}, {8, 6}, {8, 7}}, true, true},  // five beside a gap
        {{{10, 2}, {9, 3}, {8, 4}, {7, 5}}, false, false},                       // four
    };
    for (const Case& c : cases) {
        const GomokuMatrix m = Board(c.black, {});
        EXPECT_EQ(m.CheckWin(GoColor::BLACK, GomokuRule::FiveOrMore), c.fiveOrMore);
        EXPECT_EQ(m.CheckWin(GoColor::BLACK, GomokuRule::ExactlyFive), c.exactlyFive);
        EXPECT_FALSE(m.CheckWin(GoColor::WHITE, GomokuRule::ExactlyFive));
    }
}

// At every table strength: an own five is made, the opponent's five is blocked (by the levels
// that do not overlook fours), and a double four is played.
TEST(GomokuPlayerTest, EveryLevelMakesFiveAndTheCarefulOnesBlock) {
    struct Case {
        const char* what;
        Points black, white;
        GoColor toMove;
        // A move to any one of these points passes, since a four with both ends free can be
        // completed at either.
        std::set<std::pair<int, int>> expected;
        bool onlyCareful;
    };
    // In the first case both sides have four in a row, so white must finish its own at (4, 6) or
    // (9, 6) and not block row 5. In the last, (8, 5) makes a four on row 5, closed at (4, 5), and
    // one on column 8, closed at (8, 9). Black then threatens both (9, 5) and (8, 4), and white
    // can stop just one.
    const std::vector<Case> cases = {
        {"five before a block", {{5, 5}, {6, 5}, {7, 5}, {8, 5}, {1, 1}},
         {{5, 6}, {6, 6}, {7, 6}, {8, 6}}, GoColor::WHITE, {{4, 6}, {9, 6}}, false},
        {"make five", {{5, 5}, {6, 5}, {7, 5}, {8, 5}}, {{5, 6}, {6, 6}, {15, 15}, {4, 5}},
         GoColor::BLACK, {{9, 5}}, false},
        {"block five", {{5, 5}, {6, 5}, {7, 5}, {8, 5}, {0, 18}}, {{4, 5}, {6, 8}, {10, 10}, {12, 14}},
         GoColor::WHITE, {{9, 5}}, true},
        {"double four", {{5, 5}, {6, 5}, {7, 5}, {8, 6}, {8, 7}, {8, 8}},
         {{4, 5}, {8, 9}, {1, 1}, {1, 17}, {17, 1}, {17, 17}}, GoColor::BLACK, {{8, 5}}, true},
    };
    const std::vector<GomokuTableEntry> table = ShippedTable();
    // Stopping here also keeps an unread table from passing: with no rows the loops below would
    // check nothing.
    ASSERT_EQ(table.size(), 9u);
    for (const GomokuTableEntry& e : table)
        for (const Case& c : cases) {
            // A strength with a chance of missing a four may fail these cases quite properly, so
            // it is held to making its own five.
            if (c.onlyCareful && e.strength.missFour > 0)
                continue;
            GomokuPlayer player(e.strength, GomokuRule::FiveOrMore);
            const GomokuMatrix m = Board(c.black, c.white);
            // The seed can change the choice, so the expected answer has to hold for several of
            // them.
            for (std::uint64_t seed = 0; seed < 5; ++seed) {
                const auto move = player.Choose(m, c.toMove, seed);
                ASSERT_TRUE(move) << e.name << " " << c.what;
                EXPECT_TRUE(c.expected.count({move->x, move->y}))
                    << e.name << " " << c.what << ": played " << move->x << "," << move->y << " ("
                    << player.LastStats().reason << ")";
            }
        }
}

// Black's open three on row 9 must be answered at once. The master always answers it; the
// beginner overlooks it now and then, and now and then even a four.
TEST(GomokuPlayerTest, TheBeginnerOverlooksThreatsAndTheMasterNever) {
    const std::vector<GomokuTableEntry> table = ShippedTable();
    const GomokuMatrix three = Board({{8, 9}, {9, 9}, {10, 9}}, {{9, 10}, {3, 3}});
    // White already holds (7, 9), so this four has one open end and (12, 9) is the single answer.
    const GomokuMatrix four = Board({{8, 9}, {9, 9}, {10, 9}, {11, 9}}, {{7, 9}, {3, 3}, {15, 3}});
    // Besides the two points touching the three, the ones a step further out also count as an
    // answer.
    const std::set<std::pair<int, int>> answersToThree = {{7, 9}, {11, 9}, {6, 9}, {12, 9}};
    // Counts the seeds from 0 up for which white plays outside the given answers. A missing move
    // is not counted as a miss. The same board and seed repeat the same move, so the counts are
    // stable from run to run.
    auto misses = [&](const GomokuStrength& s, const GomokuMatrix& m,
                      const std::set<std::pair<int, int>>& answers, int seeds = 200) {
        GomokuPlayer player(s, GomokuRule::FiveOrMore);
        int missed = 0;
        for (int seed = 0; seed < seeds; ++seed) {
            const auto move = player.Choose(m, GoColor::WHITE, seed);
            missed += move && !answers.count({move->x, move->y}) ? 1 : 0;
        }
        return missed;
    };
    const GomokuStrength& beginner = table.front().strength;
    const GomokuStrength& master = table.back().strength;
    EXPECT_GT(misses(beginner, three, answersToThree), 20);
    EXPECT_GT(misses(beginner, four, {{12, 9}}), 10);
    // Together with the bound above, this wants 11 to 189 misses in 200: the beginner must
    // sometimes overlook the four and sometimes see it.
    EXPECT_LT(misses(beginner, four, {{12, 9}}), 190);
    EXPECT_EQ(misses(master, three, answersToThree, 20), 0);
    EXPECT_EQ(misses(master, four, {{12, 9}}, 20), 0);
}

// The master's search for a win by fours sees the double four.
TEST(GomokuPlayerTest, TheMasterFindsAWinByFours) {
    // White (to move) has two broken lines: playing (6,6) makes a four on row 6 and one on the
    // column, each blocked at one end by black, with no other way to stop both.
    const GomokuMatrix m = Board({{2, 6}, {6, 2}, {0, 0}, {18, 0}, {0, 18}, {18, 18}, {9, 14}},
                                 {{3, 6}, {4, 6}, {5, 6}, {6, 3}, {6, 4}, {6, 5}});
    GomokuPlayer master(ShippedTable().back().strength, GomokuRule::FiveOrMore);
    const auto move = master.Choose(m, GoColor::WHITE, 1);
    ASSERT_TRUE(move);
    // The stone at (6, 6) joins (3..5, 6) and (6, 3..5) into two fours. Black's (2, 6) and (6, 2)
    // close one end of each, which leaves fives at (7, 6) and (6, 7), and black can take just one
    // of them.
    EXPECT_EQ(*move, (GomokuMove{6, 6}));
    // The reason is checked as well, because another part of the player could arrive at the same
    // point.
    EXPECT_EQ(master.LastStats().reason, "vcf");
}

TEST(GomokuPlayerTest, SameBoardAndSeedGiveTheSameMoveAndOpeningsVary) {
    const std::vector<GomokuTableEntry> table = ShippedTable();
    const GomokuMatrix mid = Board({{9, 9}, {10, 10}, {8, 10}, {11, 8}}, {{10, 9}, {9, 10}, {7, 11}});
    for (const GomokuTableEntry& e : table) {
        GomokuPlayer a(e.strength, GomokuRule::FiveOrMore);
        GomokuPlayer b(e.strength, GomokuRule::FiveOrMore);
        for (std::uint64_t seed : {0u, 7u, 123456u}) {
            const auto first = a.Choose(mid, GoColor::WHITE, seed);
            // A second player with the same strength must agree, so the move cannot depend on the
            // instance.
            EXPECT_EQ(first, b.Choose(mid, GoColor::WHITE, seed)) << e.name;
            // Asking the first player again shows that nothing kept from its earlier searches
            // changes the answer.
            EXPECT_EQ(first, a.Choose(mid, GoColor::WHITE, seed)) << e.name;
        }
    }
    // The master's first moves: near the centre, and not always the same.
    GomokuPlayer master(table.back().strength, GomokuRule::FiveOrMore);
    // Sets keep distinct points, so their sizes tell how much the play varies over the 40 seeds.
    std::set<std::pair<int, int>> openings, replies;
    const GomokuMatrix one = Board({{9, 9}}, {});
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        const auto open = master.Choose(GomokuMatrix(19), GoColor::BLACK, seed);
        ASSERT_TRUE(open);
        EXPECT_LE(std::abs(open->x - 9), 1);
        EXPECT_LE(std::abs(open->y - 9), 1);
        openings.insert({open->x, open->y});
        const auto reply = master.Choose(one, GoColor::WHITE, seed);
        ASSERT_TRUE(reply);
        EXPECT_LE(std::max(std::abs(reply->x - 9), std::abs(reply->y - 9)), 2);
        replies.insert({reply->x, reply->y});
    }
    // The limits above leave nine possible openings around (9, 9); at least three of them must
    // turn up.
    EXPECT_GE(openings.size(), 3u);
    EXPECT_GE(replies.size(), 2u);
}

TEST(GomokuPlayerTest, FullOrOddBoardsStillGetALegalAnswer) {
    GomokuPlayer player(GomokuStrength::Master(), GomokuRule::FiveOrMore);
    GomokuMatrix full(5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            full.Go(x, y, (x + 2 * y) % 3 == 0 ? GoColor::BLACK : GoColor::WHITE);
    // With no empty point left there is no move, and the result is empty.
    EXPECT_FALSE(player.Choose(full, GoColor::BLACK, 1).has_value());
    // The loops fill row by row, so the stone taken back is the one at (4, 4). That is now the one
    // free point, and it also completes black's diagonal from (0, 0).
    full.Undo();
    EXPECT_EQ(player.Choose(full, GoColor::BLACK, 1), (GomokuMove{4, 4}));
    LogCapture log;
    // A board this large is answered without a search, but the move must still be on an empty
    // point, which reads as 0.
    GomokuMatrix huge(40);
    huge.Go(20, 20, GoColor::BLACK);
    const auto move = player.Choose(huge, GoColor::WHITE, 1);
    ASSERT_TRUE(move);
    EXPECT_EQ(huge.GetValue(move->x, move->y), 0);
    EXPECT_TRUE(log.Contains("not searched"));
}

TEST(GomokuStrengthTableTest, ColumnsFillTheStrengthAndOldRowsPlayFromTheSkill) {
    LogCapture log;
    // The rows are a complete one, one with every column after the skill blank, and one with a
    // depth that is no number. The last also ends in a carriage return, which must not spoil its
    // final column.
    const auto rows = ParseGomokuStrengthTable(
        "mID,mName,mSkill,mDepth,mWidth,mNodes,mVcfNodes,mVctNodes,mMissFour,mMissThree,mAttack,mSpread\n"
        "1,a,5,3,7,900,10,20,1,2,130,40\n"
        "2,b,99,,,,,,,,,\n"
        "3,c,50,x,6,100,0,0,0,0,100,0\r\n");
    ASSERT_EQ(rows.size(), 3u);
    // All nine values differ, so two columns read into each other's fields would show. The row's
    // skill of 5 plays no part once the columns are filled.
    GomokuStrength a;
    a.depth = 3;
    a.width = 7;
    a.nodes = 900;
    a.vcfNodes = 10;
    a.vctNodes = 20;
    a.missFour = 1;
    a.missThree = 2;
    a.attack = 130;
    a.spread = 40;
    EXPECT_EQ(rows[0].strength, a);
    EXPECT_EQ(rows[1].strength, GomokuStrength::FromSkill(99));
    // The unreadable depth becomes 0 and is logged by column name, while the rest of the row is
    // still read.
    EXPECT_EQ(rows[2].strength.depth, 0);
    EXPECT_EQ(rows[2].strength.width, 6);
    EXPECT_TRUE(log.Contains("mDepth"));
    // A header with just these two columns yields no rows at all, even though the data row has a
    // skill.
    EXPECT_TRUE(ParseGomokuStrengthTable("mID,mSkill\n1,5\n").empty());
}

}  // namespace
