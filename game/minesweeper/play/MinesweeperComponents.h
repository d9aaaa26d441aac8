#pragma once
// Registers the Minesweeper screen's component types with the template registry (once per
// process; calling again does nothing harmful).

namespace Tessaro {

struct MinesweeperComponents {
    static void Register();
};

}  // namespace Tessaro
