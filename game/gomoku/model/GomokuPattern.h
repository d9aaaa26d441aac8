#pragma once
// One entry of the Gomoku pattern table: a row fragment and the scores it gives to the empty
// points inside it.

#include <string>
#include <string_view>
#include <vector>

namespace Tessaro {

struct GomokuPattern {
    static constexpr std::string_view kRecordName = "GomokuPattern";

    // Row fragment over "0" (empty point) and "1" (stone of the side being scored).
    std::string pattern;
    // Number of "1" in `pattern`.
    int n = 0;
    // Base weight.
    int weight = 0;
    // Pairs (index within `pattern`, score), flattened: index, score, index, score, ...
    std::vector<int> pos;

    template <class V>
    void VisitFields(V& v) {
        v.Field("pattern", pattern);
        v.Field("n", n);
        v.Field("weight", weight);
        v.Field("pos", pos);
    }

    friend bool operator==(const GomokuPattern&, const GomokuPattern&) = default;
};

}  // namespace Tessaro
