#pragma once
// An RGBA colour with float channels in [0, 1]. Templates write colours as "#RRGGBBAA"
// (or "#RRGGBB", opaque).

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    // Parses "#RRGGBBAA" or "#RRGGBB"; none for anything else.
    static std::optional<Color> Parse(std::string_view text);
    // "#RRGGBBAA" in upper case.
    std::string ToHex() const;
    static Color Lerp(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    bool operator==(const Color&) const = default;
};

}  // namespace engine
