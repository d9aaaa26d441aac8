#include "game/install/GameComponents.h"

#include "game/economy/EconomyUI.h"
#include "game/foundation/ui/FoundationUI.h"
#include "game/minesweeper/play/MinesweeperComponents.h"

namespace Tessaro {

void GameComponents::Install() {
    FoundationUI::Install();
    EconomyUI::Install();
    MinesweeperComponents::Register();
}

}  // namespace Tessaro
