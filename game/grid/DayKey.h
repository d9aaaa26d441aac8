#pragma once
// A calendar day as the seed of the boards of the day. Everything here is pure arithmetic on
// the date itself (never the clock or the device), so every player on every machine, natively
// and in the browser, derives the same numbers for the same date and game.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace Tessaro {

struct DayKey {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    static constexpr DayKey Of(const std::chrono::year_month_day& d) {
        return {static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
                static_cast<int>(static_cast<unsigned>(d.day()))};
    }

    // The date as yyyymmdd (20270102), the form the records store.
    constexpr std::int32_t Number() const { return year * 10000 + month * 100 + day; }
    static constexpr DayKey FromNumber(std::int32_t n) { return {n / 10000, n / 100 % 100, n % 100}; }

    // Days since 1970-01-01 in the proleptic Gregorian calendar (negative before it).
    constexpr std::int64_t DaysSinceEpoch() const {
        const int y = month <= 2 ? year - 1 : year;
        const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = static_cast<int>(y - era * 400);
        const int mp = (month + 9) % 12;
        const int doy = (153 * mp + 2) / 5 + day - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    }
    static constexpr DayKey FromDaysSinceEpoch(std::int64_t z) {
        z += 719468;
        const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
        const int doe = static_cast<int>(z - era * 146097);
        const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
        const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
        const int mp = (5 * doy + 2) / 153;
        const int d = doy - (153 * mp + 2) / 5 + 1;
        const int m = mp < 10 ? mp + 3 : mp - 9;
        return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
    }
    // 0 Monday ... 6 Sunday.
    constexpr int Weekday() const {
        const std::int64_t z = DaysSinceEpoch();  // 1970-01-01 was a Thursday (3)
        return static_cast<int>(((z % 7) + 7 + 3) % 7);
    }
    constexpr DayKey AddDays(int n) const { return FromDaysSinceEpoch(DaysSinceEpoch() + n); }
    constexpr bool Valid() const {
        if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
            return false;
        return FromDaysSinceEpoch(DaysSinceEpoch()).day == day;
    }

    // A 64-bit seed for one game's board of this day: FNV-1a over "game|yyyymmdd", then
    // splitmix64's finaliser so that neighbouring days give unrelated seeds.
    std::uint64_t Seed(std::string_view game) const {
        std::uint64_t h = 1469598103934665603ull;
        auto eat = [&h](char c) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        };
        for (char c : game)
            eat(c);
        eat('|');
        for (char c : std::to_string(Number()))
            eat(c);
        h += 0x9E3779B97F4A7C15ull;
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        return h ^ (h >> 31);
    }

    constexpr bool operator==(const DayKey&) const = default;
};

// The day's own random numbers (splitmix64): identical on every platform, unlike the standard
// library's distributions.
struct DayRandom {
    std::uint64_t state = 0;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, bound) without bias; 0 when bound is 0.
    std::uint64_t Below(std::uint64_t bound) {
        if (bound == 0)
            return 0;
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
        for (;;) {
            const std::uint64_t r = Next();
            if (r < limit)
                return r % bound;
        }
    }
};

}  // namespace Tessaro
