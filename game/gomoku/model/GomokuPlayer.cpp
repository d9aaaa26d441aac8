#include "game/gomoku/model/GomokuPlayer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace Tessaro {

namespace {

// What one stone makes on one line through its point, for the side that places it.
enum Shape : std::uint8_t {
    kNone = 0,
    kOne,       // one stone with room for five
    kTwo,       // two stones that can still make five
    kOpenTwo,   // two stones with room on both sides
    kThree,     // one more stone makes a four
    kOpenThree, // one more stone makes an open four
    kFour,      // one point left to five
    kOpenFour,  // two points to five: the other side cannot stop both
    kFive
};

// How much a point is worth to a side, by the shape it makes on each line.
constexpr std::array<int, 9> kShapeValue = {0, 4, 25, 100, 250, 1800, 2200, 100000, 1000000};
constexpr int kDoubleFour = 100000;
constexpr int kFourThree = 40000;
constexpr int kDoubleThree = 15000;

// What a point threatens for a side (kept per point).
enum Threat : std::uint8_t {
    kNoThreat = 0,
    kMakesThree = 1,  // an open three
    kMakesFour = 2,   // a four
    kMakesSure = 3,      // a four and a three, or two threes
    kMakesOpenFour = 4,  // an open four or two fours: five cannot be stopped
    kMakesFive = 5
};

constexpr int kPad = 5;
constexpr int kNeighbours = 10;  // five points on each side of a point along a line
constexpr int kCodes = 59049;    // 3^10
constexpr int kWin = 10000000;
constexpr int kMaxBoard = 32;
// Stones after which the first moves stop being drawn.
constexpr int kOpeningStones = 3;

// Window values: five points of a line holding stones of one side only.
constexpr std::array<int, 6> kWindowValue = {0, 1, 6, 40, 300, 20000};

// Splitmix64: a small, fixed generator, the same on every machine.
struct Draws {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 ... n - 1.
    int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // True `perMille` times in a thousand.
    bool Chance(int perMille) { return perMille > 0 && Below(1000) < perMille; }
};

// ---- the shape of a line ---------------------------------------------------------------
// A line around a point is its five neighbours on each side: 0 empty, 1 own stone, 2 a stone of
// the other side or off the board. The centre (index 5 of 11) holds the stone just placed.

bool IsFive(int length, GomokuRule rule) {
    return rule == GomokuRule::ExactlyFive ? length == 5 : length >= 5;
}

void RunAround(const int* line, int q, int& lo, int& hi) {
    lo = q;
    while (lo > 0 && line[lo - 1] == 1)
        --lo;
    hi = q;
    while (hi < 10 && line[hi + 1] == 1)
        ++hi;
}

// Empty points of the line that would make a five holding the centre.
int FivePoints(int* line, GomokuRule rule) {
    int count = 0;
    for (int q = 0; q <= 10; ++q) {
        if (line[q] != 0)
            continue;
        line[q] = 1;
        int lo, hi;
        RunAround(line, q, lo, hi);
        if (lo <= 5 && hi >= 5 && IsFive(hi - lo + 1, rule))
            ++count;
        line[q] = 0;
    }
    return count;
}

Shape Classify(int* line, GomokuRule rule) {
    int lo, hi;
    RunAround(line, 5, lo, hi);
    if (hi - lo + 1 >= 5)
        return IsFive(hi - lo + 1, rule) ? kFive : kNone;
    const int fives = FivePoints(line, rule);
    if (fives >= 2)
        return kOpenFour;
    if (fives == 1)
        return kFour;
    bool three = false;
    for (int q = 1; q <= 9; ++q) {
        if (line[q] != 0)
            continue;
        line[q] = 1;
        const int next = FivePoints(line, rule);
        line[q] = 0;
        if (next >= 2)
            return kOpenThree;
        three = three || next == 1;
    }
    if (three)
        return kThree;
    int most = 0, windows = 0;
    for (int s = 1; s <= 5; ++s) {
        int own = 0;
        bool blocked = false;
        for (int k = s; k < s + 5; ++k) {
            blocked = blocked || line[k] == 2;
            own += line[k] == 1 ? 1 : 0;
        }
        if (blocked)
            continue;
        if (own > most) {
            most = own;
            windows = 0;
        }
        if (own == most)
            ++windows;
    }
    if (most >= 2)
        return most == 2 && windows >= 3 ? kOpenTwo : kTwo;
    return most == 1 ? kOne : kNone;
}

std::vector<std::uint8_t> BuildShapes(GomokuRule rule) {
    std::vector<std::uint8_t> table(kCodes);
    int line[11];
    for (int code = 0; code < kCodes; ++code) {
        int c = code;
        for (int i = 0; i < kNeighbours; ++i) {
            line[i < 5 ? i : i + 1] = c % 3;
            c /= 3;
        }
        line[5] = 1;
        table[static_cast<std::size_t>(code)] = Classify(line, rule);
    }
    return table;
}

const std::uint8_t* ShapeTable(GomokuRule rule) {
    static const std::vector<std::uint8_t> fiveOrMore = BuildShapes(GomokuRule::FiveOrMore);
    static const std::vector<std::uint8_t> exactlyFive = BuildShapes(GomokuRule::ExactlyFive);
    return rule == GomokuRule::ExactlyFive ? exactlyFive.data() : fiveOrMore.data();
}

struct Combined {
    int score = 0;
    Threat threat = kNoThreat;
};

// The worth and threat of a point from its four line shapes. `blindThree` sees threes and
// fours as twos, as a player who overlooks the other side's open threes does.
Combined Combine(const std::uint8_t* shapes, bool blindThree = false) {
    Combined out;
    int fours = 0, threes = 0;
    bool openFour = false, five = false;
    for (int d = 0; d < 4; ++d) {
        Shape s = static_cast<Shape>(shapes[d]);
        // Overlooked, the threats of a three look like the shapes of a two.
        if (blindThree && s >= kThree && s <= kOpenFour)
            s = s == kOpenFour ? kOpenTwo : s == kThree ? kOne : kTwo;
        out.score += kShapeValue[s];
        five = five || s == kFive;
        openFour = openFour || s == kOpenFour;
        fours += s == kFour || s == kOpenFour ? 1 : 0;
        threes += s == kOpenThree ? 1 : 0;
    }
    if (!blindThree) {
        if (fours >= 2)
            out.score += kDoubleFour;
        else if (fours >= 1 && threes >= 1)
            out.score += kFourThree;
        else if (threes >= 2)
            out.score += kDoubleThree;
    }
    if (five)
        out.threat = kMakesFive;
    else if (openFour || fours >= 2)
        out.threat = kMakesOpenFour;
    else if ((fours >= 1 && threes >= 1) || threes >= 2)
        out.threat = kMakesSure;
    else if (fours >= 1)
        out.threat = kMakesFour;
    else if (threes >= 1)
        out.threat = kMakesThree;
    return out;
}

// Combine of every four shapes, indexed s0 + 9 s1 + 81 s2 + 729 s3.
const std::vector<Combined>& CombinedTable() {
    static const std::vector<Combined> table = [] {
        std::vector<Combined> t(6561);
        for (int i = 0; i < 6561; ++i) {
            const std::uint8_t shapes[4] = {static_cast<std::uint8_t>(i % 9),
                                            static_cast<std::uint8_t>(i / 9 % 9),
                                            static_cast<std::uint8_t>(i / 81 % 9),
                                            static_cast<std::uint8_t>(i / 729)};
            t[static_cast<std::size_t>(i)] = Combine(shapes);
        }
        return t;
    }();
    return table;
}

constexpr std::array<int, 10> kPow3 = {1, 3, 9, 27, 81, 243, 729, 2187, 6561, 19683};
// The digit of a point value for each side: empty 0, own 1, other or off the board 2.
constexpr std::uint8_t kDigit[2][4] = {{0, 1, 2, 2}, {0, 2, 1, 2}};

// Random keys of the points for each side, the same on every machine.
constexpr int kMaxArea = (kMaxBoard + 2 * kPad) * (kMaxBoard + 2 * kPad);
const std::vector<std::uint64_t>& Keys() {
    static const std::vector<std::uint64_t> keys = [] {
        std::vector<std::uint64_t> k(2 * kMaxArea + 1);
        Draws d{0x5EED5EEDull};
        for (std::uint64_t& v : k)
            v = d.Next();
        return k;
    }();
    return keys;
}

// ---- the board of the search -----------------------------------------------------------

class SearchBoard {
public:
    SearchBoard(int size, GomokuRule rule)
        : n_(size), stride_(size + 2 * kPad), table_(ShapeTable(rule)), combined_(CombinedTable().data()) {
        const std::size_t area = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(stride_);
        dir_ = {1, stride_, stride_ + 1, stride_ - 1};
        cell_.assign(area, 3);
        near_.assign(area, 0);
        for (int c = 0; c < 2; ++c) {
            shapes_[c].assign(area * 4, kNone);
            codes_[c].assign(area * 4, 0);
            score_[c].assign(area, 0);
            threat_[c].assign(area, kNoThreat);
        }
        for (int d = 0; d < 4; ++d) {
            black_[d].assign(area, 0);
            white_[d].assign(area, 0);
            valid_[d].assign(area, 0);
        }
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x)
                cell_[static_cast<std::size_t>(Index(x, y))] = 0;
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x) {
                const int p = Index(x, y);
                for (int d = 0; d < 4; ++d) {
                    bool ok = true;
                    for (int k = 0; k < 5; ++k)
                        ok = ok && cell_[static_cast<std::size_t>(p + k * dir_[d])] == 0;
                    valid_[d][static_cast<std::size_t>(p)] = ok ? 1 : 0;
                }
            }
        for (int c = 0; c < 2; ++c)
            threats_[c][kNoThreat] = static_cast<int>(area);
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x) {
                const int p = Index(x, y);
                for (int d = 0; d < 4; ++d)
                    UpdateShape(p, d);
                Rescore(p);
            }
        box_ = {n_, n_, -1, -1};
    }

    int Size() const { return n_; }
    int Index(int x, int y) const { return (y + kPad) * stride_ + x + kPad; }
    int X(int p) const { return p % stride_ - kPad; }
    int Y(int p) const { return p / stride_ - kPad; }
    int Cell(int p) const { return cell_[static_cast<std::size_t>(p)]; }
    int Stones() const { return static_cast<int>(moves_.size()); }
    bool Near(int p) const { return near_[static_cast<std::size_t>(p)] > 0; }
    // Colour 1 or 2.
    int Score(int color, int p) const { return score_[color - 1][static_cast<std::size_t>(p)]; }
    Threat ThreatOf(int color, int p) const {
        return static_cast<Threat>(threat_[color - 1][static_cast<std::size_t>(p)]);
    }
    const std::uint8_t* ShapesOf(int color, int p) const {
        return shapes_[color - 1].data() + 4 * static_cast<std::size_t>(p);
    }
    int Fives(int color) const { return threats_[color - 1][kMakesFive]; }
    // The strongest threat `color` has anywhere on the board.
    Threat MostThreat(int color) const {
        for (int t = kMakesFive; t > kNoThreat; --t)
            if (threats_[color - 1][t] > 0)
                return static_cast<Threat>(t);
        return kNoThreat;
    }
    int Direction(int d) const { return dir_[static_cast<std::size_t>(d)]; }
    // The window balance, seen from `color`.
    long Balance(int color) const { return color == 1 ? balance_ : -balance_; }
    long Placed() const { return placed_; }
    // A key of the stones on the board; `color` to move.
    std::uint64_t Hash(int color) const {
        return color == 2 ? hash_ ^ keys_[2 * kMaxArea] : hash_;
    }

    // The points within two of a stone's box (every point on an empty board).
    template <class F>
    void ForEachNearPoint(F&& f) const {
        if (moves_.empty()) {
            ForEachPoint(f);
            return;
        }
        for (int y = box_.y0; y <= box_.y1; ++y)
            for (int x = box_.x0; x <= box_.x1; ++x)
                f(Index(x, y));
    }

    template <class F>
    void ForEachPoint(F&& f) const {
        for (int y = 0; y < n_; ++y)
            for (int x = 0; x < n_; ++x)
                f(Index(x, y));
    }

    // A point where `color` makes five: first near `around` (on its lines), else anywhere.
    int FindFive(int color, int around = -1) const {
        if (around >= 0)
            for (int d = 0; d < 4; ++d)
                for (int k = -5; k <= 5; ++k) {
                    const int q = around + k * dir_[static_cast<std::size_t>(d)];
                    if (k != 0 && Cell(q) == 0 && ThreatOf(color, q) == kMakesFive)
                        return q;
                }
        int found = -1;
        ForEachPoint([&](int p) {
            if (found < 0 && Cell(p) == 0 && ThreatOf(color, p) == kMakesFive)
                found = p;
        });
        return found;
    }

    void Place(int p, int color) {
        ++placed_;
        hash_ ^= keys_[static_cast<std::size_t>((color - 1) * kMaxArea + p)];
        cell_[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(color);
        moves_.push_back(p);
        boxes_.push_back(box_);
        box_ = {std::max(0, std::min(box_.x0, X(p) - 2)), std::max(0, std::min(box_.y0, Y(p) - 2)),
                std::min(n_ - 1, std::max(box_.x1, X(p) + 2)),
                std::min(n_ - 1, std::max(box_.y1, Y(p) + 2))};
        Count(p, color, +1);
        Rescore(p);
        Relines(p, 0, color);
    }

    void Remove() {
        const int p = moves_.back();
        moves_.pop_back();
        box_ = boxes_.back();
        boxes_.pop_back();
        const int color = Cell(p);
        hash_ ^= keys_[static_cast<std::size_t>((color - 1) * kMaxArea + p)];
        cell_[static_cast<std::size_t>(p)] = 0;
        Count(p, color, -1);
        for (int d = 0; d < 4; ++d)
            for (int c = 0; c < 2; ++c) {
                const std::size_t i = 4 * static_cast<std::size_t>(p) + static_cast<std::size_t>(d);
                shapes_[c][i] = table_[codes_[c][i]];
            }
        Rescore(p);
        Relines(p, color, 0);
    }

private:
    static long WindowValue(int b, int w) {
        if (b > 0 && w > 0)
            return 0;
        if (b > 0)
            return kWindowValue[static_cast<std::size_t>(b)];
        return -kWindowValue[static_cast<std::size_t>(w)];
    }

    void Count(int p, int color, int step) {
        for (int d = 0; d < 4; ++d)
            for (int k = 0; k < 5; ++k) {
                const std::size_t s = static_cast<std::size_t>(p - k * dir_[static_cast<std::size_t>(d)]);
                if (!valid_[d][s])
                    continue;
                std::uint8_t& b = black_[d][s];
                std::uint8_t& w = white_[d][s];
                balance_ -= WindowValue(b, w);
                if (color == 1)
                    b = static_cast<std::uint8_t>(b + step);
                else
                    w = static_cast<std::uint8_t>(w + step);
                balance_ += WindowValue(b, w);
            }
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                std::uint8_t& v = near_[static_cast<std::size_t>(p + dy * stride_ + dx)];
                v = static_cast<std::uint8_t>(v + step);
            }
    }

    // The point p changed from `before` to `after`: the codes of the points on its lines
    // change in one digit each, and the empty ones are scored again.
    void Relines(int p, int before, int after) {
        for (int d = 0; d < 4; ++d)
            for (int k = -5; k <= 5; ++k) {
                if (k == 0)
                    continue;
                const int q = p + k * dir_[static_cast<std::size_t>(d)];
                // p lies at offset -k from q: digit 0 ... 4 for -5 ... -1, 5 ... 9 for 1 ... 5.
                const int digit = -k < 0 ? -k + 5 : -k + 4;
                const std::size_t i = 4 * static_cast<std::size_t>(q) + static_cast<std::size_t>(d);
                for (int c = 0; c < 2; ++c)
                    codes_[c][i] += (kDigit[c][after] - kDigit[c][before]) * kPow3[static_cast<std::size_t>(digit)];
                if (Cell(q) != 0)
                    continue;
                for (int c = 0; c < 2; ++c)
                    shapes_[c][i] = table_[codes_[c][i]];
                Rescore(q);
            }
    }

    void UpdateShape(int q, int d) {
        const int step = dir_[static_cast<std::size_t>(d)];
        for (int c = 1; c <= 2; ++c) {
            int code = 0, mul = 1;
            for (int k = -5; k <= 5; ++k) {
                if (k == 0)
                    continue;
                const int v = Cell(q + k * step);
                code += mul * (v == 0 ? 0 : v == c ? 1 : 2);
                mul *= 3;
            }
            codes_[c - 1][4 * static_cast<std::size_t>(q) + static_cast<std::size_t>(d)] = code;
            shapes_[c - 1][4 * static_cast<std::size_t>(q) + static_cast<std::size_t>(d)] =
                table_[code];
        }
    }

    void Rescore(int q) {
        const std::size_t i = static_cast<std::size_t>(q);
        for (int c = 0; c < 2; ++c) {
            Combined comb;
            if (cell_[i] == 0) {
                const std::uint8_t* sh = shapes_[c].data() + 4 * i;
                comb = combined_[sh[0] + 9 * sh[1] + 81 * sh[2] + 729 * sh[3]];
            }
            --threats_[c][threat_[c][i]];
            ++threats_[c][comb.threat];
            score_[c][i] = comb.score;
            threat_[c][i] = comb.threat;
        }
    }

    int n_;
    int stride_;
    const std::uint8_t* table_;
    const Combined* combined_;
    std::array<int, 4> dir_{};
    std::vector<std::uint8_t> cell_;
    std::vector<std::uint8_t> near_;
    std::vector<std::uint8_t> shapes_[2];
    // The line code of every point and direction for each side (see UpdateShape).
    std::vector<int> codes_[2];
    std::vector<int> score_[2];
    std::vector<std::uint8_t> threat_[2];
    std::vector<std::uint8_t> black_[4];
    std::vector<std::uint8_t> white_[4];
    std::vector<std::uint8_t> valid_[4];
    // Points of each threat for each side; occupied points count as no threat.
    int threats_[2][kMakesFive + 1] = {};
    // The box of the stones, widened by two points, and the boxes before each move.
    struct Box {
        int x0, y0, x1, y1;
    };
    Box box_{};
    std::vector<Box> boxes_;
    long balance_ = 0;
    long placed_ = 0;
    std::uint64_t hash_ = 0;
    const std::uint64_t* keys_ = Keys().data();
    std::vector<int> moves_;
};

