#pragma once
// What wins a Gomoku game: five or more stones in a row, or exactly five (a row of six or more
// does not win).

#include <optional>
#include <string_view>

namespace Tessaro {

enum class GomokuRule { FiveOrMore = 0, ExactlyFive = 1 };

// "five-or-more" / "exactly-five".
constexpr std::string_view GomokuRuleName(GomokuRule rule) {
    return rule == GomokuRule::ExactlyFive ? "exactly-five" : "five-or-more";
}

constexpr std::optional<GomokuRule> ParseGomokuRule(std::string_view name) {
    if (name == "five-or-more")
        return GomokuRule::FiveOrMore;
    if (name == "exactly-five")
        return GomokuRule::ExactlyFive;
    return std::nullopt;
}

}  // namespace Tessaro
