/*
 * Builds the shop from the goods table when the page is enabled, then handles each purchase from
 * click to credit. A click on an item priced in gems or coins takes the price and credits the
 * goods at once; for an advertisement, the credit waits until the WatchAdReward event names the
 * same goods. Both ways meet in CreditCurrentGoods, which works on m_currentGoods, so that field
 * has to be set before either way starts. The same field and m_currentItem choose the picture that
 * flies and the counter it flies to.
 */
#include "game/economy/shop/ShopPage.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LocManager.h"
#include "game/content/NumericManager.h"
#include "game/economy/AdDialog.h"
#include "game/economy/shop/ShopGroup.h"
#include "game/economy/shop/ShopItem.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIDialog.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

namespace {

// Has to name the same units as the branches of AddProfileAssets. A unit accepted here but missing
// there would take the price and credit nothing.
bool Creditable(const std::string& unit) {
    return unit == "coin" || unit == "energy" || unit == "gem";
}

}  // namespace

void ShopPage::OnEnable() {
    UIPage::OnEnable();
    m_events.Add(EventBus::WatchAdReward, this, &ShopPage::On_WatchAdReward);
    InitDisplay();
}

void ShopPage::OnDisable() {
    // Each enable adds the listener again, and an event runs a listener once for every time it was
    // added. Without this removal, a page shown twice would credit one watched advertisement
    // twice.
    m_events.Clear();
    UIPage::OnDisable();
}

void ShopPage::OnDestroy() {
    m_events.Clear();
}

void ShopPage::InitDisplay() {
    m_groups.clear();
    m_items.clear();
    engine::SceneObject* content = m_content ? m_content->gameObject() : nullptr;
    if (!content) {
        engine::Log::Error("ShopPage: no content container");
        return;
    }
    for (const auto& child : content->children()) {
        child->SetActive(false);
        engine::Destroy(child.get());
    }

    ShopGroup* group = nullptr;
    for (const auto& [id, goods] : NumericManager::Instance()->GetShopGoodsConfig()) {
        if (goods->menable() <= 0)
            continue;  // switched off in the table
        // A new group starts whenever the group id differs from the previous enabled row's, so the
        // rows of a group must be adjacent in the table: ids 1, 1, 2 give two groups, but 1, 2, 1
        // would give three. The test relies on SetTitle storing the id in m_groupId.
        if (!group || goods->mgroupid() != group->m_groupId) {
            const std::string& gid = goods->mgoodsid();
            // The colour follows the id of the group's first enabled goods: one containing "gems"
            // takes colour 1, one containing "coins" colour 2, and others the number of groups
            // built so far.
            size_t index = gid.find("gems") != std::string::npos    ? 1
                           : gid.find("coins") != std::string::npos ? 2
                                                                    : m_groups.size();
            // The index wraps round the palette, so with three colours index 4 takes colour 1. The
            // test for an empty palette also keeps the modulo from dividing by zero.
            engine::Color colour = m_groupColors.empty()
                                       ? engine::Color::White()
                                       : m_groupColors[index % m_groupColors.size()];
            engine::SceneObject* copy = engine::Instantiate(m_groupPrefab, content);
            group = copy ? copy->GetComponent<ShopGroup>() : nullptr;
            if (!group) {
                engine::Log::Error(
                    fmt::format("ShopPage: '{}' makes no shop group", m_groupPrefab));
                if (copy)
                    engine::Destroy(copy);
                return;
            }
            copy->SetName(fmt::format("Group{}", m_groups.size()));
            group->SetTitle(goods->mgroupid(), LocManager::T(goods->mgrouplocname()), colour);
            m_groups.emplace_back(group);
            copy->SetActive(true);
        }
        engine::SceneObject* grid =
            group->m_grid ? group->m_grid->gameObject() : group->gameObject();
        engine::SceneObject* copy = engine::Instantiate(m_itemPrefab, grid);
        ShopItem* item = copy ? copy->GetComponent<ShopItem>() : nullptr;
        if (!item) {
            engine::Log::Error(fmt::format("ShopPage: '{}' makes no shop item", m_itemPrefab));
            if (copy)
                engine::Destroy(copy);
            // A failed item costs only its own place; the rest of the table is still built.
            continue;
        }
        copy->SetName(goods->mgoodsid());  // names each item's path after its goods
        item->SetGoodsItem(goods, this);
        m_items.emplace_back(item);
    }
    // Heights depend on the number of item rows, so they are fixed only after the last item is in,
    // and before StackGroups reads them.
    for (auto& g : m_groups)
        if (ShopGroup* sg = g.get())
            sg->FixHeight();
    StackGroups();
    ShowWalletCounters();
    RefreshDisplay();
}