// ---- the searches ----------------------------------------------------------------------

struct Scored {
    int p;
    int key;
};

class Searcher {
public:
    Searcher(SearchBoard& board, const GomokuStrength& s) : b_(board), s_(s) {}

    long Visited() const { return b_.Placed(); }

    // The `count` best points for `me` by the worth to both sides (own worth weighed by
    // `attack` percent), best first, ties in board order.
    // With `answerThreats`, when the opponent threatens an open four (or better) next, only
    // the points that take part in a four of either side are kept: the answers to the threat
    // and the own fours that gain a tempo.
    std::vector<Scored> Candidates(int me, int count, int attack = 100, bool blindThree = false,
                                   bool blindFive = false, bool answerThreats = false) const {
        std::vector<Scored> all;
        const std::size_t keep = static_cast<std::size_t>(std::max(count, 0));
        all.reserve(keep + 1);
        const int opp = 3 - me;
        const bool threatened = answerThreats && b_.MostThreat(opp) >= kMakesSure;
        b_.ForEachNearPoint([&](int p) {
            if (b_.Cell(p) != 0 || (!b_.Near(p) && b_.Stones() > 0))
                return;
            if (threatened && b_.ThreatOf(opp, p) < kMakesFour && b_.ThreatOf(me, p) < kMakesFour)
                return;
            int theirs = b_.Score(opp, p);
            if (blindThree || blindFive) {
                const std::uint8_t* sh = b_.ShapesOf(opp, p);
                std::array<std::uint8_t, 4> seen{};
                for (int d = 0; d < 4; ++d)
                    seen[static_cast<std::size_t>(d)] = blindFive && sh[d] == kFive ? static_cast<std::uint8_t>(kFour) : sh[d];
                theirs = Combine(seen.data(), blindThree).score;
            }
            const long key = static_cast<long>(b_.Score(me, p)) * attack / 100 + theirs;
            const Scored here{p, static_cast<int>(std::min<long>(key, INT_MAX / 4))};
            // Keep the best `keep` in order; points come in rising order, so ties keep the
            // earlier point first.
            if (all.size() == keep && (keep == 0 || all.back().key >= here.key))
                return;
            auto at = all.end();
            while (at != all.begin() && (at - 1)->key < here.key)
                --at;
            all.insert(at, here);
            if (all.size() > keep)
                all.pop_back();
        });
        return all;
    }

