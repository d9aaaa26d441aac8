// The boards of the day: pure functions of the date, so every device derives the same ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "game/gomoku/model/GomokuDaily.h"
#include "game/grid/DayKey.h"
#include "game/minesweeper/model/MineDaily.h"
#include "game/minesweeper/model/NoGuessLayout.h"
#include "game/sudoku/model/SudokuDaily.h"

using namespace Tessaro;

namespace {

// Draws the board as text, one character a cell and a line break after each row, so comparing two
// strings compares size and mines at once.
std::string Rows(const MineDailyBoard& b) {
    std::string out;
    for (int y = 0; y < b.height; ++y) {
        for (int x = 0; x < b.width; ++x)
            out += b.layout.GetValue(x, y) > 0 ? '*' : '.';
        out += '\n';
    }
    return out;
}

// Takes in each byte by xor and then multiplies, wrapping modulo 2^64. The cast makes the result
// the same where char is signed and where it is not. The pinned figure below depends on both
// constants and on the characters Rows uses.
std::uint64_t Fnv(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : s)
        h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

TEST(DayKeyTest, WeekdaysAndDayNumbersFollowTheGregorianCalendar) {
    struct Case {
        DayKey day;
        int weekday;  // 0 Monday
        std::int64_t sinceEpoch;
    };
    // The weekday is the day number plus 3, modulo 7, as 1 January 1970 was a Thursday: 11016 + 3
    // leaves 1, a Tuesday. The cases include a leap day in 2000, a day before the epoch and 1
    // March 2100, which follows 28 February.
    const Case cases[] = {
        {{1970, 1, 1}, 3, 0},       {{2000, 2, 29}, 1, 11016},  {{2024, 12, 31}, 1, 20088},
        {{2027, 1, 2}, 5, 20820},   {{2027, 1, 4}, 0, 20822},   {{1969, 12, 31}, 2, -1},
        {{2100, 3, 1}, 0, 47541},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.day.Weekday(), c.weekday) << c.day.Number();
        EXPECT_EQ(c.day.DaysSinceEpoch(), c.sinceEpoch) << c.day.Number();
        EXPECT_EQ(DayKey::FromDaysSinceEpoch(c.sinceEpoch), c.day) << c.day.Number();
    }
    EXPECT_EQ((DayKey{2027, 12, 31}.AddDays(1)), (DayKey{2028, 1, 1}));
    EXPECT_EQ((DayKey{2028, 3, 1}.AddDays(-1)), (DayKey{2028, 2, 29}));
    EXPECT_FALSE((DayKey{2027, 2, 29}.Valid()));
    EXPECT_FALSE((DayKey{2027, 13, 1}.Valid()));
    EXPECT_TRUE((DayKey{2028, 2, 29}.Valid()));
    // The number is the date written as digits: 2027 * 10000 + 1 * 100 + 2.
    EXPECT_EQ(DayKey::FromNumber(20270102), (DayKey{2027, 1, 2}));
}

// Fourteen days from a Monday bring each weekday twice, so boards of the same shape must still
// differ from one week to the next.
TEST(MineDailyTest, OneBoardADayOfTheWeekdaysShape) {
    std::set<std::string> seen;
    for (int i = 0; i < 14; ++i) {
        const DayKey day = DayKey{2027, 1, 4}.AddDays(i);
        const MineDailyBoard a = MineDaily::Make(day, false);
        const MineDailyBoard b = MineDaily::Make(day, false);
        const MineDaily::Shape shape = MineDaily::ShapeOf(day.Weekday());
        // Two separate calls must agree, which fails as soon as anything besides the date enters
        // the board.
        ASSERT_EQ(Rows(a), Rows(b)) << day.Number();
        EXPECT_EQ(a.width, shape.width);
        EXPECT_EQ(a.height, shape.height);
        EXPECT_EQ(a.mines, shape.mines);
        // Counts the mines really laid, since the mines field is only a figure that could disagree
        // with the layout.
        EXPECT_EQ(a.layout.Count(1), shape.mines);
        // The first cell and its eight neighbours are free of mines, so the first cell has no mine
        // beside it.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                EXPECT_EQ(a.layout.GetValue(a.firstX + dx, a.firstY + dy), 0) << day.Number();
        EXPECT_TRUE(seen.insert(Rows(a)).second) << "two days share a board: " << day.Number();
    }
    // Harder through the week: the share of mines grows from Monday to Sunday.
    for (int w = 1; w < 7; ++w) {
        const auto p = MineDaily::ShapeOf(w - 1), q = MineDaily::ShapeOf(w);
        // Compares the two shares without dividing, as integer division would give 0 for both. For
        // 10 mines in 81 cells against 16 in 100 it compares 10 * 100 = 1000 with 16 * 81 = 1296.
        EXPECT_LT(p.mines * q.width * q.height, q.mines * p.width * p.height) << w;
    }
}

