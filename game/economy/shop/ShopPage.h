#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/foundation/ui/UIPage.h"
#include "proto/ShopGoods.pb.h"

namespace Tessaro {

struct PlayerProfile;
class ShopGroup;
class ShopItem;

// The shop: the goods table in coloured groups, each item priced in gems, coins or one
// watched advertisement. A purchase credits the goods to the profile and flies the item's
// picture to the matching header counter. Rebuilt from the table each time it is shown.
class ShopPage : public UIPage {
public:
    static constexpr float kGroupSpacing = 24.f;
    // Distance between the centres of the header's counters.
    static constexpr float kWalletSpacing = 196.f;

    engine::Ref<engine::RectTransform> m_content;  // the scrolling container of the groups
    std::string m_groupPrefab = "UI/ShopGroup";
    std::string m_itemPrefab = "UI/ShopItem";
    std::vector<engine::Color> m_groupColors;
    engine::Ref<engine::SceneObject> m_gemsTransform;
    engine::Ref<engine::SceneObject> m_coinsTransform;
    engine::Ref<engine::SceneObject> m_energyTransform;
    std::vector<engine::Ref<ShopGroup>> m_groups;
    std::vector<engine::Ref<ShopItem>> m_items;
    // The goods last clicked (whose advertisement reward is awaited) and its item.
    std::shared_ptr<const ShopGoodsItem> m_currentGoods;
    engine::Ref<ShopItem> m_currentItem;

    void InitDisplay();
    // Refreshes every item again, one per frame.
    void RefreshDisplay();
    void On_ClickBack();
    void On_ClickItem(ShopItem* item, std::shared_ptr<const ShopGoodsItem> config);
    // Adds count to the profile's coins, energy or gems, with the purchase flight; any other
    // unit credits nothing. Whether something was credited.
    bool AddProfileAssets(PlayerProfile& profile, int count, const std::string& unit);
    void AnimateBuyOKay();
    void On_WatchAdReward(std::string item, int count);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterComponent();

private:
    // Credits the current goods, saves the profile and announces the change.
    void CreditCurrentGoods();
    // Tells the player gems are short and offers the gems an advertisement gives.
    void OfferGemGift();
    // Shows the header counters of what the goods deal in (energy only when some goods do)
    // and centres them.
    void ShowWalletCounters();
    // Stacks the groups from the top of the content and sets the content's height.
    void StackGroups();
    engine::Routine RefreshItems();
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