    // Points where `color` threatens at least `least`, best first.
    std::vector<int> Threats(int color, Threat least, int limit) const {
        std::vector<Scored> list;
        if (b_.MostThreat(color) < least)
            return {};
        b_.ForEachNearPoint([&](int p) {
            if (b_.Cell(p) == 0 && b_.ThreatOf(color, p) >= least)
                list.push_back({p, b_.Score(color, p)});
        });
        std::sort(list.begin(), list.end(), [](const Scored& a, const Scored& c) {
            return a.key != c.key ? a.key > c.key : a.p < c.p;
        });
        std::vector<int> out;
        for (std::size_t i = 0; i < list.size() && static_cast<int>(i) < limit; ++i)
            out.push_back(list[i].p);
        return out;
    }

    // ---- continuous fours ----
    bool Vcf(int att, int depth, long limit, int* first) {
        if (b_.Placed() > limit)
            return false;
        const int def = 3 - att;
        if (b_.Fives(att) > 0) {
            if (first)
                *first = b_.FindFive(att);
            return true;
        }
        if (b_.Fives(def) > 0 || depth <= 0)
            return false;
        for (int p : Threats(att, kMakesFour, 20)) {
            b_.Place(p, att);
            bool win = false;
            if (b_.Fives(att) >= 2) {
                win = true;
            } else {
                const int block = b_.FindFive(att, p);
                if (block >= 0) {
                    b_.Place(block, def);
                    win = Vcf(att, depth - 1, limit, nullptr);
                    b_.Remove();
                }
            }
            b_.Remove();
            if (win) {
                if (first)
                    *first = p;
                return true;
            }
            if (b_.Placed() > limit)
                return false;
        }
        return false;
    }

