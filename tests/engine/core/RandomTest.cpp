#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Random.h"

TEST(RandomTest, RangeExcludesMaxAndReachesEveryValue) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = engine::Random::Range(3, 8);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 8);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(engine::Random::Range(4, 4), 4);
    EXPECT_EQ(engine::Random::Range(5, 2), 5);
}

TEST(RandomTest, SeedRepeatsTheSequence) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 16; ++i) v.push_back(engine::Random::Range(0, 1000000));
        return v;
    };
    engine::Random::Seed(7);
    auto a = draw();
    engine::Random::Seed(7);
    EXPECT_EQ(a, draw());
}

// The draws below were worked out by hand from the published mt19937_64 recurrence (a second,
// independent implementation), not read back from this code: the desktop build (libstdc++)
// and the browser build (libc++) must both give exactly these numbers for the same seed.
TEST(RandomTest, SeededDrawsArePinnedOnEveryPlatform) {
    std::mt19937_64 reference;  // default seed 5489: the standard fixes its 10000th word
    reference.discard(9999);
    ASSERT_EQ(reference(), 9981545732273789042ull);

    struct Case {
        std::uint64_t seed;
        int min, max;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {7, 0, 6, {4, 5, 0, 5, 0, 0, 4, 5, 1, 4}},
        {2026, -5, 5, {-2, 1, -1, 2, -3, 1, -3, 4}},
        {42, 0, 1000000, {755155, 639031, 752145, 136272, 903268}},
        {99, 1, 7, {3, 6, 5, 1, 4, 3, 5, 2, 2, 3, 3, 6}},
    };
    for (const auto& c : cases) {
        engine::Random::Seed(c.seed);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            got.push_back(engine::Random::Range(c.min, c.max));
        EXPECT_EQ(got, c.expected) << "seed " << c.seed;
    }

    engine::Random::Seed(11);
    const float floats[] = {1.3314261436462402f, 2.546851634979248f, 1.7560503482818604f,
                            2.397256374359131f};
    for (float f : floats)
        EXPECT_FLOAT_EQ(engine::Random::Range(1.f, 3.f), f);
}

TEST(RandomTest, WideBoundsRejectWithoutBias) {
    // A bound just above 2^63 rejects about half of the words: the accepted draws must still
    // be the ones the reference picks.
    std::mt19937_64 gen(3);
    const std::uint64_t bound = (1ull << 63) + 1;
    const std::uint64_t expected[] = {1805601941493796083ull, 3194689311659319114ull,
                                      6499940509925093669ull, 1532330634730337793ull};
    for (auto e : expected)
        EXPECT_EQ(engine::UniformBelow(gen, bound), e);

    EXPECT_EQ(engine::UniformBelow(gen, 0), 0u);
    EXPECT_EQ(engine::UniformBelow(gen, 1), 0u);
    EXPECT_EQ(engine::UniformInt(gen, 9, 3), 9);
    // the full 64-bit span takes words as they come
    std::mt19937_64 twin(5);
    gen.seed(5);
    EXPECT_EQ(engine::UniformInt(gen, INT64_MIN, INT64_MAX), static_cast<std::int64_t>(twin()));
    for (int i = 0; i < 1000; ++i) {
        const auto v = engine::UniformInt(gen, -3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
    }
}

TEST(RandomTest, FloatsStayInsideTheirBounds) {
    engine::Random::Seed(1);
    for (int i = 0; i < 5000; ++i) {
        const float v = engine::Random::Range(-2.5f, 0.75f);
        ASSERT_GE(v, -2.5f);
        ASSERT_LE(v, 0.75f);
    }
    EXPECT_EQ(engine::Random::Range(2.f, 2.f), 2.f);
    std::mt19937_64 gen(4);
    for (int i = 0; i < 5000; ++i) {
        const double u = engine::UniformUnit(gen);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
}
