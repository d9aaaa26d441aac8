/*
 * Scores the empty points of a board by matching stone patterns along its lines. The constructor
 * decides once whether the whole pattern set fits the window table and builds it if so; Evaluate
 * then takes either the table path (EvaluateWindows) or the text path (EvaluateTexts, run once for
 * each side). Both paths follow the same matching and scoring rules, so a change to one must be
 * made in the other. Evaluation changes no member: sums are gathered in local unsigned buffers,
 * where overflow wraps, and copied into the result at the end.
 */
#include "game/gomoku/model/GomokuEvaluator.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <utility>

namespace Tessaro {

namespace {

// Twelve one bits (4095): six points of two bits each.
constexpr std::uint32_t kCodeMask = (1u << (2 * GomokuEvaluator::kWindow)) - 1;
// A window starting on the board must stay inside the padded board.
static_assert(GomokuLines::kMargin >= GomokuEvaluator::kWindow - 1);

// Two-bit code of a point value: 0 empty, 1 black, 2 white, 3 anything else.
inline std::uint8_t PointCode(std::int32_t value) {
    // The unsigned cast turns negative values into large ones, so a single comparison sends them
    // to 3 as well.
    return static_cast<std::uint32_t>(value) <= 2u ? static_cast<std::uint8_t>(value) : 3;
}

}  // namespace

GomokuEvaluator::GomokuEvaluator(std::vector<GomokuPattern> patterns)
    : patterns_(std::move(patterns)) {
    // One pattern that does not fit moves the whole set to the text path; the two are never mixed.
    // An empty set counts as windowed and gives a table that adds nothing.
    windowed_ = std::all_of(patterns_.begin(), patterns_.end(), FitsWindow);
    for (const GomokuPattern& p : patterns_)
        minLength_ = std::min(minLength_, static_cast<int>(p.pattern.size()));
    if (windowed_)
        BuildTable();
}

// Checks all that BuildTable and the window scan take for granted: a length of 1 to 6, only "0"
// and "1", at least one stone, and `pos` as pairs of (index in the pattern, score) with each index
// inside the pattern.
bool GomokuEvaluator::FitsWindow(const GomokuPattern& p) {
    const std::string& t = p.pattern;
    if (t.empty() || t.size() > static_cast<std::size_t>(kWindow))
        return false;
    if (t.find_first_not_of("01") != std::string::npos)
        return false;
    if (t.find('1') == std::string::npos)
        return false;  // rows without a "1" are skipped
    if (p.pos.size() % 2 != 0)
        return false;
    for (std::size_t j = 0; j < p.pos.size(); j += 2)
        if (p.pos[j] < 0 || p.pos[j] >= static_cast<int>(t.size()))
            return false;
    return true;
}

// Works in two passes: first collect the raw scores of each window code for black's and white's
// patterns separately, then weight them for either side to move and store only the codes that
// score.
void GomokuEvaluator::BuildTable() {
    const std::size_t codes = std::size_t{1} << (2 * kWindow);
    // score[view][code][k]: what patterns starting at a window give its point k, scored for
    // black (view 0) or white (view 1).
    std::vector<std::array<std::uint32_t, kWindow>> score[2];
    for (int view = 0; view < 2; ++view) {
        score[view].assign(codes, {});
        const std::uint32_t own = view == 0 ? 1 : 2;
        for (const GomokuPattern& p : patterns_) {
            const int length = static_cast<int>(p.pattern.size());
            // Point k of the pattern goes to bits 2k and 2k + 1. "011" becomes 4 + 16 = 20 for
            // black's stones and 8 + 32 = 40 for white's.
            std::uint32_t base = 0;
            for (int k = 0; k < length; ++k)
                base |= (p.pattern[k] == '0' ? 0u : own) << (2 * k);
            // The points after the pattern may hold anything.
            const std::uint32_t rest = 1u << (2 * (kWindow - length));
            // A pattern shorter than the window matches whatever follows it, so its scores go to
            // each possible tail: for "011" three points are free, which makes 64 codes. Scores
            // are added, since several patterns can share a code.
            for (std::uint32_t tail = 0; tail < rest; ++tail) {
                auto& s = score[view][base | (tail << (2 * length))];
                for (std::size_t j = 0; j < p.pos.size(); j += 2) {
                    const int i = p.pos[j];
                    // A scored "1" is a stone, and only empty points collect scores.
                    if (p.pattern[i] == '0')
                        s[i] += static_cast<std::uint32_t>(p.pos[j + 1]);
                }
            }
        }
    }
    // Entry 0 is a placeholder, which leaves index 0 free to mean "adds nothing".
    entries_.assign(1, Entry{});
    for (std::size_t code = 0; code < codes; ++code) {
        Entry e{};
        bool any = false;
        for (int k = 0; k < kWindow; ++k) {
            const std::uint32_t b = score[0][code][k];
            const std::uint32_t w = score[1][code][k];
            // With b = 5 and w = 2 the point gets 10 * 5 + 9 * 2 = 68 when black is to move and 9
            // * 5 + 10 * 2 = 65 when white is.
            e.add[0][k] = kAttack * b + kDefence * w;
            e.add[1][k] = kDefence * b + kAttack * w;
            any = any || b != 0 || w != 0;
        }
        if (!any)
            continue;
        // There are at most 4096 entries after the placeholder, so the number fits 16 bits.
        index_[code] = static_cast<std::uint16_t>(entries_.size());
        entries_.push_back(e);
    }
}

Matrix GomokuEvaluator::Evaluate(const Matrix& board, const GomokuLines& lines,
                                 GoColor nextColor) const {
    Matrix out(board.Width(), board.Height(), 0);
    const std::size_t area = board.Data().RowMajor().size();
    if (area == 0)
        return out;
    std::vector<std::uint32_t> acc(area, 0);
    const int side = nextColor == GoColor::BLACK ? 0 : 1;
    if (windowed_) {
        EvaluateWindows(board, lines, side, acc.data());
    } else {
        const int attacker = side == 0 ? 1 : 2;
        EvaluateTexts(board, lines, attacker, kAttack, acc.data());
        // 3 - attacker swaps the colours 1 and 2, so the second pass counts the other side's
        // patterns at the lower weight.
        EvaluateTexts(board, lines, 3 - attacker, kDefence, acc.data());
    }
    std::vector<std::int32_t>& cells = out.Data().RowMajor();
    for (std::size_t i = 0; i < area; ++i)
        cells[i] = static_cast<std::int32_t>(acc[i]);
    return out;
}

void GomokuEvaluator::EvaluateWindows(const Matrix& board, const GomokuLines& lines, int side,
                                      std::uint32_t* acc) const {
    // Codes and sums on the padded board: the frame reads as off the line (3) and takes the
    // zeros that windows reaching past a line's end add there.
    const int w = board.Width();
    const int h = board.Height();
    const std::vector<std::int32_t>& values = board.Data().RowMajor();
    std::vector<std::uint8_t> codes(static_cast<std::size_t>(lines.PaddedArea()), 3);
    std::vector<std::uint32_t> sums(codes.size(), 0);
    // Every pattern holds a stone, so only windows with a stone can match: on each run, those
    // from five points before its first stone to its last stone.
    struct Stones {
        // These start values make the first stone set both ends; `last` still at -1 marks a run
        // without stones.
        int first = INT_MAX;
        int last = -1;
    };
    std::vector<Stones> stones(lines.Runs().size());
    for (int y = 0; y < h; ++y) {
        std::uint8_t* to = codes.data() + lines.PaddedIndex(0, y);
        const std::int32_t* from = values.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t c = PointCode(from[x]);
            to[x] = c;
            if (c != 1 && c != 2)
                continue;
            // A stone lies on one run of each family, so one pass over the board finds the stone
            // range of all runs.
            const GomokuLines::Place* places = lines.PlacesOf(y * w + x);
            for (int f = 0; f < 4; ++f) {
                Stones& st = stones[places[f].run];
                st.first = std::min(st.first, places[f].a);
                st.last = std::max(st.last, places[f].a);
            }
        }
    }

