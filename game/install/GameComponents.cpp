#include "game/install/GameComponents.h"

#include "game/economy/EconomyUI.h"
#include "game/economy/shop/ShopComponents.h"
#include "game/foundation/ui/FoundationUI.h"
#include "game/shell/mainpage/MainPageComponents.h"

namespace Tessaro {

void GameComponents::Install() {
    FoundationUI::Install();
    EconomyUI::Install();
    ShopComponents::Register();
    MainPageComponents::Register();
}

}  // namespace Tessaro
