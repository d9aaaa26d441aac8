// The fast evaluation against the plain one of ReferenceEvaluator, on many random positions:
// sparse and crowded boards, stones along the edges, near-full boards, small boards, and
// pattern tables other than the standard one.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/gomoku/model/GomokuMatrix.h"
#include "tests/game/gomoku/model/ReferenceEvaluator.h"

namespace Tessaro {
namespace {

// The sanitizer build runs the plain evaluation some thirty times slower; it checks a smaller
// sample of the standard boards.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStandardBoards = 200;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int kStandardBoards = 200;
#else
constexpr int kStandardBoards = 1200;
#endif
#else
constexpr int kStandardBoards = 1200;
#endif

enum class Layout { Uniform, Clustered, Edges, NearFull };

// Random stones of both colours on a size x size board.
GomokuMatrix RandomPosition(std::mt19937_64& rng, int size, Layout layout) {
    GomokuMatrix m(size);
    // the project's own draws: the same positions under every standard library
    const auto unit = [](std::mt19937_64& g) { return engine::UniformUnit(g); };
    const double blackShare = 0.2 + 0.6 * unit(rng);
    double density = 0.0;
    switch (layout) {
        case Layout::Uniform:
            density = unit(rng) * 0.6;
            break;
        case Layout::Clustered:
            density = 0.3 + 0.5 * unit(rng);
            break;
        case Layout::Edges:
            density = 0.3 + 0.6 * unit(rng);
            break;
        case Layout::NearFull:
            density = 0.85 + 0.15 * unit(rng);
            break;
    }
    const double cx = unit(rng) * size, cy = unit(rng) * size;
    const double radius = 2.0 + unit(rng) * size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double p = density;
            if (layout == Layout::Clustered) {
                const double d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
                if (d2 > radius * radius)
                    p = 0.03;
            } else if (layout == Layout::Edges) {
                const int edge = std::min({x, y, size - 1 - x, size - 1 - y});
                if (edge > 1)
                    p = 0.05;
            }
            if (unit(rng) < p)
                m.Go(x, y, unit(rng) < blackShare ? GoColor::BLACK : GoColor::WHITE);
        }
    }
    return m;
}

void ExpectSameAsReference(const GomokuMatrix& m, const std::string& what) {
    for (GoColor next : {GoColor::BLACK, GoColor::WHITE}) {
        const Matrix fast = m.FindPriority(next);
        const Matrix slow = gomoku_reference::FindPriority(m, next, m.Patterns());
        ASSERT_EQ(fast.ToArray(), slow.ToArray())
            << what << ", next " << static_cast<int>(next) << "\n"
            << m.ToString();
    }
    for (const char* five : {"11111", "22222"}) {
        ASSERT_EQ(m.PatternExists(five), gomoku_reference::PatternExists(m, five))
            << what << " " << five << "\n"
            << m.ToString();
        ASSERT_EQ(m.FindPattern(five), gomoku_reference::FindPattern(m, five))
            << what << " " << five << "\n"
            << m.ToString();
    }
}

TEST(GomokuReferenceTest, PriorityAndFivesMatchOnRandomStandardBoards) {
    std::mt19937_64 rng(8);
    int wins = 0;
    for (int trial = 0; trial < kStandardBoards; ++trial) {
        const Layout layout = static_cast<Layout>(trial % 4);
        const GomokuMatrix m = RandomPosition(rng, 19, layout);
        wins += m.CheckWin(GoColor::BLACK) || m.CheckWin(GoColor::WHITE);
        ExpectSameAsReference(m, "trial " + std::to_string(trial));
    }
    // The sample holds positions with and without fives.
    EXPECT_GT(wins, kStandardBoards / 12);
    EXPECT_LT(wins, kStandardBoards);
}

TEST(GomokuReferenceTest, PriorityAndFivesMatchOnSmallBoards) {
    std::mt19937_64 rng(9);
    for (int size = 0; size <= 12; ++size) {
        for (int trial = 0; trial < 60; ++trial) {
            const GomokuMatrix m = RandomPosition(rng, size, static_cast<Layout>(trial % 4));
            ExpectSameAsReference(m, "size " + std::to_string(size));
        }
    }
}

