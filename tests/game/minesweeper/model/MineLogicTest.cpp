// The logic solver on small hand-drawn views, and against an exhaustive count of the layouts a
// view allows on random small boards.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/minesweeper/model/MineLogic.h"

namespace Tessaro {
namespace {

// A view drawn as rows: '*' a covered mine, '.' a covered safe cell, 'o' an opened cell (it
// shows the number of '*' and 'F' around it), 'F' a mine known to the solver.
struct View {
    int w = 0, h = 0;
    std::vector<char> mine;
    MineLogic logic{0, 0, 0};
};

View Draw(const std::vector<std::string>& rows) {
    View v;
    v.h = static_cast<int>(rows.size());
    v.w = static_cast<int>(rows[0].size());
    v.mine.assign(static_cast<std::size_t>(v.w * v.h), 0);
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            v.mine[static_cast<std::size_t>(y * v.w + x)] = c == '*' || c == 'F';
        }
    v.logic = MineLogic(v.w, v.h, static_cast<int>(std::count(v.mine.begin(), v.mine.end(), 1)));
    for (int y = 0; y < v.h; ++y)
        for (int x = 0; x < v.w; ++x) {
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const int i = y * v.w + x;
            if (c == 'F')
                v.logic.SetMine(i);
            if (c != 'o')
                continue;
            int n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if ((dx || dy) && nx >= 0 && ny >= 0 && nx < v.w && ny < v.h)
                        n += v.mine[static_cast<std::size_t>(ny * v.w + nx)];
                }
            v.logic.Open(i, n);
        }
    return v;
}

std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

struct HandCase {
    const char* name;
    std::vector<std::string> rows;
    MineRule rule;
    std::vector<int> safe;  // cell indices
    std::vector<int> mines;
    std::vector<int> proof;
};

class MineLogicRuleTest : public ::testing::TestWithParam<HandCase> {};

TEST_P(MineLogicRuleTest, FindsTheSimplestDeductionWithTheNumbersThatProveIt) {
    const HandCase& c = GetParam();
    const View v = Draw(c.rows);
    const auto d = v.logic.Next();
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->rule, c.rule);
    EXPECT_EQ(Sorted(d->safe), c.safe);
    EXPECT_EQ(Sorted(d->mines), c.mines);
    EXPECT_EQ(Sorted(d->proof), c.proof);
    for (int s : d->safe)
        EXPECT_FALSE(v.mine[static_cast<std::size_t>(s)]) << s;
    for (int m : d->mines)
        EXPECT_TRUE(v.mine[static_cast<std::size_t>(m)]) << m;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MineLogicRuleTest,
    ::testing::Values(
        // A 1 with one covered neighbour.
        HandCase{"SingleMine", {"o*"}, MineRule::Single, {}, {1}, {0}},
        // A 1 whose mine is known: the rest of its neighbours are safe.
        HandCase{"SingleSafe", {"Fo."}, MineRule::Single, {2}, {}, {1}},
        // 1 1 2 1 under four covered cells: no number alone decides, but the first 1 holds
        // its mine among cells the second 1 also has, so the second's third cell is safe.
        HandCase{"PairSubset", {".*.*", "oooo"}, MineRule::Pair, {2}, {}, {4, 5}},
        // A 1 with two covered cells, and two covered cells beyond it that touch no number:
        // with one mine on the board, those two are safe.
        HandCase{"MineCountClearsTheRest", {"*o..."}, MineRule::MineCount, {3, 4}, {}, {1}},
        // The same with three mines: the two cells beyond must hold the other two.
        HandCase{"MineCountFillsTheRest", {"*o.**"}, MineRule::MineCount, {}, {3, 4}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MineLogicTest, LeavesATrueFiftyFiftyAlone) {
    for (const auto& rows : {std::vector<std::string>{"*o."}, std::vector<std::string>{"*.", "oo"},
                             std::vector<std::string>{"oo*", "oo."}}) {
        View v = Draw(rows);
        EXPECT_FALSE(v.logic.Next().has_value()) << rows[0];
        const auto outcome = v.logic.Play([](int) { return 0; });
        EXPECT_FALSE(outcome.cleared) << rows[0];
        EXPECT_EQ(outcome.steps, 0) << rows[0];
    }
}

TEST(MineLogicTest, NearestToTheFocusAmongEqualRules) {
    // Two separate single-rule mines; the focus picks which one is offered.
    const View v = Draw({"o*ooooo*o"});
    EXPECT_EQ(v.logic.Next(0)->mines, std::vector<int>{1});
    EXPECT_EQ(v.logic.Next(8)->mines, std::vector<int>{7});
    // A caller that does not want to hear about cell 7 gets cell 1 even with the focus at 8.
    const auto d = v.logic.Next(8, [](int cell, bool) { return cell != 7; });
    EXPECT_EQ(d->mines, std::vector<int>{1});
}

TEST(MineLogicTest, PlayClearsWhatLogicReaches) {
    // Opening the middle of this board leads, number by number, to every cell.
    View v = Draw({"*.....", "......", "..o...", "......", ".....*"});
    const auto outcome = v.logic.Play([&](int i) {
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = i % v.w + dx, y = i / v.w + dy;
                if ((dx || dy) && x >= 0 && y >= 0 && x < v.w && y < v.h)
                    n += v.mine[static_cast<std::size_t>(y * v.w + x)];
            }
        return n;
    });
    EXPECT_TRUE(outcome.cleared);
    EXPECT_GT(outcome.steps, 0);
    // Every safe cell is open; what stays covered is the two mines.
    EXPECT_EQ(v.logic.CoveredCount() + (2 - v.logic.MinesLeft()), 2);
    for (int i = 0; i < v.w * v.h; ++i)
        EXPECT_EQ(v.logic.At(i) < 0, v.mine[static_cast<std::size_t>(i)] != 0) << i;
}

