/*
 * Builds the Gomoku pattern table and answers questions about a position with it. Priorities go
 * from the board through the shared line geometry to the evaluator, while win tests and text
 * searches read the lines directly, except the exact-five rule, which walks the stones itself. The
 * evaluator must always be made from the same patterns as m_patterns, or Patterns() and
 * FindPriority would disagree.
 */
#include "game/gomoku/model/GomokuMatrix.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tessaro {

namespace {

// The evaluator of the standard table, made once.
std::shared_ptr<const GomokuEvaluator> StandardEvaluator() {
    static const std::shared_ptr<const GomokuEvaluator> evaluator =
        std::make_shared<const GomokuEvaluator>(GomokuMatrix::initPattern());
    return evaluator;
}

GomokuPattern SixPointPattern(const char* text, int scoredIndex) {
    GomokuPattern p;
    p.pattern = text;
    p.n = 3;
    p.weight = 5000;
    // pos is a flat list of index and score pairs. Filling the scored point gives 011110 in all
    // four patterns, and 5000 times the attack factor 10 is exactly kForcedPriority.
    p.pos = {scoredIndex, 5000};
    return p;
}

}  // namespace

GomokuMatrix::GomokuMatrix() : GomokuMatrix(0) {}

// The base is built first, so Width() and Height() already hold the clamped size when the geometry
// is looked up.
GomokuMatrix::GomokuMatrix(int size)
    : GoMatrix(size),
      m_patterns(initPattern()),
      evaluator_(StandardEvaluator()),
      lines_(GomokuLines::ForSize(Width(), Height())) {}

void GomokuMatrix::genPattern(std::vector<std::string>& list, const std::string& prefix) {
    if (prefix.size() < 5) {
        genPattern(list, prefix + "1");
        genPattern(list, prefix + "0");
        return;
    }
    if (std::find(list.begin(), list.end(), prefix) == list.end())
        list.push_back(prefix);
}

std::vector<GomokuPattern> GomokuMatrix::initPattern() {
    std::vector<std::string> texts;
    genPattern(texts, "");
    std::vector<GomokuPattern> patterns;
    for (const std::string& text : texts) {
        // A full five has no empty point to reward, and an empty one holds no stone.
        if (text == "11111" || text == "00000")
            continue;
        GomokuPattern p;
        p.pattern = text;
        p.n = static_cast<int>(std::count(text.begin(), text.end(), '1'));
        p.weight = 1;
        for (int i = 0; i < p.n; ++i)
            p.weight *= 10;
        const int length = static_cast<int>(text.size());
        for (int i = 0; i < length; ++i) {
            if (text[i] != '0')
                continue;
            const int d = std::min(i, length - i);
            // Single precision, each step rounded to float, then truncated.
            volatile float step = static_cast<float>(d) * 0.2f;
            volatile float factor = step + 1.0f;
            // In 11011 the gap at i = 2 has d = 2 and factor 1.4, so weight 10000 scores 14000.
            // The volatile steps force rounding to float; a product kept wider would be 13999.9998
            // and truncate to 13999.
            volatile float score = factor * static_cast<float>(p.weight);
            p.pos.push_back(i);
            p.pos.push_back(static_cast<int>(score));
        }
        patterns.push_back(std::move(p));
    }
    patterns.push_back(SixPointPattern("001110", 1));
    patterns.push_back(SixPointPattern("010110", 2));
    patterns.push_back(SixPointPattern("011010", 3));
    patterns.push_back(SixPointPattern("011100", 4));
    return patterns;
}

std::shared_ptr<const GomokuLines> GomokuMatrix::LinesForBoard() const {
    // Reading a record can change the board's size after construction, and lines of the old size
    // would index the wrong points.
    if (lines_ && lines_->Width() == Width() && lines_->Height() == Height())
        return lines_;
    return GomokuLines::ForSize(Width(), Height());
}

Matrix GomokuMatrix::FindPriority(GoColor nextColor) const {
    const std::shared_ptr<const GomokuLines> lines = LinesForBoard();
    if (!evaluator_)  // only a board that has been moved from
        return GomokuEvaluator(m_patterns).Evaluate(*this, *lines, nextColor);
    return evaluator_->Evaluate(*this, *lines, nextColor);
}

bool GomokuMatrix::CheckWin(GoColor color) const {
    return PatternExists(color == GoColor::BLACK ? "11111" : "22222");
}

bool GomokuMatrix::CheckWin(GoColor color, GomokuRule rule) const {
    if (rule == GomokuRule::FiveOrMore)
        return CheckWin(color);
    const int own = color == GoColor::BLACK ? 1 : 2;
    const int w = Width();
    const int h = Height();
    // The bounds are tested before GetValue, so the walks below may step off the board, which ends
    // a run like a foreign stone.
    auto owns = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && GetValue(x, y) == own;
    };
    // One direction per line family is enough, because each run is measured from its first stone.
    static constexpr int kSteps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!owns(x, y))
                continue;
            for (const auto& step : kSteps) {
                // Only the first stone of a run counts it.
                if (owns(x - step[0], y - step[1]))
                    continue;
                int length = 1;
                while (owns(x + length * step[0], y + length * step[1]))
                    ++length;
                // A run of six measures 6 here and its later stones are skipped above, so the five
                // inside it is never counted.
                if (length == 5)
                    return true;
            }
        }
    return false;
}

bool GomokuMatrix::PatternExists(std::string_view text) const {
    // Every text contains the empty one, so it is turned away before the search.
    if (text.empty()) {
        engine::Log::Warning("GomokuMatrix: PatternExists asked for an empty text");
        return false;
    }
    return LinesForBoard()->PatternExists(Data(), text);
}

std::vector<std::vector<int>> GomokuMatrix::FindPattern(std::string_view text) const {
    if (text.empty()) {
        engine::Log::Warning("GomokuMatrix: FindPattern asked for an empty text");
        return {};
    }
    // In the result a position of 0 can mean the point (0, 0) or a point off the board, and a hit
    // near a row's end lists fewer than five.
    return LinesForBoard()->FindPattern(Data(), text);
}

}  // namespace Tessaro
