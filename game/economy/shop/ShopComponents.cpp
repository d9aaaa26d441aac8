/*
 * Hands registration on to each shop class, which binds its own fields; a new shop component
 * belongs here too.
 */
#include "game/economy/shop/ShopComponents.h"

#include "game/economy/shop/ShopGroup.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/shop/ShopPage.h"

namespace Tessaro {

void ShopComponents::Register() {
    ShopPage::RegisterComponent();
    ShopGroup::RegisterComponent();
    ShopItem::RegisterComponent();
}

}  // namespace Tessaro
