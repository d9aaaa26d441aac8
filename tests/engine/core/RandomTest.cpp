#include <gtest/gtest.h>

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
