#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "proto/ShopGoods.pb.h"

namespace Tessaro {

class ShopPage;

// One goods record on the shop page: picture, name, description or count, an optional
// promotion badge and the price with its icon. Its button buys it through the page.
class ShopItem : public engine::Component {
public:
    engine::Ref<engine::Image> m_image;
    engine::Ref<engine::Text> m_name;
    engine::Ref<engine::Text> m_desc;
    engine::Ref<engine::SceneObject> m_promoObj;
    engine::Ref<engine::Text> m_promoText;
    engine::Ref<engine::Image> m_priceImg;
    engine::Ref<engine::Text> m_imgPrice;
    std::shared_ptr<const ShopGoodsItem> m_data;  // a row of the goods table (shared, read-only)
    engine::Ref<ShopPage> m_shopPage;

    void SetGoodsItem(std::shared_ptr<const ShopGoodsItem> item, ShopPage* page);
    void RefreshDisplay();
    // The item's button: click sound, then the page's On_ClickItem.
    void On_ClickMe();

    static void RegisterComponent();
};

}  // namespace Tessaro
