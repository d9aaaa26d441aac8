/*
 * Hands registration over to the component classes themselves: Register calls one static
 * RegisterComponent after another, so each class keeps its registered name and fields next to its
 * own code and this list only names the classes.
 */
#include "game/sudoku/play/SudokuComponents.h"

#include "game/sudoku/play/LoopScroll.h"
#include "game/sudoku/play/SudokuCell.h"
#include "game/sudoku/play/SudokuFitWidth.h"
#include "game/sudoku/play/SudokuLevelCell.h"
#include "game/sudoku/play/SudokuLevelListBank.h"
#include "game/sudoku/play/SudokuLevelPage.h"
#include "game/sudoku/play/SudokuPage.h"

namespace Tessaro {

void SudokuComponents::Register() {
    SudokuCell::RegisterComponent();
    SudokuFitWidth::RegisterComponent();
    SudokuPage::RegisterComponent();
    LoopScrollSourceMulti::RegisterComponent();
    SudokuLevelListBank::RegisterComponent();
    SudokuLevelCell::RegisterComponent();
    SudokuLevelPage::RegisterComponent();
}

}  // namespace Tessaro
