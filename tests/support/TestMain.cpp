#include <gtest/gtest.h>

#include "engine/core/Random.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Every test program starts from the same random sequence, so a failure can be replayed.
    engine::Random::Seed(20261223);
    return RUN_ALL_TESTS();
}
