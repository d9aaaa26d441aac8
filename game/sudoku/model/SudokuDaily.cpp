/*
 * Picks the day's puzzle: the weekday fixes the catalogue, and a generator seeded from the date
 * draws the level.
 */
#include "game/sudoku/model/SudokuDaily.h"

#include <algorithm>
#include <array>

namespace Tessaro {

int SudokuDaily::CatalogueOf(int weekday, int catalogues) {
    // Of five grades: Mon 0, Tue 1, Wed 1, Thu 2, Fri 2, Sat 3, Sun 4.
    static constexpr std::array<int, 7> kGrade{0, 1, 1, 2, 2, 3, 4};
    if (catalogues <= 0)
        return 0;
    // Adding 7 keeps the index in 0..6 for negative weekdays too: -1 gives 6.
    const int g = kGrade[static_cast<std::size_t>(((weekday % 7) + 7) % 7)];
    // With three catalogues, Saturday's grade 3 gives 9 / 5 = 1.
    return std::min(g * catalogues / 5, catalogues - 1);
}

SudokuDaily::Pick SudokuDaily::Of(const DayKey& day, int catalogues, int perCatalogue) {
    DayRandom rng{day.Seed("sudoku")};
    Pick p;
    p.catalogue = CatalogueOf(day.Weekday(), catalogues);
    p.level = static_cast<int>(rng.Below(static_cast<std::uint64_t>(std::max(perCatalogue, 0))));
    return p;
}

}  // namespace Tessaro
