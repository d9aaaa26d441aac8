/*
 * Passes start-up registration on to each part of the game in a fixed sequence: settings and
 * status components first, then the content, economy and shell interfaces, the shop, the main page
 * and the three games. It holds no state; a further component family takes effect by adding its
 * call here.
 */
#include "game/install/GameComponents.h"

#include "game/economy/EconomyUI.h"
#include "game/economy/shop/ShopComponents.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/foundation/settings/LocalSettings.h"
#include "game/content/ui/ContentUI.h"
#include "game/foundation/ui/FoundationUI.h"
#include "game/gomoku/play/GomokuComponents.h"
#include "game/minesweeper/play/MinesweeperComponents.h"
#include "game/shell/Shell.h"
#include "game/shell/mainpage/MainPageComponents.h"
#include "game/sudoku/play/SudokuComponents.h"

namespace Tessaro {

void GameComponents::Install() {
    LocalSettings::RegisterComponent();
    AudioManager::RegisterComponent();
    GlobalStatus::RegisterComponent();
    ContentUI::Install();
    EconomyUI::Install();
    Shell::Install();
    ShopComponents::Register();
    MainPageComponents::Register();
    MinesweeperComponents::Register();
    GomokuComponents::Register();
    SudokuComponents::Register();
}

}  // namespace Tessaro
