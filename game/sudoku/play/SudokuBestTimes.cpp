/*
 * Keeps the fastest time per level in lists that grow only as far as the highest level recorded.
 * Load returns a separate copy of the record, Offer changes that copy in memory alone, and Save
 * has to follow for a new best to last.
 */
#include "game/sudoku/play/SudokuBestTimes.h"

#include <fmt/format.h>

#include "game/foundation/data/DataManager.h"

namespace Tessaro {
namespace {

// Far more levels than any catalogue holds: a larger index is refused, not stored.
constexpr int kMaxLevels = 10000;

}  // namespace

int SudokuBestTimes::Best(int area, int level) const {
    if (area < 0 || area >= kAreas || level < 0)
        return 0;
    const auto& list = seconds[static_cast<std::size_t>(area)];
    // A list may end before this level; that counts as having no time.
    const int t =
        static_cast<std::size_t>(level) < list.size() ? list[static_cast<std::size_t>(level)] : 0;
    return t > 0 ? t : 0;
}

bool SudokuBestTimes::Offer(int area, int level, int time) {
    if (area < 0 || area >= kAreas || level < 0 || level >= kMaxLevels || time <= 0)
        return false;
    const int best = Best(area, level);
    // An equal time is refused as well, so true means a strictly better time or a first one.
    if (best > 0 && best <= time)
        return false;
    auto& list = seconds[static_cast<std::size_t>(area)];
    // Levels skipped over get 0, no time: offering level 7 to a list of three makes it eight long.
    if (list.size() <= static_cast<std::size_t>(level))
        list.resize(static_cast<std::size_t>(level) + 1, 0);
    list[static_cast<std::size_t>(level)] = time;
    return true;
}

SudokuBestTimes SudokuBestTimes::Load() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return {};
    return data->LoadObject<SudokuBestTimes>(DataManager::kSudokuTimesFile)
        .value_or(SudokuBestTimes{});
}

void SudokuBestTimes::Save() const {
    if (DataManager* data = DataManager::Instance())
        data->SaveObject(*this, DataManager::kSudokuTimesFile);
}

std::string SudokuBestTimes::Format(int s) {
    if (s < 0)
        s = 0;
    // 3723 seconds give 3723 / 60 % 60 = 2 minutes, hence 1:02:03.
    if (s >= 3600)
        return fmt::format("{}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
    return fmt::format("{}:{:02}", s / 60, s % 60);
}

}  // namespace Tessaro