    const std::uint8_t* code_of = codes.data();
    std::uint32_t* sum = sums.data();
    for (std::size_t r = 0; r < stones.size(); ++r) {
        const GomokuLines::Run& run = lines.Runs()[r];
        if (stones[r].last < 0 || run.length < minLength_)
            continue;
        const int s = run.stride;
        // On a run of 15 points with stones at places 7 and 9, high is min(14, 14) = 14 and low is
        // max(0, 2) = 2.
        const int high = std::min(run.length - 1, stones[r].last + kWindow - 1);
        const int low = std::max(0, stones[r].first - (kWindow - 1));
        // Window starting at point a: point a + k in bits 2k, 2k + 1. The points past `high`
        // read as 3 at first; the windows before the last stone have all read their points.
        std::uint32_t code = kCodeMask;
        int p = run.start + high * s;
        for (int a = high; a >= low; --a, p -= s) {
            // Going backwards, the shift moves each point one place up, the new point a enters at
            // place 0, and the mask drops the point that left the window. Each step therefore
            // reads one point instead of six.
            code = ((code << 2) | code_of[p]) & kCodeMask;
            const std::uint16_t e = index_[code];
            if (e == 0)
                continue;
            const std::uint32_t* add = entries_[e].add[side];
            // Near the end of a run, p + k * s reaches into the frame, at most five steps from the
            // board. The frame's width keeps these writes inside the buffer.
            for (int k = 0; k < kWindow; ++k)
                sum[p + k * s] += add[k];
        }
    }