void ShopPage::ShowWalletCounters() {
    // Energy is shown only while the table sells it or sells for it: nothing else in the game
    // gains or spends it, so a counter of it would be a number without a use.
    bool energyTraded = false;
    for (const auto& [id, goods] : NumericManager::Instance()->GetShopGoodsConfig())
        if (goods && goods->menable() > 0 &&
            (goods->munit() == "energy" || goods->mpriceunit() == "energy"))
            energyTraded = true;
    // The counters are the pills holding the fly targets (their icons); the shown ones stand
    // side by side around the middle, in template order.
    std::vector<engine::RectTransform*> shown;
    for (const auto& [target, show] :
         {std::pair{m_gemsTransform.get(), true}, std::pair{m_coinsTransform.get(), true},
          std::pair{m_energyTransform.get(), energyTraded}}) {
        engine::SceneObject* pill = target ? target->parent() : nullptr;
        if (!pill)
            continue;
        pill->SetActive(show);
        if (auto* rt = pill->GetComponent<engine::RectTransform>(); rt && show)
            shown.push_back(rt);
    }
    if (shown.empty())
        return;
    // Centres the row on x = 0. With a spacing of 196, three counters stand at -196, 0 and 196,
    // and two at -98 and 98.
    const float first = -kWalletSpacing * static_cast<float>(shown.size() - 1) * 0.5f;
    for (std::size_t i = 0; i < shown.size(); ++i)
        shown[i]->SetAnchoredPosition(
            {first + kWalletSpacing * static_cast<float>(i), shown[i]->anchoredPosition().y});
}

void ShopPage::StackGroups() {
    float y = 0;
    for (auto& g : m_groups) {
        ShopGroup* group = g.get();
        if (!group)
            continue;
        if (auto* rt = group->gameObject()->GetComponent<engine::RectTransform>()) {
            // y counts downwards from the top while anchored positions grow upwards, hence the
            // minus sign. Groups 300 and 200 high with a spacing of 24 go to 0 and -324, and y
            // ends at 548, which becomes the content height. Without groups the height is one
            // spacing, 24.
            rt->SetAnchoredPosition({rt->anchoredPosition().x, -y});
            y += group->Height() + kGroupSpacing;
        }
    }
    if (engine::RectTransform* content = m_content.get())
        content->SetSizeDelta(
            {content->sizeDelta().x, std::max(0.f, y - kGroupSpacing) + kGroupSpacing});
}

void ShopPage::RefreshDisplay() {
    // Ends a pass still under way, so that two passes never refresh the items side by side.
    StopAllRoutines();
    if (gameObject()->activeInHierarchy())
        StartRoutine(RefreshItems());
}

engine::Routine ShopPage::RefreshItems() {
    // The size and the reference are read again after each wait, because the list may be cleared
    // or an item destroyed between two frames.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (ShopItem* item = m_items[i].get())
            item->RefreshDisplay();
        co_await engine::NextFrame();
    }
}

void ShopPage::On_ClickBack() {
    UISound::Click();
    Close();
}

