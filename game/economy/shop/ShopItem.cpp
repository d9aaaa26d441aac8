/*
 * Shows one goods record and passes a tap on it to the shop page. SetGoodsItem only stores the
 * record and the page; nothing is drawn until RefreshDisplay, which the page calls for one item
 * per frame. The item never changes the profile: price checks and crediting are done by the page,
 * which gets this item along with its record so that it can animate the picture.
 */
#include "game/economy/shop/ShopItem.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "game/content/LocManager.h"
#include "game/economy/shop/ShopPage.h"
#include "game/foundation/ui/SpriteManager.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

void ShopItem::SetGoodsItem(std::shared_ptr<const ShopGoodsItem> item, ShopPage* page) {
    m_data = std::move(item);
    m_shopPage = page;
}

void ShopItem::RefreshDisplay() {
    const ShopGoodsItem* d = m_data.get();
    if (!d)
        return;
    SpriteManager* sprites = SpriteManager::Instance();
    if (engine::Image* img = m_image.get())
        img->sprite = sprites->GetSprite(d->msprite());
    if (engine::Text* t = m_name.get())
        t->SetText(LocManager::T(d->mlocname()));
    // Without a description text the amount is shown instead, so a record of 300 coins reads
    // "300".
    if (engine::Text* t = m_desc.get())
        t->SetText(d->mlocdesc() > 0 ? LocManager::T(d->mlocdesc()) : std::to_string(d->mcount()));
    // The promotion text id also serves as the switch: zero or below hides the badge.
    const bool promo = d->mpromotext() > 0;
    if (engine::SceneObject* badge = m_promoObj.get())
        badge->SetActive(promo);
    if (promo)
        if (engine::Text* t = m_promoText.get())
            t->SetText(LocManager::T(d->mpromotext()));

    // A price of 5 gems shows the gem icon and "5". An advertisement shows the word for free and
    // ignores the price number. For an unknown unit both stay empty, which clears what the item
    // showed before.
    const std::string& unit = d->mpriceunit();
    std::string icon, price;
    if (unit == "gem") {
        icon = "ui/gem";
        price = std::to_string(d->mprice());
    } else if (unit == "coin") {
        icon = "ui/coin";
        price = std::to_string(d->mprice());
    } else if (unit == "ad") {
        icon = "ui/video";
        price = LocManager::T(KEY_FREE);
    }
    if (engine::Image* img = m_priceImg.get())
        img->sprite = icon.empty() ? engine::Sprite{} : sprites->GetSprite(icon);
    if (engine::Text* t = m_imgPrice.get())
        t->SetText(price);
}

void ShopItem::On_ClickMe() {
    UISound::Click();
    // Does nothing when the page is gone. The record may be null here, as the page tests for that.
    if (ShopPage* page = m_shopPage.get())
        page->On_ClickItem(this, m_data);
}

void ShopItem::RegisterComponent() {
    engine::ComponentRegistry::Register<ShopItem>("ShopItem")
        .Field("m_image", &ShopItem::m_image)
        .Field("m_name", &ShopItem::m_name)
        .Field("m_desc", &ShopItem::m_desc)
        .Field("m_promoObj", &ShopItem::m_promoObj)
        .Field("m_promoText", &ShopItem::m_promoText)
        .Field("m_priceImg", &ShopItem::m_priceImg)
        .Field("m_imgPrice", &ShopItem::m_imgPrice)
        .Handler("On_ClickMe", &ShopItem::On_ClickMe);
}

}  // namespace Tessaro