TEST(GomokuReferenceTest, PositionsBuiltMoveByMoveMatchAfterEveryMove) {
    // A game played from the map itself, with some randomness, checked after each move.
    std::mt19937_64 rng(10);
    int moves = 0;
    // games until enough moves were checked (a game ends early when someone wins)
    for (int game = 0; game < 40 && moves <= 300; ++game) {
        GomokuMatrix m(19);
        GoColor next = GoColor::BLACK;
        m.Go(9, 9, next);
        while (m.History().size() < 150 && !m.CheckWin(next)) {
            next = next == GoColor::BLACK ? GoColor::WHITE : GoColor::BLACK;
            const Matrix p = m.FindPriority(next);
            ASSERT_EQ(p.ToArray(), gomoku_reference::FindPriority(m, next, m.Patterns()).ToArray())
                << "game " << game << " move " << m.History().size();
            // Mostly the best point, so that the game lasts; now and then one of the next.
            const std::vector<Matrix::Cell> best = p.TopMaxCells(3);
            const int pick = static_cast<int>(engine::UniformInt(rng, 0, 9));
            const Matrix::Cell c = best[pick < 7 ? 0 : pick - 7];
            if (c.value <= 0 || !m.Go(c.x, c.y, next))
                break;
            ++moves;
        }
    }
    EXPECT_GT(moves, 200);
}

// Replaces the pattern table the way a reader of saved data would.
struct TableReplacer {
    std::vector<GomokuPattern> table;
    template <class T>
    void Base(std::string_view, T&) {}
    template <class T>
    void Field(std::string_view name, T& field) {
        if constexpr (std::is_same_v<T, std::vector<GomokuPattern>>)
            if (name == "m_patterns")
                field = table;
    }
};

TEST(GomokuReferenceTest, OtherPatternTablesMatchToo) {
    const std::vector<std::vector<GomokuPattern>> tables = {
        // Fits the window table: short, overlapping, a scored "1".
        {{"11", 2, 100, {1, 7}},
         {"0110", 2, 100, {0, 3, 3, 5}},
         {"1", 1, 1, {0, 1}},
         {"101101", 4, 1, {1, 1000, 4, 2000, 5, 999}}},
        // Needs the texts: an opponent stone, the board's edge and a pattern without "1".
        {{"12", 1, 1, {0, 50, 1, 60}},
         {"0003", 0, 1, {0, 7, 1, 8}},
         {"01110", 3, 1, {0, 40}},
         {"0000000", 0, 1, {6, 1}}},
    };
    std::mt19937_64 rng(11);
    for (std::size_t t = 0; t < tables.size(); ++t) {
        for (int trial = 0; trial < 80; ++trial) {
            GomokuMatrix m = RandomPosition(rng, 7 + trial % 13, static_cast<Layout>(trial % 4));
            TableReplacer replace{tables[t]};
            m.VisitFields(replace);
            ASSERT_EQ(m.Patterns(), tables[t]);
            ExpectSameAsReference(m, "table " + std::to_string(t));
        }
    }
}

// Puts another grid under the board the way a reader of saved data would, which may leave it
// no longer square.
struct GridReplacer {
    Matrix grid;
    template <class T>
    void Base(std::string_view, T& base) {
        if constexpr (std::is_same_v<T, Matrix>)
            base = grid;
        else
            base.VisitFields(*this);
    }
    template <class T>
    void Field(std::string_view, T&) {}
};

// Saved data may also hold values that are no colour; they block every pattern.
TEST(GomokuReferenceTest, NonSquareBoardsAndOddValuesMatchToo) {
    constexpr int kValues[6] = {1, 2, 1, 2, 3, 7};
    std::mt19937_64 rng(12);
    for (int trial = 0; trial < 300; ++trial) {
        const int w = static_cast<int>(engine::UniformInt(rng, 1, 14));
        const int h = static_cast<int>(engine::UniformInt(rng, 1, 14));
        const double density = 0.2 + 0.8 * engine::UniformUnit(rng);
        Matrix grid(w, h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (engine::UniformUnit(rng) < density)
                    grid.SetValue(x, y, kValues[engine::UniformInt(rng, 0, 5)]);
        GomokuMatrix m(19);
        GridReplacer replace{grid};
        m.VisitFields(replace);
        ASSERT_EQ(m.Width(), w);
        ASSERT_EQ(m.Height(), h);
        ExpectSameAsReference(m, std::to_string(w) + "x" + std::to_string(h));
    }
}

}  // namespace
}  // namespace Tessaro