void ShopPage::On_ClickItem(ShopItem* item, std::shared_ptr<const ShopGoodsItem> config) {
    if (!config)
        return;
    m_currentGoods = config;
    m_currentItem = item;
    if (!Creditable(config->munit())) {
        // Taking the price for goods that cannot be credited would lose the player's assets.
        engine::Log::Warning(
            fmt::format("ShopPage: goods {} gives '{}', which the shop cannot credit",
                        config->mid(), config->munit()));
        return;
    }
    DataManager* data = DataManager::Instance();
    if (!data)
        return;  // the application is quitting
    PlayerProfile& profile = data->GetProfile();
    const std::string& unit = config->mpriceunit();
    if (unit == "gem") {
        // Owning exactly the price is enough: 30 gems buy goods for 30 and leave 0.
        if (profile.gems < config->mprice()) {
            OfferGemGift();
            return;
        }
        profile.gems -= config->mprice();
    } else if (unit == "coin") {
        if (profile.coins < config->mprice()) {
            MessageBox::Show(LocManager::T(KEY_NO_COIN), LocManager::T(KEY_NO_COIN_TIPS), this);
            return;
        }
        profile.coins -= config->mprice();
    } else if (unit == "ad") {
        // The grant comes with the reward (On_WatchAdReward).
        AdDialog::Open(config->mgoodsid(), this);
        return;
    } else {
        engine::Log::Warning(
            fmt::format("ShopPage: goods {} has an unknown price unit '{}'", config->mid(), unit));
        return;
    }
    // The price has so far been taken only in memory; this call adds the goods and saves, so both
    // reach storage in one save. With 100 gems, goods of 500 coins for 30 gems are saved as 70
    // gems and 500 more coins. It fetches the profile again, so GetProfile must return the same
    // object.
    CreditCurrentGoods();
}

void ShopPage::OfferGemGift() {
    const std::string title = LocManager::T(KEY_NO_GEM), text = LocManager::T(KEY_NO_GEM_EARN);
    MessageBox* box = MessageBox::Show(title, text, this);
    if (!box)
        return;
    // Set again once shown: the box's own keyed title label fills itself when it appears.
    box->SetText(title, text);
    // The gift of gems for an advertisement, when the table has one.
    std::shared_ptr<const ShopGoodsItem> gift;
    // The loop runs to the end, so the last matching row wins.
    for (const auto& [id, goods] : NumericManager::Instance()->GetShopGoodsConfig())
        if (goods && goods->munit() == "gem" && goods->mpriceunit() == "ad")
            gift = goods;
    if (!gift)
        return;
    // The callback runs after this method has returned, so it holds the page by reference and
    // checks it before use, and shares ownership of the gift row.
    box->SetCallback(0, LocManager::T(KEY_GET_GEMS),
                     [self = engine::Ref<ShopPage>(this), gift] {
                         if (ShopPage* shop = self.get()) {
                             // Set before the advertisement opens, because On_WatchAdReward
                             // compares the reward with it. If no item on the page shows the gift,
                             // m_currentItem stays null and the gems are credited without a
                             // flight.
                             shop->m_currentGoods = gift;
                             shop->m_currentItem = nullptr;
                             for (auto& i : shop->m_items)
                                 if (i && i->m_data == gift)
                                     shop->m_currentItem = i;
                             AdDialog::Open(gift->mgoodsid(), shop);
                         }
                     });
}

void ShopPage::On_WatchAdReward(std::string item, int) {
    // The event is broadcast to all its listeners, so rewards for other goods are passed over. The
    // event's count is not used; the amount comes from the goods row.
    if (!m_currentGoods || item != m_currentGoods->mgoodsid())
        return;
    CreditCurrentGoods();
}

void ShopPage::CreditCurrentGoods() {
    DataManager* data = DataManager::Instance();
    if (!data || !m_currentGoods)
        return;
    PlayerProfile& profile = data->GetProfile();
    AddProfileAssets(profile, m_currentGoods->mcount(), m_currentGoods->munit());
    // Saved before the event goes out, so listeners that react to the change find the new amounts
    // already stored.
    data->SaveProfile(profile);
    EventBus::ProfileChange.Invoke();
}