    // ---- fours and threes ----
    bool Vct(int att, int depth, long limit, int* first) {
        if (b_.Placed() > limit)
            return false;
        const int def = 3 - att;
        if (b_.Fives(att) > 0) {
            if (first)
                *first = b_.FindFive(att);
            return true;
        }
        if (b_.Fives(def) > 0 || depth <= 0)
            return false;
        for (int p : Threats(att, kMakesThree, 12)) {
            b_.Place(p, att);
            bool win = false;
            if (b_.Fives(att) >= 2) {
                win = true;
            } else if (b_.Fives(att) == 1) {
                const int block = b_.FindFive(att, p);
                b_.Place(block, def);
                win = Vct(att, depth - 1, limit, nullptr);
                b_.Remove();
            } else {
                win = Defend(att, p, depth - 1, limit, 0);
            }
            b_.Remove();
            if (win) {
                if (first)
                    *first = p;
                return true;
            }
            if (b_.Placed() > limit)
                return false;
        }
        return false;
    }

    // Whether `att` wins with the other side to move, after `att`'s threat at `last`.
    bool Defend(int att, int last, int depth, long limit, int counters) {
        if (b_.Placed() > limit)
            return false;
        const int def = 3 - att;
        if (b_.Fives(def) > 0)
            return false;
        if (b_.Fives(att) >= 2)
            return true;
        if (b_.Fives(att) == 1) {
            const int block = b_.FindFive(att);
            b_.Place(block, def);
            const bool win = Vct(att, depth, limit, nullptr);
            b_.Remove();
            return win;
        }
        if (!SureNear(att, last))
            return false;
        // Every answer on the lines of the threat that ends it must still lose.
        std::vector<int> answers;
        for (int d = 0; d < 4; ++d)
            for (int k = -5; k <= 5; ++k) {
                const int q = last + k * b_.Direction(d);
                if (k == 0 || b_.Cell(q) != 0)
                    continue;
                b_.Place(q, def);
                const bool ends = !SureNear(att, last);
                b_.Remove();
                if (ends)
                    answers.push_back(q);
            }
        for (int q : answers) {
            b_.Place(q, def);
            const bool win = Vct(att, depth, limit, nullptr);
            b_.Remove();
            if (!win)
                return false;
        }
        // So must every four of the other side, answered by its block.
        if (counters < 3)
            for (int f : Threats(def, kMakesFour, 8)) {
                b_.Place(f, def);
                bool win = false;
                if (b_.Fives(def) < 2) {
                    const int block = b_.FindFive(def, f);
                    if (block >= 0) {
                        b_.Place(block, att);
                        win = Defend(att, last, depth, limit, counters + 1);
                        b_.Remove();
                    }
                }
                b_.Remove();
                if (!win)
                    return false;
            }
        return b_.Placed() <= limit;
    }

