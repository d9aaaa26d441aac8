#pragma once
// Random identifiers of the 8-4-4-4-12 form ("3f2b9c1e-7d4a-4e0b-9a6f-0c5d8e2b1a47"): 32
// lower-case hexadecimal digits from the operating system's cryptographic random source,
// marked as version 4 (random) identifiers.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessaro {

class RandomIdentifier {
public:
    // A new identifier. Uses getrandom(2), then /dev/urandom; none (and a log line) when the
    // system gives no random bytes at all.
    static std::optional<std::string> New();
    // The identifier that these 16 bytes spell (version and variant bits set).
    static std::string Format(std::array<std::uint8_t, 16> bytes);
    // 36 characters, hyphens at 8, 13, 18 and 23, lower-case hexadecimal digits elsewhere.
    static bool IsWellFormed(std::string_view id);
};

}  // namespace Tessaro