bool ShopPage::AddProfileAssets(PlayerProfile& profile, int count, const std::string& unit) {
    if (unit == "coin")
        profile.coins += count;
    else if (unit == "energy")
        profile.energy += count;
    else if (unit == "gem")
        profile.gems += count;
    else
        return false;
    // The flight takes its unit from m_currentGoods, not from the arguments, so callers must have
    // set that field to the goods being credited.
    AnimateBuyOKay();
    return true;
}

void ShopPage::AnimateBuyOKay() {
    // The sound comes before the checks below, so a purchase is heard even when there is no
    // picture or counter to animate.
    if (AudioManager* audio = AudioManager::Instance())
        audio->CollectCoin();
    if (!m_currentGoods)
        return;
    const std::string& unit = m_currentGoods->munit();
    engine::SceneObject* target = unit == "gem"      ? m_gemsTransform.get()
                                  : unit == "coin"   ? m_coinsTransform.get()
                                  : unit == "energy" ? m_energyTransform.get()
                                                     : nullptr;
    ShopItem* item = m_currentItem.get();
    engine::Image* picture = item ? item->m_image.get() : nullptr;
    if (!target || !picture)
        return;

    // The copy belongs to the page, not to the item's grid, so the grid does not arrange it as one
    // more item.
    engine::SceneObject* copy = engine::SceneObject::Create("BuyFlight", gameObject());
    auto* rt = copy->AddComponent<engine::RectTransform>();
    if (auto* from = picture->gameObject()->GetComponent<engine::RectTransform>())
        rt->SetSize({from->rect().width, from->rect().height});
    auto* image = copy->AddComponent<engine::Image>();
    image->sprite = picture->sprite;
    // The flying picture must not catch clicks meant for what lies beneath it.
    image->raycastTarget = false;
    copy->transform().SetPosition(picture->gameObject()->transform().position());

    // Read only after the copy has been placed on the picture; before that it would give the wrong
    // starting point.
    const engine::Vector3 start = copy->transform().position();
    const engine::Vector3 end = target->transform().position();
    const engine::Vector3 half = (start + end) * 0.5f;
    engine::Ref<engine::SceneObject> handle(copy);
    // The copy grows to 3 times its scale while moving halfway in 0.3 s, rests for 0.3 s, then
    // shrinks to 0.5 on its way to the counter in another 0.3 s. It is destroyed after 0.9 s in
    // all.
    engine::Tweens::MakeSequence()
        .Append(engine::Tweens::Scale(copy, 3.f, 0.3f))
        .Join(engine::Tweens::Move(copy, half, 0.3f))
        .AppendInterval(0.3f)
        .Append(engine::Tweens::Move(copy, end, 0.3f))
        .Join(engine::Tweens::Scale(copy, 0.5f, 0.3f))
        .AppendCallback([handle] {
            if (engine::SceneObject* obj = handle.get())
                engine::Destroy(obj);
        })
        .SetTarget(copy);
}

void ShopPage::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<ShopPage>("ShopPage");
    RegisterPageFields(reg);
    // Scenes and templates refer to these fields and the handler by their strings, so renaming one
    // here means changing them there too. The lists of groups and items and the current goods are
    // left out because they are filled at run time.
    reg.Field("m_content", &ShopPage::m_content)
        .Field("m_groupPrefab", &ShopPage::m_groupPrefab)
        .Field("m_itemPrefab", &ShopPage::m_itemPrefab)
        .Field("m_groupColors", &ShopPage::m_groupColors)
        .Field("m_gemsTransform", &ShopPage::m_gemsTransform)
        .Field("m_coinsTransform", &ShopPage::m_coinsTransform)
        .Field("m_energyTransform", &ShopPage::m_energyTransform)
        .Handler("On_ClickBack", &ShopPage::On_ClickBack);
}

}  // namespace Tessaro
