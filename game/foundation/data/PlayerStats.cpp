/*
 * Keeps running totals per game and lists of solved days, and derives averages, percentages and
 * streaks from them on demand. RecordGame lengthens the five per-game lists before writing, while
 * reads go through At, which gives 0 for a slot that doesn't exist. The day lists must stay
 * ascending and unique, because lookups use binary search and the best streak compares neighbours.
 * Normalize restores these rules and belongs between loading a record and querying it.
 */
#include "game/foundation/data/PlayerStats.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

namespace Tessaro {

namespace {

// Only lengthens: a list that is already long enough keeps its contents, and new slots start at 0.
void Grow(std::vector<std::int32_t>& list) {
    if (list.size() < PlayerStats::kGames)
        list.resize(PlayerStats::kGames, 0);
}

// The sum is formed in 64 bits, so it can't overflow before the cap: 2147483647 + 1 stays
// 2147483647. Only the upper end is capped, which is enough because the callers add amounts of 0
// or more.
std::int32_t AddCapped(std::int32_t a, std::int32_t b) {
    const std::int64_t s = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::min<std::int64_t>(s, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int32_t PlayerStats::At(const std::vector<std::int32_t>& list, int game) {
    return game >= 0 && static_cast<std::size_t>(game) < list.size() ? list[static_cast<std::size_t>(game)] : 0;
}

// Gives nullptr for a number that is no game. Days and Normalize loop over 0 to kGames - 1 and
// dereference the result untested, so a game added to the enum needs a case here.
std::vector<std::int32_t>* PlayerStats::ChallengesOf(int game) {
    switch (game) {
    case kMinesweeper: return &mineChallenges;
    case kSudoku: return &sudokuChallenges;
    case kGomoku: return &gomokuChallenges;
    default: return nullptr;
    }
}

const std::vector<std::int32_t>* PlayerStats::ChallengesOf(int game) const {
    // Shares the switch above; the non-const overload changes nothing itself, and the result is
    // const again for the caller.
    return const_cast<PlayerStats*>(this)->ChallengesOf(game);
}

void PlayerStats::RecordGame(int game, bool win, std::int32_t seconds) {
    if (game < 0 || game >= kGames)
        return;
    for (auto* list : {&played, &won, &timedWins, &totalSeconds, &bestSeconds})
        Grow(*list);
    const auto g = static_cast<std::size_t>(game);
    played[g] = AddCapped(played[g], 1);
    if (!win)
        return;
    won[g] = AddCapped(won[g], 1);
    // An untimed win counts in won but not in timedWins, so it doesn't pull the average down.
    // Counting in this order keeps timedWins <= won <= played.
    if (seconds < 0)
        return;
    seconds = std::min(seconds, kMaxSeconds);
    timedWins[g] = AddCapped(timedWins[g], 1);
    totalSeconds[g] = AddCapped(totalSeconds[g], seconds);
    // 0 stands for no best time, so a win in 0 seconds is stored as 1; otherwise the next, slower
    // win would replace it.
    if (bestSeconds[g] == 0 || seconds < bestSeconds[g])
        bestSeconds[g] = std::max<std::int32_t>(seconds, 1);
}

bool PlayerStats::RecordChallenge(int game, const DayKey& day) {
    auto* days = ChallengesOf(game);
    if (!days || !day.Valid())
        return false;
    const std::int32_t n = day.Number();
    // The first entry not below n is either the day itself or the place that keeps the list
    // ascending: 20240105 goes between 20240103 and 20240107.
    auto it = std::lower_bound(days->begin(), days->end(), n);
    if (it != days->end() && *it == n)
        return false;
    days->insert(it, n);
    return true;
}

bool PlayerStats::ChallengeSolved(int game, const DayKey& day) const {
    const auto* days = ChallengesOf(game);
    return days && std::binary_search(days->begin(), days->end(), day.Number());
}

bool PlayerStats::AnyChallengeSolved(const DayKey& day) const {
    for (int g = 0; g < kGames; ++g)
        if (ChallengeSolved(g, day))
            return true;
    return false;
}

int PlayerStats::ChallengesSolved(int game) const {
    const auto* days = ChallengesOf(game);
    return days ? static_cast<int>(days->size()) : 0;
}

std::vector<std::int32_t> PlayerStats::Days(int game) const {
    if (game >= 0) {
        const auto* days = ChallengesOf(game);
        return days ? *days : std::vector<std::int32_t>{};
    }
    std::vector<std::int32_t> all;
    for (int g = 0; g < kGames; ++g)
        all.insert(all.end(), ChallengesOf(g)->begin(), ChallengesOf(g)->end());
    // Three ascending lists joined end to end aren't ascending as a whole, and a day solved in two
    // games appears twice. Sorting comes first because unique only drops neighbours that are
    // equal.
    std::sort(all.begin(), all.end());
    all.erase(std::unique(all.begin(), all.end()), all.end());
    return all;
}

int PlayerStats::CurrentStreak(int game, const DayKey& today) const {
    const std::vector<std::int32_t> days = Days(game);
    auto solved = [&days](const DayKey& d) {
        return std::binary_search(days.begin(), days.end(), d.Number());
    };
    // With 1, 2 and 3 March solved, the streak is 3 on 3 March and still 3 on 4 March, counted
    // from the day before. On 5 March it is 0, since neither that day nor 4 March is solved.
    DayKey d = solved(today) ? today : today.AddDays(-1);
    int run = 0;
    while (solved(d)) {
        ++run;
        d = d.AddDays(-1);
    }
    return run;
}

int PlayerStats::BestStreak(int game) const {
    const std::vector<std::int32_t> days = Days(game);
    int best = 0, run = 0;
    std::int64_t previous = 0;
    for (std::int32_t n : days) {
        // Day numbers jump at month ends (20240131 to 20240201 is a step of 70), so neighbours are
        // compared as counts of days. The days 20240130, 20240131, 20240201 and 20240203 give runs
        // of 1, 2, 3 and 1, so the best is 3.
        const std::int64_t z = DayKey::FromNumber(n).DaysSinceEpoch();
        run = run > 0 && z == previous + 1 ? run + 1 : 1;
        best = std::max(best, run);
        previous = z;
    }
    return best;
}

// Level 2 on a 9 by 9 board gives "2:9x9". These strings are the keys of mineBestTimes, so another
// format would no longer find the times already stored.
std::string PlayerStats::MineTimeKey(int level, int width, int height) {
    return fmt::format("{}:{}x{}", level, width, height);
}

bool PlayerStats::RecordMineTime(const std::string& key, std::int32_t seconds) {
    if (seconds < 0)
        return false;
    // At least 1, because MineBestTime answers 0 for no time.
    seconds = std::clamp<std::int32_t>(seconds, 1, kMaxSeconds);
    auto it = mineBestTimes.find(key);
    // An equal time is no new best: against a stored 40, 40 is refused and 39 is kept. A stored
    // value of 0 or less counts as none and is replaced.
    if (it != mineBestTimes.end() && it->second > 0 && it->second <= seconds)
        return false;
    mineBestTimes[key] = seconds;
    return true;
}

std::int32_t PlayerStats::MineBestTime(const std::string& key) const {
    auto it = mineBestTimes.find(key);
    return it == mineBestTimes.end() ? 0 : it->second;
}

std::int32_t PlayerStats::AverageSeconds(int game) const {
    const std::int32_t n = At(timedWins, game);
    return n > 0 ? At(totalSeconds, game) / n : 0;
}

int PlayerStats::WinPercent(int game) const {
    const std::int32_t n = Played(game);
    // Multiplied in 64 bits, as 32 bits would overflow from 21474837 wins on. The division drops
    // the fraction: 2 wins in 3 games give 66.
    return n > 0 ? static_cast<int>(static_cast<std::int64_t>(Won(game)) * 100 / n) : 0;
}

std::string PlayerStats::Normalize() {
    std::vector<std::string> fixes;
    for (auto* list : {&played, &won, &timedWins, &totalSeconds, &bestSeconds}) {
        // Unlike Grow, this also cuts a list that is too long. It comes first because the loops
        // below index every list up to kGames.
        if (list->size() != kGames) {
            fixes.push_back("a per-game list of length " + std::to_string(list->size()));
            list->resize(kGames, 0);
        }
        for (auto& v : *list)
            if (v < 0) {
                fixes.push_back("a negative count");
                v = 0;
            }
    }
    // Wins are limited before timed wins, so each limit is already corrected when used: played 5,
    // won 8, timedWins 7 becomes 5, 5, 5.
    for (std::size_t g = 0; g < kGames; ++g) {
        if (won[g] > played[g]) {
            fixes.push_back("more wins than games");
            won[g] = played[g];
        }
        if (timedWins[g] > won[g]) {
            fixes.push_back("more timed wins than wins");
            timedWins[g] = won[g];
        }
        // Times without a timed win have no meaning. Neither this reset nor the limit on the best
        // time is mentioned in the returned text.
        if (timedWins[g] == 0)
            totalSeconds[g] = bestSeconds[g] = 0;
        bestSeconds[g] = std::min(bestSeconds[g], kMaxSeconds);
    }
    for (int g = 0; g < kGames; ++g) {
        auto* days = ChallengesOf(g);
        const std::size_t before = days->size();
        std::erase_if(*days, [](std::int32_t n) { return !DayKey::FromNumber(n).Valid(); });
        std::sort(days->begin(), days->end());
        days->erase(std::unique(days->begin(), days->end()), days->end());
        // Only the length is compared, so a list that was merely out of order is sorted without
        // being reported.
        if (days->size() != before)
            fixes.push_back("invalid or repeated challenge days");
    }
    for (auto it = mineBestTimes.begin(); it != mineBestTimes.end();) {
        // A key from MineTimeKey has at most 35 characters (three ints of up to 11 and two
        // separators), so the length test never drops one.
        if (it->second <= 0 || it->second > kMaxSeconds || it->first.size() > 64) {
            fixes.push_back("a best time out of range");
            it = mineBestTimes.erase(it);
        } else {
            ++it;
        }
    }
    std::string out;
    for (const auto& f : fixes)
        out += (out.empty() ? "" : ", ") + f;
    return out;
}

}  // namespace Tessaro
