#include "engine/core/Random.h"

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 gen{[] {
        std::random_device rd;
        return (static_cast<std::uint64_t>(rd()) << 32) ^ rd();
    }()};
    return gen;
}

}  // namespace

std::uint64_t UniformBelow(std::mt19937_64& gen, std::uint64_t bound) {
    if (bound == 0)
        return 0;
    // The high word of word * bound is uniform over [0, bound) once the low words that fall
    // in the first (2^64 mod bound) values are rejected.
    unsigned __int128 m = static_cast<unsigned __int128>(gen()) * bound;
    auto low = static_cast<std::uint64_t>(m);
    if (low < bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        while (low < threshold) {
            m = static_cast<unsigned __int128>(gen()) * bound;
            low = static_cast<std::uint64_t>(m);
        }
    }
    return static_cast<std::uint64_t>(m >> 64);
}

std::int64_t UniformInt(std::mt19937_64& gen, std::int64_t min, std::int64_t max) {
    if (max < min)
        return min;
    const std::uint64_t span = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min);
    if (span == UINT64_MAX)
        return static_cast<std::int64_t>(gen());
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + UniformBelow(gen, span + 1));
}

double UniformUnit(std::mt19937_64& gen) {
    return static_cast<double>(gen() >> 11) * 0x1.0p-53;
}

float UniformFloat(std::mt19937_64& gen, float min, float max) {
    if (!(max > min))
        return min;
    // 24 bits over 2^24 - 1 steps, so that 0 and 1 (hence min and max) are both reachable.
    const float unit = static_cast<float>(gen() >> 40) / static_cast<float>((1u << 24) - 1);
    const float v = min + (max - min) * unit;
    return v > max ? max : v;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    return static_cast<int>(UniformInt(Generator(), min, static_cast<std::int64_t>(max) - 1));
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    return UniformFloat(Generator(), min, max);
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace engine