// Every layout of the board's mines that agrees with the view: which covered cells are mines
// in all of them, and which in none.
void Exhaustive(const View& v, int mines, std::vector<char>& alwaysMine,
                std::vector<char>& neverMine) {
    std::vector<int> covered;
    for (int i = 0; i < v.w * v.h; ++i)
        if (v.logic.At(i) == MineLogic::kCovered)
            covered.push_back(i);
    const int known = mines - v.logic.MinesLeft();
    alwaysMine.assign(static_cast<std::size_t>(v.w * v.h), 1);
    neverMine.assign(static_cast<std::size_t>(v.w * v.h), 1);
    const int n = static_cast<int>(covered.size());
    std::vector<char> layout(static_cast<std::size_t>(v.w * v.h), 0);
    for (int i = 0; i < v.w * v.h; ++i)
        layout[static_cast<std::size_t>(i)] = v.logic.At(i) == MineLogic::kMine;
    for (unsigned bits = 0; bits < (1u << n); ++bits) {
        if (__builtin_popcount(bits) != mines - known)
            continue;
        for (int k = 0; k < n; ++k)
            layout[static_cast<std::size_t>(covered[static_cast<std::size_t>(k)])] =
                (bits >> k) & 1u;
        bool fits = true;
        for (int i = 0; i < v.w * v.h && fits; ++i) {
            const int shown = v.logic.At(i);
            if (shown < 0)
                continue;
            int count = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = i % v.w + dx, y = i / v.w + dy;
                    if ((dx || dy) && x >= 0 && y >= 0 && x < v.w && y < v.h)
                        count += layout[static_cast<std::size_t>(y * v.w + x)];
                }
            fits = count == shown;
        }
        if (!fits)
            continue;
        for (int c : covered) {
            if (layout[static_cast<std::size_t>(c)])
                neverMine[static_cast<std::size_t>(c)] = 0;
            else
                alwaysMine[static_cast<std::size_t>(c)] = 0;
        }
    }
}

TEST(MineLogicTest, AgreesWithEveryLayoutTheViewAllows) {
    // Random 5 x 4 boards with up to 16 covered cells: whatever Next proves holds in every
    // layout the view allows, and it proves something whenever such a cell exists.
    int boards = 0;
    std::vector<int> rulesSeen(4, 0);
    for (std::uint64_t seed = 1; boards < 400; ++seed) {
        engine::Random::Seed(seed);
        constexpr int w = 5, h = 4;
        const int mines = engine::Random::Range(1, 7);
        std::vector<std::string> rows(h, std::string(w, '.'));
        for (int k = 0; k < mines;) {
            const int x = engine::Random::Range(0, w), y = engine::Random::Range(0, h);
            if (rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.') {
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '*';
                ++k;
            }
        }
        for (auto& row : rows)
            for (char& c : row)
                if (c == '.' && engine::Random::Range(0, 100) < 40)
                    c = 'o';
        const View v = Draw(rows);
        if (v.logic.CoveredCount() > 16)
            continue;
        ++boards;
        std::vector<char> always, never;
        Exhaustive(v, mines, always, never);
        bool forced = false;
        for (int i = 0; i < w * h; ++i)
            if (v.logic.At(i) == MineLogic::kCovered &&
                (always[static_cast<std::size_t>(i)] || never[static_cast<std::size_t>(i)]))
                forced = true;
        const auto d = v.logic.Next();
        std::string drawn;
        for (const auto& r : rows)
            drawn += r + "/";
        ASSERT_EQ(d.has_value(), forced) << drawn;
        if (!d)
            continue;
        ++rulesSeen[static_cast<std::size_t>(d->rule)];
        for (int s : d->safe)
            ASSERT_TRUE(never[static_cast<std::size_t>(s)]) << drawn << " safe " << s;
        for (int m : d->mines)
            ASSERT_TRUE(always[static_cast<std::size_t>(m)]) << drawn << " mine " << m;
        ASSERT_FALSE(d->proof.empty() && d->rule != MineRule::MineCount) << drawn;
        for (int p : d->proof)
            ASSERT_GE(v.logic.At(p), 0) << drawn;
    }
    // Every rule was needed somewhere among these boards.
    for (int r = 0; r < 4; ++r)
        EXPECT_GT(rulesSeen[static_cast<std::size_t>(r)], 0) << "rule " << r;
}

}  // namespace
}  // namespace Tessaro
