#pragma once
// The process-wide uniform random source. Seeded once per process from the operating
// system; tests may seed it to make a sequence of draws repeatable.
//
// The draws are made by the functions below from the raw 64-bit words of std::mt19937_64,
// whose output the C++ standard fixes. The standard library's distributions are not fixed
// (libstdc++ and libc++ turn the same words into different numbers), so the same seed would
// lay different boards on the desktop and in the browser; these give the same numbers on
// every platform.

#include <cstdint>
#include <random>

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

// A uniformly drawn integer in [0, bound) (0 when bound is 0), without bias: multiply-shift
// with rejection of the short final interval.
std::uint64_t UniformBelow(std::mt19937_64& gen, std::uint64_t bound);
// A uniformly drawn integer in [min, max] (min when max < min).
std::int64_t UniformInt(std::mt19937_64& gen, std::int64_t min, std::int64_t max);
// A double in [0, 1) from the top 53 bits of one word.
double UniformUnit(std::mt19937_64& gen);
// A float in [min, max]: both ends can be drawn.
float UniformFloat(std::mt19937_64& gen, float min, float max);

}  // namespace engine
