#include "game/install/GameComponents.h"

#include "game/economy/EconomyUI.h"
#include "game/foundation/ui/FoundationUI.h"

namespace Tessaro {

void GameComponents::Install() {
    FoundationUI::Install();
    EconomyUI::Install();
}

}  // namespace Tessaro
