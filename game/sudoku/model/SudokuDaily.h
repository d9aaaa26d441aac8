#pragma once
// The Sudoku puzzle of the day: one catalogue puzzle for each date, the same for every player.
// The grade follows the weekday (beginner on Monday up to expert on Sunday).

#include "game/grid/DayKey.h"

namespace Tessaro {

class SudokuDaily {
public:
    struct Pick {
        int catalogue = 0;  // catalogue index, 0 beginner ... 4 expert
        int level = 0;      // puzzle index in it, 0-based
        bool operator==(const Pick&) const = default;
    };
    // The catalogue of weekday 0 (Monday) ... 6 (Sunday), for `catalogues` catalogues.
    static int CatalogueOf(int weekday, int catalogues);
    // The day's puzzle among `catalogues` catalogues of `perCatalogue` puzzles each.
    static Pick Of(const DayKey& day, int catalogues, int perCatalogue);
};

}  // namespace Tessaro