    // Whether `color` can make an open four or two fours on the lines through `p`.
    bool SureNear(int color, int p) const {
        for (int d = 0; d < 4; ++d)
            for (int k = -5; k <= 5; ++k) {
                const int q = p + k * b_.Direction(d);
                if (b_.Cell(q) == 0 && b_.ThreatOf(color, q) >= kMakesOpenFour)
                    return true;
            }
        return false;
    }

    // Whether `color`, to move, has a forced win within the budgets (continuous fours; with
    // `withThrees`, fours and threes).
    bool HasForcedWin(int color, long vcfBudget, long vctBudget, bool withThrees) {
        if (Vcf(color, 14, b_.Placed() + vcfBudget, nullptr))
            return true;
        return withThrees && Vct(color, 5, b_.Placed() + vctBudget, nullptr);
    }

    // Whether `color` has a point making a four and an open three at once.
    bool HasFourThree(int color) const {
        bool found = false;
        b_.ForEachNearPoint([&](int p) {
            if (found || b_.Cell(p) != 0 || b_.ThreatOf(color, p) != kMakesSure)
                return;
            const std::uint8_t* sh = b_.ShapesOf(color, p);
            bool four = false, three = false;
            for (int d = 0; d < 4; ++d) {
                four = four || sh[d] == kFour;
                three = three || sh[d] == kOpenThree;
            }
            found = four && three;
        });
        return found;
    }

