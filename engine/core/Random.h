#pragma once
// The process-wide uniform random source. Seeded once per process from the operating
// system; tests may seed it to make a sequence of draws repeatable.

#include <cstdint>

namespace engine {

class Random {
public:
    // A uniformly drawn integer in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    // A uniformly drawn float in [min, max].
    static float Range(float min, float max);
    // Restarts the sequence from a fixed seed.
    static void Seed(std::uint64_t seed);
};

}  // namespace engine
