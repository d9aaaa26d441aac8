/*
 * Enters the six component types used on the Minesweeper screen in the template registry, one call
 * for each; it keeps no state, and a new component type needs its own call here.
 */
#include "game/minesweeper/play/MinesweeperComponents.h"

#include "game/board/ZoomDrag.h"
#include "game/minesweeper/play/MineCell.h"
#include "game/minesweeper/play/MineGrid.h"
#include "game/minesweeper/play/MineLogicHintView.h"
#include "game/minesweeper/play/MinePlayPage.h"
#include "game/minesweeper/play/NoGuessFirstDig.h"

namespace Tessaro {

void MinesweeperComponents::Register() {
    MineCell::RegisterComponent();
    ZoomDrag::RegisterComponent();
    MineGrid::RegisterComponent();
    MineLogicHintView::RegisterComponent();
    NoGuessFirstDig::RegisterComponent();
    MinePlayPage::RegisterComponent();
}

}  // namespace Tessaro