// Seven days from a Monday, so the no-guess maker is tried on the shape of each weekday.
TEST(MineDailyTest, TheNoGuessBoardIsClearedByLogicFromItsFirstCell) {
    for (int i = 0; i < 7; ++i) {
        const DayKey day = DayKey{2027, 3, 1}.AddDays(i);
        const MineDailyBoard b = MineDaily::Make(day, true);
        EXPECT_TRUE(b.noGuess);
        EXPECT_EQ(Rows(b), Rows(MineDaily::Make(day, true))) << day.Number();
        EXPECT_TRUE(NoGuessLayout::Clears(b.layout, b.firstX, b.firstY)) << day.Number();
        EXPECT_EQ(b.mines, b.layout.Count(1));
    }
}

// These figures pin the boards themselves: a build whose numbers differ (another platform,
// another standard library, the browser) would give its players other boards.
TEST(DailyBoardsTest, TheBoardsOfAFixedDateArePinned) {
    const DayKey day{2027, 1, 2};
    const MineDailyBoard mines = MineDaily::Make(day, false);
    EXPECT_EQ(mines.firstX, 9);
    EXPECT_EQ(mines.firstY, 19);
    // On a mismatch the message shows the hash that was found in hexadecimal, the form in which
    // the expected one is written.
    EXPECT_EQ(Fnv(Rows(mines)), 0xac2af25332543cc3ull) << std::hex << Fnv(Rows(mines));
    EXPECT_EQ(SudokuDaily::Of(day, 5, 300), (SudokuDaily::Pick{3, 273}));
    // 2 January 2027 is a Saturday, weekday 5. With nine opponents its range starts at 5 * 9 / 7 =
    // 6 and ends before 6 * 9 / 7 = 7, so 6 is the one possible choice.
    EXPECT_EQ(GomokuDaily::OpponentOf(day, 9), 6);
}

TEST(SudokuDailyTest, TheGradeFollowsTheWeekdayAndTheLevelStaysInTheCatalogue) {
    const int grades[7] = {0, 1, 1, 2, 2, 3, 4};
    for (int w = 0; w < 7; ++w)
        EXPECT_EQ(SudokuDaily::CatalogueOf(w, 5), grades[w]);
    // With a single catalogue even Sunday's grade has to fall back to index 0.
    EXPECT_EQ(SudokuDaily::CatalogueOf(6, 1), 0);
    std::set<int> levels;
    for (int i = 0; i < 60; ++i) {
        const auto p = SudokuDaily::Of(DayKey{2027, 1, 1}.AddDays(i), 5, 300);
        ASSERT_GE(p.level, 0);
        ASSERT_LT(p.level, 300);
        levels.insert(p.level);
    }
    // Sixty draws from 300 levels may repeat now and then, so the bound leaves room for a few
    // repeats but not for a poor spread.
    EXPECT_GT(levels.size(), 50u);
}

TEST(GomokuDailyTest, TheDaysOpponentGrowsThroughTheWeek) {
    for (int i = 0; i < 28; ++i) {
        const DayKey day = DayKey{2027, 1, 4}.AddDays(i);
        const int o = GomokuDaily::OpponentOf(day, 9);
        // Each weekday has its own slice of the opponents, by integer division. Of nine, Monday
        // gets only 0, while Sunday runs from 6 * 9 / 7 = 7 to below 7 * 9 / 7 = 9, so 7 or 8. The
        // max in the upper bound keeps a slice at least one opponent wide when there are few.
        EXPECT_GE(o, day.Weekday() * 9 / 7) << day.Number();
        EXPECT_LT(o, std::max(day.Weekday() * 9 / 7 + 1, (day.Weekday() + 1) * 9 / 7));
    }
    EXPECT_EQ(GomokuDaily::OpponentOf(DayKey{2027, 1, 4}, 1), 0);
}

}  // namespace