    // Copies the sums without the frame; what fell on the frame is dropped.
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* from = sums.data() + lines.PaddedIndex(0, y);
        std::uint32_t* to = acc + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x)
            to[x] += from[x];
    }
}

// Matches the patterns as text for one colour and adds their scores times `factor`. Patterns write
// their own stones as "1", so for white the colours 1 and 2 are swapped while the row is written.
void GomokuEvaluator::EvaluateTexts(const Matrix& board, const GomokuLines& lines, int ownColor,
                                    std::uint32_t factor, std::uint32_t* acc) const {
    const std::vector<std::int32_t>& values = board.Data().RowMajor();
    std::string text(static_cast<std::size_t>(lines.MaxRowLength()), '3');
    for (int r = 0; r < lines.RowCount(); ++r) {
        const std::span<const int> pts = lines.Row(r);
        for (std::size_t k = 0; k < pts.size(); ++k) {
            // Off-board points are written as "3", which neither a "0" nor a "1" in a pattern
            // matches.
            if (pts[k] == GomokuLines::kFiller) {
                text[k] = '3';
                continue;
            }
            std::int32_t v = values[pts[k]];
            if (ownColor == 2 && (v == 1 || v == 2))
                v = 3 - v;
            text[k] = GomokuLines::Digit(v);
        }
        const std::string_view row(text.data(), pts.size());
        if (row.find('1') == std::string_view::npos)
            continue;
        for (const GomokuPattern& p : patterns_) {
            if (p.pattern.empty())
                continue;
            // Resuming one point after the hit also finds overlapping occurrences: "0110" is found
            // in "0110110" at 0 and at 3.
            for (std::size_t a = row.find(p.pattern); a != std::string_view::npos;
                 a = row.find(p.pattern, a + 1)) {
                // Unlike the table path, this one accepts any `pos`: an odd last value is ignored,
                // and an index that leads outside the row is skipped. The wider type keeps the
                // addition from overflowing.
                for (std::size_t j = 0; j + 1 < p.pos.size(); j += 2) {
                    const long long q = static_cast<long long>(a) + p.pos[j];
                    if (q < 0 || q >= static_cast<long long>(pts.size()))
                        continue;
                    const int point = pts[static_cast<std::size_t>(q)];
                    // A scored index may fall on a stone or off the board; neither collects a
                    // score.
                    if (point == GomokuLines::kFiller || values[point] != 0)
                        continue;
                    acc[point] += static_cast<std::uint32_t>(p.pos[j + 1]) * factor;
                }
            }
        }
    }
}

}  // namespace Tessaro
