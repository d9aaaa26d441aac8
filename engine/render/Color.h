/*
 * Holds a colour as four floats and converts it from hex text and to bytes. The product and
 * WithAlpha return new values without clamping, so channels can leave [0, 1] until Byte bounds
 * them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}

    // "#RRGGBB" or "#RRGGBBAA" (the leading '#' is optional); none for anything else.
    static std::optional<Color> FromHex(std::string_view hex);
    static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;

    // Channel as a byte, clamped.
    static std::uint8_t Byte(float v) {
        if (v <= 0.f) return 0;
        if (v >= 1.f) return 255;
        // Adding a half before the truncation rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
        return static_cast<std::uint8_t>(v * 255.f + 0.5f);
    }
};

inline std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so six digits give an opaque colour: "#FF8000" becomes 1, 128/255 (about
    // 0.502), 0 and 1.
    float ch[4] = {1.f, 1.f, 1.f, 1.f};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        // One bad digit rejects the whole string instead of giving a partly read colour.
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace engine