    // ---- the look-ahead ----
    int Evaluate(int me) const {
        const int opp = 3 - me;
        long value = b_.Balance(me);
        const int mine = b_.MostThreat(me);
        const int theirs = b_.MostThreat(opp);
        if (b_.Fives(opp) == 0 && mine >= kMakesOpenFour)
            value += 30000;
        else if (b_.Fives(opp) == 0 && mine == kMakesSure && theirs < kMakesFour)
            value += 8000;
        else if (theirs >= kMakesSure)
            value -= 3000;
        return static_cast<int>(std::clamp<long>(value, -kWin / 2, kWin / 2));
    }

    int Search(int me, int depth, int alpha, int beta, int ply) {
        const int opp = 3 - me;
        if (b_.Fives(me) > 0)
            return kWin - ply;
        if (b_.Fives(opp) >= 2)
            return -(kWin - ply - 1);
        if (b_.Fives(opp) == 1) {
            const int block = b_.FindFive(opp);
            b_.Place(block, me);
            const int v = -Search(opp, ply < 30 ? depth : depth - 1, -beta, -alpha, ply + 1);
            b_.Remove();
            return v;
        }
        // An open four (or two fours, or a four and a three) against a side that has not
        // even a four to answer with wins.
        if (b_.MostThreat(opp) < kMakesFour) {
            const Threat mine = b_.MostThreat(me);
            if (mine >= kMakesOpenFour)
                return kWin - ply - 2;
            if (mine == kMakesSure && HasFourThree(me))
                return kWin - ply - 4;
        }
        if (depth <= 0)
            return Evaluate(me);
        if (b_.Placed() > limit_) {
            aborted_ = true;
            return Evaluate(me);
        }
        // Positions met before: their value when searched deep enough, else their best move
        // first. Win values are stored as distances from this position.
        const std::uint64_t key = b_.Hash(me);
        Entry& e = table_[key & (kTableSize - 1)];
        int first = -1;
        if (e.key == key) {
            first = e.move;
            if (e.depth >= depth) {
                const int v = FromTable(e.value, ply);
                if (e.bound == kExact || (e.bound == kLower && v >= beta) ||
                    (e.bound == kUpper && v <= alpha))
                    return v;
            }
        }
        std::vector<Scored> moves = Candidates(me, s_.width, 100, false, false, true);
        if (moves.empty())
            return 0;
        if (first >= 0 && b_.Cell(first) == 0) {
            const auto at = std::find_if(moves.begin(), moves.end(),
                                         [&](const Scored& m) { return m.p == first; });
            if (at != moves.end())
                std::rotate(moves.begin(), at, at + 1);
            else
                moves.insert(moves.begin(), {first, 0});
        }
        const int alphaIn = alpha;
        int best = -kWin - 1;
        int bestMove = -1;
        for (const Scored& m : moves) {
            b_.Place(m.p, me);
            const int v = -Search(opp, depth - 1, -beta, -alpha, ply + 1);
            b_.Remove();
            if (v > best) {
                best = v;
                bestMove = m.p;
            }
            if (v > alpha)
                alpha = v;
            if (alpha >= beta)
                break;
        }
        if (!aborted_) {
            e.key = key;
            e.value = ToTable(best, ply);
            e.depth = static_cast<std::int16_t>(depth);
            e.bound = best <= alphaIn ? kUpper : best >= beta ? kLower : kExact;
            e.move = bestMove;
        }
        return best;
    }

