/*
 * Converts colours between float channels and hex text at one byte per channel, so a parsed byte
 * is written back unchanged.
 */
#include "engine/core/Color.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Channel(float v) {
    float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Rounds to the nearest byte: 0.5 gives 127.5, which lround takes to 128, written as 80.
    return static_cast<int>(std::lround(c * 255.0f));
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.empty() || text[0] != '#')
        return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Channels start at 1, so the six-digit form, which fills only the first three, comes out
    // opaque.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = HexDigit(text[2 * i]);
        int lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::string Color::ToHex() const {
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", Channel(r), Channel(g), Channel(b), Channel(a));
}

}  // namespace engine