    static int ToTable(int v, int ply) {
        return v >= kWin / 2 ? v + ply : v <= -kWin / 2 ? v - ply : v;
    }
    static int FromTable(int v, int ply) {
        return v >= kWin / 2 ? v - ply : v <= -kWin / 2 ? v + ply : v;
    }

    // Iterative deepening over `roots`; the values of the deepest finished pass.
    std::vector<Scored> SearchRoots(int me, std::vector<int> roots) {
        limit_ = b_.Placed() + s_.nodes;
        table_.assign(kTableSize, Entry{});
        std::vector<Scored> done;
        for (int depth = 1; depth <= s_.depth; ++depth) {
            aborted_ = false;
            std::vector<Scored> pass;
            int alpha = -kWin - 1;
            const int margin = 1 + (s_.spread > 0 ? 2000 : 0);
            for (int p : roots) {
                b_.Place(p, me);
                const int v = -Search(3 - me, depth - 1, -kWin - 1, -(alpha - margin), 1);
                b_.Remove();
                pass.push_back({p, v});
                alpha = std::max(alpha, v);
                if (aborted_ && depth > 1)
                    break;
            }
            if (aborted_ && depth > 1)
                break;
            std::stable_sort(pass.begin(), pass.end(),
                             [](const Scored& a, const Scored& c) { return a.key > c.key; });
            done = pass;
            roots.clear();
            for (const Scored& s : pass)
                roots.push_back(s.p);
            if (!done.empty() && std::abs(done.front().key) >= kWin / 2)
                break;  // a forced result needs no deeper pass
            if (aborted_)
                break;
        }
        return done;
    }

private:
    enum Bound : std::uint8_t { kExact, kLower, kUpper };
    struct Entry {
        std::uint64_t key = 0;
        int value = 0;
        int move = -1;
        std::int16_t depth = -1;
        Bound bound = kExact;
    };
    static constexpr std::size_t kTableSize = 1u << 15;

    SearchBoard& b_;
    const GomokuStrength& s_;
    std::vector<Entry> table_;
    long limit_ = 0;
    bool aborted_ = false;
};

std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    Draws d{a ^ (b * 0xD6E8FEB86659FD93ull)};
    return d.Next();
}

}  // namespace

GomokuStrength GomokuStrength::Master() {
    // The same as the last row of the shipped opponent table.
    GomokuStrength s;
    s.depth = 9;
    s.width = 8;
    s.nodes = 60000;
    s.vcfNodes = 6000;
    s.vctNodes = 12000;
    s.spread = 3;
    return s;
}

GomokuStrength GomokuStrength::FromSkill(int skill) {
    skill = std::clamp(skill, 0, 99);
    GomokuStrength s;
    if (skill >= 90)
        return Master();
    if (skill < 40) {
        s.missFour = std::max(0, 300 - skill * 8);
        s.missThree = std::max(0, 700 - skill * 17);
        s.attack = 140;
        s.spread = std::max(50, 400 - skill * 9);
        return s;
    }
    s.depth = skill < 60 ? 2 : 3;
    s.width = 8;
    s.nodes = 1000 + (skill - 40) * 200;
    s.vcfNodes = skill >= 60 ? 2000 : 0;
    s.spread = 20;
    return s;
}

GomokuPlayer::GomokuPlayer(GomokuStrength strength, GomokuRule rule)
    : strength_(strength), rule_(rule) {
    strength_.width = std::max(1, strength_.width);
    if (strength_.attack <= 0)
        strength_.attack = 100;
    strength_.depth = std::clamp(strength_.depth, 0, 12);
    strength_.nodes = std::max(0, strength_.nodes);
    strength_.vcfNodes = std::max(0, strength_.vcfNodes);
    strength_.vctNodes = std::max(0, strength_.vctNodes);
}

std::optional<GomokuMove> GomokuPlayer::Choose(const GomokuMatrix& board, GoColor toMove,
                                               std::uint64_t seed) {
    stats_ = {};
    const int n = board.Width();
    std::optional<GomokuMove> firstFree;
    for (int y = 0; y < board.Height() && !firstFree; ++y)
        for (int x = 0; x < n && !firstFree; ++x)
            if (board.GetValue(x, y) == 0)
                firstFree = GomokuMove{x, y};
    if (!firstFree)
        return std::nullopt;
    if (n != board.Height() || n < 5 || n > kMaxBoard) {
        engine::Log::Warning("GomokuPlayer: a board of " + std::to_string(n) + " x " +
                             std::to_string(board.Height()) +
                             " points is not searched; the first free point is played");
        stats_.reason = "fallback";
        return firstFree;
    }

    SearchBoard b(n, rule_);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const int v = board.GetValue(x, y);
            if (v == 1 || v == 2)
                b.Place(b.Index(x, y), v);
        }
    const long start = b.Placed();
    Draws draws{Mix(seed, static_cast<std::uint64_t>(board.History().size()) + 1)};
    const int me = toMove == GoColor::BLACK ? 1 : 2;
    const int opp = 3 - me;
    Searcher search(b, strength_);
    auto answer = [&](int p, std::string_view why) {
        stats_.nodes = b.Placed() - start;
        stats_.reason = why;
        return GomokuMove{b.X(p), b.Y(p)};
    };

    if (b.Stones() == 0) {
        const int c = n / 2;
        const int dx = draws.Below(3) - 1;
        const int dy = draws.Below(3) - 1;
        return answer(b.Index(c + dx, c + dy), "opening");
    }
    if (b.Fives(me) > 0)
        return answer(b.FindFive(me), "five");
    const bool blindFive = b.Fives(opp) > 0 && draws.Chance(strength_.missFour);
    if (b.Fives(opp) > 0 && !blindFive)
        return answer(b.FindFive(opp), "block");

    const GomokuStrength& s = strength_;
    int win = -1;
    if (!blindFive && s.vcfNodes > 0 && search.Vcf(me, 14, b.Placed() + s.vcfNodes, &win))
        return answer(win, "vcf");
    if (!blindFive && s.vctNodes > 0 && search.Vct(me, 5, b.Placed() + s.vctNodes, &win))
        return answer(win, "vct");

    if (b.Stones() < kOpeningStones) {
        const std::vector<Scored> top = search.Candidates(me, 12);
        std::vector<int> sound;
        for (const Scored& c : top)
            if (c.key * 10 >= top.front().key * 6 && b.Near(c.p))
                sound.push_back(c.p);
        if (!sound.empty() && top.front().key < kShapeValue[kOpenThree])
            return answer(sound[static_cast<std::size_t>(draws.Below(static_cast<int>(sound.size())))],
                          "opening");
    }

    if (s.depth == 0 || blindFive) {
        const bool blindThree = draws.Chance(s.missThree);
        const std::vector<Scored> top = search.Candidates(me, 12, s.attack, blindThree, blindFive);
        if (top.empty())
            return answer(b.Index(firstFree->x, firstFree->y), "fallback");
        std::vector<int> pool;
        for (const Scored& c : top)
            if (static_cast<long>(c.key) * 1000 >= static_cast<long>(top.front().key) * (1000 - s.spread))
                pool.push_back(c.p);
        const int pick = pool[static_cast<std::size_t>(draws.Below(static_cast<int>(pool.size())))];
        return answer(pick, blindFive ? "miss" : "greedy");
    }

    // The root: the best points of the priority map and of the line shapes, and every own four.
    std::vector<int> roots;
    auto addRoot = [&](int p) {
        if (b.Cell(p) == 0 && std::find(roots.begin(), roots.end(), p) == roots.end())
            roots.push_back(p);
    };
    const std::vector<Scored> answers = search.Candidates(me, s.width, 100, false, false, true);
    for (const Scored& c : answers)
        addRoot(c.p);
    // When the opponent threatens, the answers alone; else the priority map's best points too.
    if (answers.size() == search.Candidates(me, s.width).size())
        for (const Matrix::Cell& c : board.FindPriority(toMove).TopMaxCells(s.width))
            if (c.value > 0)
                addRoot(b.Index(c.x, c.y));
    for (int p : search.Threats(me, kMakesFour, 8))
        addRoot(p);

    // Against a forced win of the opponent, only the answers that stop it.
    if (s.vctNodes > 0 && search.HasForcedWin(opp, s.vcfNodes, s.vctNodes / 2, true)) {
        std::vector<int> stops;
        const long each = std::max<long>(50, s.vctNodes / 8);
        std::vector<int> more = roots;
        for (const Scored& c : search.Candidates(me, 3 * s.width))
            if (std::find(more.begin(), more.end(), c.p) == more.end())
                more.push_back(c.p);
        // Checking every candidate is bounded too; past the bound the rest are kept.
        const long bound = b.Placed() + 2L * s.vctNodes;
        for (int p : more) {
            if (b.Placed() > bound) {
                stops.push_back(p);
                continue;
            }
            b.Place(p, me);
            const bool lost = b.Fives(me) == 0 && search.HasForcedWin(opp, each / 2, each, true);
            b.Remove();
            if (!lost)
                stops.push_back(p);
        }
        if (!stops.empty())
            roots = stops;
    }
    if (roots.empty())
        return answer(b.Index(firstFree->x, firstFree->y), "fallback");

    const std::vector<Scored> values = search.SearchRoots(me, roots);
    if (values.empty())
        return answer(roots.front(), "search");
    const int best = values.front().key;
    std::vector<int> pool;
    const long margin = std::abs(best) >= kWin / 2 ? 0 : std::max(0L, static_cast<long>(std::abs(best)) * s.spread / 1000);
    for (const Scored& v : values)
        if (v.key >= best - margin)
            pool.push_back(v.p);
    return answer(pool[static_cast<std::size_t>(draws.Below(static_cast<int>(pool.size())))], "search");
}

}  // namespace Tessaro
