// The shop page over the main page: groups of the goods table, their colours and heights,
// purchases with gems and coins, and goods paid by watching an advertisement.

#include <memory>

#include <gtest/gtest.h>

#include "engine/services/ads/AdNetwork.h"
#include "engine/services/ads/HouseAdOverlay.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/ui/SceneRenderer.h"
#include "game/content/LocManager.h"
#include "game/economy/AdDialog.h"
#include "game/economy/AdManager.h"
#include "game/economy/shop/ShopGroup.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/shop/ShopPage.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/ui/MessageBox.h"
#include "tests/scenes/mainpage/MainSceneFixture.h"

namespace mainpage_test {
namespace {

using Tessaro::ShopGoodsItem;
using Tessaro::ShopGroup;
using Tessaro::ShopItem;
using Tessaro::ShopPage;

// Replaces the goods table with a few rows per test, opens the shop from the main page and taps
// item cards, then compares the player's profile, the header counters and the pages on top with
// what the rows call for. A test hands its rows to UseGoods first; OpenShop loads the main page,
// puts the rows into the table and only then opens the shop, which builds its groups and items
// from them. Balances are set before the shop opens, so that its counters start from them. Taps
// and advertisements run on the simulated clock, so each check holds for the time advanced so far.
struct Goods {
    int id;
    // Rows next to each other with the same number share one group on the page; the same number
    // further down starts another group.
    int group;
    // The prefix "off_" makes InstallGoods write the row as switched off.
    const char* goodsId;
    // The buyer gets count of unit and pays price in priceUnit. With the price unit "ad" the goods
    // are paid by watching an advertisement, and the item shows "Free" instead of the price.
    int count;
    const char* unit;
    int price;
    const char* priceUnit;
};

class ShopTest : public MainSceneTest {
protected:
    void SetUp() override {
        MainSceneTest::SetUp();
        Tessaro::EventBus::ProfileChange.AddListener(&ShopTest::CountProfileChange);
        // The counter is static because the listener is a static function without a fixture
        // object; without this reset, a count would carry over into the next test run in the same
        // process.
        profileChanges = 0;
    }

    // The goods table the shop will show: these rows, in this order (put in place once the
    // start-up sequence has loaded the shipped table).
    void UseGoods(std::initializer_list<Goods> rows) { goods_.assign(rows.begin(), rows.end()); }
    void InstallGoods() {
        // A test that names no rows keeps the table as it stands, which is the shipped one unless
        // an earlier call has replaced it.
        if (goods_.empty())
            return;
        auto& table = Tessaro::NumericManager::Instance()->mShopGoodsDict;
        // Drops the shipped rows, so that the expected numbers of groups and items depend on the
        // test's rows alone.
        table = {};
        for (const auto& g : goods_) {
            auto row = std::make_shared<ShopGoodsItem>();
            row->set_mid(g.id);
            row->set_menable(std::string_view(g.goodsId).starts_with("off_") ? 0 : 1);
            row->set_mgroupid(g.group);
            // Every row gets the same title text here and the same name text below, whatever it
            // sells. That is why the tests expect "Coins" as the title of a gem group and "Pile of
            // Coins" as the name of energy goods.
            row->set_mgrouplocname(291);
            row->set_mgoodsid(g.goodsId);
            row->set_mlocname(295);
            row->set_msprite("shop/coins_1");
            row->set_mcount(g.count);
            row->set_munit(g.unit);
            row->set_mprice(g.price);
            row->set_mpriceunit(g.priceUnit);
            table.Set(g.id, row);
        }
    }
    // Returns the open shop with its items filled in. When the shop is not the top page, the
    // failure is recorded and the result is null, so callers assert on it before they use it.
    ShopPage* OpenShop() {
        LoadMain();
        InstallGoods();
        Click("Canvas/UIPages/MainPage/Safe/Bottom/Shop");
        // Twelve frames are enough for the tests' own tables, the longest of which has seven rows.
        // A longer table needs more frames here, or m_items is still incomplete when a test reads
        // it.
        for (int i = 0; i < 12; ++i)
            app.Frame();  // items fill in one per frame
        auto* shop = Top<ShopPage>();
        EXPECT_NE(shop, nullptr);
        return shop;
    }
    // Finds an item by goods id, since its place in m_items depends on which rows are switched
    // off. A missing item is recorded as a failure and gives null.
    static ShopItem* ItemOf(ShopPage* shop, const char* goodsId) {
        for (auto& item : shop->m_items)
            if (item->m_data->mgoodsid() == goodsId)
                return item.get();
        ADD_FAILURE() << "no item " << goodsId;
        return nullptr;
    }
    // The number shown by the header counter "Gems", "Coins" or "Energy".
    static std::string Counter(ShopPage* shop, const std::string& name) {
        engine::SceneObject* o = shop->gameObject()->FindChild("Safe/Wallet/" + name + "/Value");
        return o ? o->GetComponent<engine::Text>()->text() : "<none>";
    }
    static void CountProfileChange() { ++profileChanges; }
    static inline int profileChanges = 0;
    std::vector<Goods> goods_;
};

TEST_F(ShopTest, ConsecutiveRecordsOfOneGroupIdFormOneGroup) {
    // Group ids run 1, 1, 2, 1. The last row does not join the first group again, although the id
    // is the same, so three groups with 2, 1 and 1 items are expected.
    UseGoods({{1, 1, "coins_a", 1, "coin", 1, "gem"},
              {2, 1, "coins_b", 1, "coin", 1, "gem"},
              {3, 2, "energy_a", 1, "energy", 1, "coin"},
              {4, 1, "coins_c", 1, "coin", 1, "gem"}});
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_groups.size(), 3u);
    EXPECT_EQ(shop->m_groups[0]->m_groupId, 1);
    EXPECT_EQ(shop->m_groups[1]->m_groupId, 2);
    EXPECT_EQ(shop->m_groups[2]->m_groupId, 1);
    EXPECT_EQ(shop->m_groups[0]->m_grid->gameObject()->childCount(), 2);
    EXPECT_EQ(shop->m_groups[2]->m_grid->gameObject()->childCount(), 1);
    ASSERT_EQ(shop->m_items.size(), 4u);
    // Items are numbered across all groups in table order, so the fourth row is item 3 even though
    // it is the first of its group.
    EXPECT_EQ(shop->m_items[3]->m_data->mgoodsid(), "coins_c");
}

TEST_F(ShopTest, GoodsSwitchedOffInTheTableAreNotShown) {
    // The row switched off stands between two rows of group 1. If it were skipped only after the
    // grouping, the page would have groups 1, 2 and 1 instead of a single one.
    UseGoods({{1, 1, "coins_a", 1, "coin", 1, "gem"},
              {2, 2, "off_energy", 1, "energy", 1, "coin"},
              {3, 1, "coins_b", 1, "coin", 1, "gem"}});
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_items.size(), 2u);
    EXPECT_EQ(shop->m_groups.size(), 1u);  // the coins stay one group
    for (auto& item : shop->m_items)
        EXPECT_NE(item->m_data->munit(), "energy");
}

TEST_F(ShopTest, GroupColourComesFromTheFirstGoodsIdOrTheGroupsMadeSoFar) {
    UseGoods({{1, 1, "gems_small", 1, "gem", 1, "coin"},
              {2, 2, "coins_small", 1, "coin", 1, "gem"},
              {3, 3, "energy_small", 1, "energy", 1, "gem"},
              {4, 4, "hints", 1, "energy", 1, "gem"},
              {5, 5, "boost", 1, "energy", 1, "gem"}});
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    const auto& palette = shop->m_groupColors;
    ASSERT_EQ(palette.size(), 4u);
    ASSERT_EQ(shop->m_groups.size(), 5u);
    // Ids starting with gems and coins have fixed colours, 1 and 2. The others take the number of
    // groups before them: energy_small has two before it and gets 2, the same as coins, hints gets
    // 3, and boost has four, which wraps round the palette of four to 0.
    const size_t expected[] = {1, 2, 2, 3,
                               4 % 4};  // gems; coins; then the count of groups before it
    for (size_t g = 0; g < 5; ++g)
        EXPECT_EQ(shop->m_groups[g]->m_titleBg->color, palette[expected[g]]) << "group " << g;
    EXPECT_EQ(shop->m_groups[0]->m_text->text(), "Coins");  // text 291
}

TEST_F(ShopTest, GroupHeightIsTitlePlusTenPlusOneGridRowPerThreeItems) {
    // Four items need a second grid row for the last one, while three fill exactly one row; the
    // two groups cover both sides of that limit.
    UseGoods({{1, 1, "a", 1, "coin", 1, "gem"},
              {2, 1, "b", 1, "coin", 1, "gem"},
              {3, 1, "c", 1, "coin", 1, "gem"},
              {4, 1, "d", 1, "coin", 1, "gem"},
              {5, 2, "e", 1, "coin", 1, "gem"},
              {6, 2, "f", 1, "coin", 1, "gem"},
              {7, 2, "g", 1, "coin", 1, "gem"}});
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->m_groups.size(), 2u);
    ShopGroup* four = shop->m_groups[0].get();
    const float title = four->m_titleBg->rectTransform()->rect().height;
    const float cell = four->m_grid->cellSize.y;
    EXPECT_FLOAT_EQ(four->Height(), title + 10 + 2 * cell);
    EXPECT_FLOAT_EQ(shop->m_groups[1]->Height(), title + 10 + cell);
    // The second group stands below the first.
    EXPECT_LT(shop->m_groups[1]->gameObject()->transform().position().y,
              four->gameObject()->transform().position().y - four->Height() + 1);
}

TEST_F(ShopTest, ItemsShowTheirPriceIconAndText) {
    UseGoods({{1, 1, "coins_500", 500, "coin", 20, "gem"},
              {2, 1, "energy_9", 9, "energy", 40, "coin"},
              {3, 1, "free_energy", 30, "energy", 1, "ad"}});
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    struct Case {
        const char* goods;
        const char* icon;
        const char* price;
    } cases[] = {{"coins_500", "ui/gem", "20"},
                 {"energy_9", "ui/coin", "40"},
                 {"free_energy", "ui/video", "Free"}};
    for (const auto& c : cases) {
        ShopItem* item = ItemOf(shop, c.goods);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_priceImg->sprite.name, c.icon) << c.goods;
        EXPECT_EQ(item->m_imgPrice->text(), c.price) << c.goods;
        EXPECT_EQ(item->m_desc->text(), std::to_string(item->m_data->mcount()));
        EXPECT_FALSE(item->m_promoObj->activeSelf());
        EXPECT_EQ(item->m_name->text(), "Pile of Coins");
    }
}

TEST_F(ShopTest, BuyingWithEnoughGemsTakesThePriceAndCreditsTheCoinsWithAFlight) {
    UseGoods({{1, 1, "coins_500", 500, "coin", 20, "gem"}});
    // The balance equals the price, the smallest amount that must still be accepted: 20 - 20
    // leaves 0 gems, and 100 + 500 gives 600 coins.
    Profile().gems = 20;
    Profile().coins = 100;
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ShopItem* item = ItemOf(shop, "coins_500");
    EXPECT_EQ(Counter(shop, "Coins"), "100");
    EXPECT_EQ(Counter(shop, "Gems"), "20");
    Click(item->gameObject()->path() + "/Card");
    // The profile is already final after the frame of the tap, with one change event for both the
    // price and the goods. What follows on the screen is only animation.
    EXPECT_EQ(Profile().gems, 0);
    EXPECT_EQ(Profile().coins, 600);
    EXPECT_EQ(profileChanges, 1);
    engine::SceneObject* flight = shop->gameObject()->FindChild("BuyFlight");
    ASSERT_NE(flight, nullptr);
    const auto target = shop->m_coinsTransform->transform().position();
    // The flight is followed through its stages: at 0.3 s it is at three times its size, at 0.88 s
    // it is over the coin counter, and at 0.98 s it is gone.
    app.Advance(0.3f);
    EXPECT_NEAR(flight->transform().localScale.x, 3.f, 0.01f);
    app.Advance(0.58f);
    // The flight is looked up again before it is read through the old pointer, which is good only
    // as long as the object exists.
    ASSERT_NE(shop->gameObject()->FindChild("BuyFlight"), nullptr);
    EXPECT_NEAR(flight->transform().position().x, target.x, 2.f);
    EXPECT_NEAR(flight->transform().position().y, target.y, 2.f);
    app.Advance(0.1f);
    EXPECT_EQ(shop->gameObject()->FindChild("BuyFlight"), nullptr);
    // The gem counter has counted down over 1 s; the coin counter counts up over 2 s.
    EXPECT_EQ(Counter(shop, "Gems"), "0");
    EXPECT_NE(Counter(shop, "Coins"), "600");
    // Brings the time since the purchase to just over 2 s, the length of the coin count.
    app.Advance(1.1f);
    EXPECT_EQ(Counter(shop, "Coins"), "600");
    // The profile is written on the next frame.
    auto stored =
        Tessaro::DataManager::Instance()->LoadObject<Tessaro::PlayerProfile>("profile.dat");
    // Read back from the file, so this shows that the purchase was stored and not just held in
    // memory.
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->coins, 600);
}

TEST_F(ShopTest, BuyingWithTooFewGemsOrCoinsShowsTheMessageAndChangesNothing) {
    UseGoods({{1, 1, "coins_500", 500, "coin", 20, "gem"},
              {2, 1, "energy_50", 50, "energy", 200, "coin"}});
    // Both balances are one short of the price, 19 against 20 gems and 199 against 200 coins.
    Profile().gems = 19;
    Profile().coins = 199;
    // A copy of the whole profile, so the comparison at the end also catches a change to a field
    // the test does not name.
    const Tessaro::PlayerProfile before = Profile();
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    struct Case {
        const char* goods;
        Tessaro::enLanguage title, text;
    } cases[] = {{"coins_500", Tessaro::KEY_NO_GEM, Tessaro::KEY_NO_GEM_EARN},
                 {"energy_50", Tessaro::KEY_NO_COIN, Tessaro::KEY_NO_COIN_TIPS}};
    for (const auto& [goods, title, text] : cases) {
        Click(ItemOf(shop, goods)->gameObject()->path() + "/Card");
        auto* box = Top<Tessaro::MessageBox>();
        ASSERT_NE(box, nullptr) << goods;
        EXPECT_EQ(box->m_title->text(), Tessaro::LocManager::T(title));
        EXPECT_EQ(box->m_text->text(), Tessaro::LocManager::T(text));
        EXPECT_EQ(box->m_parentPage.get(), shop);
        // Closed so that Top in the next round finds the message for its own goods and not this
        // one.
        box->Close();
    }
    EXPECT_EQ(Profile(), before);
    EXPECT_EQ(profileChanges, 0);
    EXPECT_EQ(shop->gameObject()->FindChild("BuyFlight"), nullptr);
}

TEST_F(ShopTest, AdvertisementGoodsAreCreditedOnlyWhenTheAdvertisementCountsAsWatched) {
    UseGoods(
        {{1, 1, "free_energy", 30, "energy", 1, "ad"}, {2, 1, "free_coins", 100, "coin", 1, "ad"}});
    Profile().energy = 100;
    Profile().coins = 100;
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tessaro::AdManager::Instance()->EnableAd(true);
    app.Advance(2.0f);
    Click(ItemOf(shop, "free_energy")->gameObject()->path() + "/Card");
    Tessaro::AdDialog* ad = Tessaro::AdDialog::Instance.get();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->m_RewardItem, "free_energy");
    EXPECT_EQ(ad->m_parentPage.get(), shop);
    // The reward is due between the two checks: nothing is credited 5 s after the tap, and after
    // 16 s energy stands at 100 + 30.
    app.Advance(5.0f);
    EXPECT_EQ(Profile().energy, 100) << "not before the advertisement counts as watched";
    EXPECT_EQ(profileChanges, 0);
    app.Advance(11.0f);
    EXPECT_EQ(Profile().energy, 130);
    // free_coins is paid by advertisement too, but it was not tapped, so its 100 coins must not
    // arrive along with the energy.
    EXPECT_EQ(Profile().coins, 100);
    EXPECT_EQ(profileChanges, 1);
}

TEST_F(ShopTest, TheNoGemMessageLeadsToTheGemsAnAdvertisementGives) {
    // With 2 gems the goods for 20 are out of reach, and the row the message should lead to is in
    // another group.
    UseGoods({{1, 1, "coins_500", 500, "coin", 20, "gem"},
              {2, 3, "free_gems", 3, "gem", 1, "ad"}});
    Profile().gems = 2;
    // Remembered instead of set, because the test only needs to show that the refused purchase is
    // not made later on.
    const int coins = Profile().coins;
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tessaro::AdManager::Instance()->EnableAd(true);
    app.Advance(2.0f);
    Click(ItemOf(shop, "coins_500")->gameObject()->path() + "/Card");
    auto* box = Top<Tessaro::MessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Buttons[0]->text(), Tessaro::LocManager::T(Tessaro::KEY_GET_GEMS));
    // Btn0 is the button whose text was just checked as Buttons[0].
    Click(box->gameObject()->path() + "/Panel/Buttons/Btn0");
    app.Advance(0.5f);
    Tessaro::AdDialog* ad = Tessaro::AdDialog::Instance.get();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->m_RewardItem, "free_gems");
    app.Advance(16.0f);
    // 2 + 3 gems. That is still less than the 20 the coins cost, and the coins stay as they were.
    EXPECT_EQ(Profile().gems, 5);
    EXPECT_EQ(Profile().coins, coins);
}

TEST_F(ShopTest, RewardsForOtherItemsOrWithoutAnAdvertisementCreditNothing) {
    UseGoods(
        {{1, 1, "free_energy", 30, "energy", 1, "ad"}, {2, 1, "free_coins", 100, "coin", 1, "ad"}});
    Profile().energy = 100;
    Profile().coins = 100;
    // Set before advertisements are switched on, so that no request is filled and the tap on the
    // goods has no advertisement to show.
    engine::AdNetwork::Settings().fillRate = 0;
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tessaro::AdManager::Instance()->EnableAd(true);
    app.Advance(2.0f);
    Click(ItemOf(shop, "free_energy")->gameObject()->path() + "/Card");
    app.Advance(30.0f);
    EXPECT_EQ(Profile().energy, 100);
    // These goods are in this shop's table, but the player tapped free_energy, so a reward in
    // their name is not the shop's to credit.
    Tessaro::EventBus::WatchAdReward.Invoke("free_coins", 0);  // another opener's item
    Tessaro::EventBus::WatchAdReward.Invoke("hintsx3", 0);
    EXPECT_EQ(Profile().energy, 100);
    EXPECT_EQ(Profile().coins, 100);
    EXPECT_EQ(profileChanges, 0);
    // The same event with the tapped item's name does credit 30 energy. This shows that the two
    // events before were turned down for their names, and not because the shop had stopped
    // listening.
    Tessaro::EventBus::WatchAdReward.Invoke("free_energy", 0);
    EXPECT_EQ(Profile().energy, 130);
    // A closed shop hears no rewards.
    shop->Close();
    // No frame runs between the close and this event, so the shop must ignore it from the moment
    // it is closed.
    Tessaro::EventBus::WatchAdReward.Invoke("free_energy", 0);
    EXPECT_EQ(Profile().energy, 130);
}

// "Play" on a house advertisement opens its game once the advertisement closes; a second
// advertisement the player opened from the shop meanwhile keeps the screen until it closes,
// and every reward earned is credited once, also when its shop has gone with its screen.
TEST_F(ShopTest, AnAdvertisementsRewardIsCreditedOnceWhateverScreenShows) {
    UseGoods({{1, 1, "free_gems", 3, "gem", 1, "ad"}});
    Profile().gems = 2;
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tessaro::AdManager::Instance()->EnableAd(true);
    app.Advance(2.0f);
    // The overlay is searched for at each use, since the second advertisement may show another
    // object than the first.
    auto overlay = [] { return engine::FindObjectOfType<engine::HouseAdOverlay>(); };

    // the first advertisement: its play button, its reward, its close
    Click(ItemOf(shop, "free_gems")->gameObject()->path() + "/Card");
    ASSERT_TRUE(engine::AdNetwork::Showing());
    // Taken while the first advertisement is showing, because Showing() will answer for the second
    // one later; the name is needed again for the scene change and the last check.
    const std::string scene =
        Tessaro::AdManager::SceneOfCreative(engine::AdNetwork::Showing()->info.creativeId);
    ASSERT_FALSE(scene.empty());
    Click(overlay()->gameObject()->path() + "/Card/Play");
    app.Advance(16.0f);
    // 2 + 3 gems, credited before the overlay is closed. Pressing Play has not taken the player
    // away from the advertisement.
    EXPECT_EQ(Profile().gems, 5);
    Click(overlay()->gameObject()->path() + "/Close");
    // the second, opened before the advertised game does
    app.Advance(0.1f);
    Click(ItemOf(shop, "free_gems")->gameObject()->path() + "/Card");
    ASSERT_TRUE(engine::AdNetwork::Showing());
    app.Advance(1.0f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Main")
        << "no screen change under a running advertisement";

    // the screen changes under it all the same (any way at all): the reward still arrives
    // (a rewarded video when one is loaded, else an interstitial watched long enough)
    engine::SceneManager::LoadScene(scene);
    // The advertisement outlives the change of scene, while the shop goes with its screen; from
    // here on the shop pointer must not be used.
    app.Advance(21.0f);
    ASSERT_TRUE(engine::AdNetwork::Showing());
    Click(overlay()->gameObject()->path() + "/Close");
    app.Advance(1.0f);
    // The second reward makes 5 + 3. The 25 s that follow leave time for a second credit to show
    // up, which would give 11.
    EXPECT_EQ(Profile().gems, 8);
    app.Advance(25.0f);
    EXPECT_EQ(Profile().gems, 8) << "credited once";
    EXPECT_EQ(Tessaro::AdManager::RewardsEarned(), Tessaro::AdManager::RewardsCredited());
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), scene);
}

// The shop closes while its advertisement plays (its close was under way): the reward the
// advertisement grants is credited all the same, once.
TEST_F(ShopTest, AnAdvertisementsRewardIsCreditedWhenItsShopClosedWhileItPlayed) {
    UseGoods({{1, 1, "free_gems", 3, "gem", 1, "ad"}});
    Profile().gems = 2;
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tessaro::AdManager::Instance()->EnableAd(true);
    app.Advance(2.0f);
    Click(ItemOf(shop, "free_gems")->gameObject()->path() + "/Card");
    ASSERT_TRUE(engine::AdNetwork::Showing());
    const engine::Ref<ShopPage> kept(shop);  // a closed shop is destroyed
    shop->Close();
    app.Advance(1.0f);
    // Either outcome of the close will do: the shop is destroyed and the reference is empty, or it
    // still exists but no longer runs.
    ASSERT_FALSE(kept && kept->isActiveAndEnabled());
    app.Advance(16.0f);
    // Checked with the overlay still open: the reward belongs to the watching, not to closing the
    // advertisement.
    EXPECT_EQ(Profile().gems, 5);
    auto* overlay = engine::FindObjectOfType<engine::HouseAdOverlay>();
    ASSERT_TRUE(overlay);
    Click(overlay->gameObject()->path() + "/Close");
    app.Advance(25.0f);
    EXPECT_EQ(Profile().gems, 5) << "credited once";
}

// A house advertisement animates while its countdown runs, at its own frame rate (which it
// asks of the frame loop), and not at all once the reward is granted: the screen stops
// changing and the loop may rest.
TEST_F(ShopTest, AHouseAdvertisementAnimatesOnlyWhileItsCountdownRunsAtItsOwnRate) {
    UseGoods({{1, 1, "free_gems", 3, "gem", 1, "ad"}});
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Tessaro::AdManager::Instance()->EnableAd(true);
    app.Advance(2.0f);
    Click(ItemOf(shop, "free_gems")->gameObject()->path() + "/Card");
    ASSERT_TRUE(engine::AdNetwork::Showing());
    auto* overlay = engine::FindObjectOfType<engine::HouseAdOverlay>();
    ASSERT_TRUE(overlay);
    // Only whether a frame was drawn matters here, not how it looks, so a small picture is enough.
    auto renderer = engine::Renderer::CreateOffscreen(180, 320);
    ASSERT_TRUE(renderer);
    // Frames of the display's rate for two seconds: how many show something new.
    auto changedFrames = [&] {
        int changed = 0;
        // 120 frames of 1/60 s make two seconds, so an overlay that animates at its own rate
        // should change about 2 * rate of them.
        for (int i = 0; i < 120; ++i) {
            app.Frame(1.0f / 60);
            changed += engine::SceneRenderer::DrawIfChanged(*renderer) ? 1 : 0;
        }
        return changed;
    };
    app.Advance(1.0f);  // past the entrance
    const float rate = overlay->m_frameRate;
    ASSERT_GT(rate, 0.f);
    // The rate has to be below the 60 frames a second used for counting; otherwise the count could
    // not tell the overlay's own rate from that of the display.
    ASSERT_LT(rate, 60.f);
    EXPECT_DOUBLE_EQ(engine::Engine::FrameRateLimit(), rate);
    const int running = changedFrames();
    // With a rate of 30, for example, 58 to 62 changed frames pass; the two frames either way
    // allow for where the counting starts and ends.
    EXPECT_GE(running, static_cast<int>(2 * rate) - 2);
    EXPECT_LE(running, static_cast<int>(2 * rate) + 2);

    app.Advance(16.0f);  // the reward is granted; the countdown is over
    ASSERT_TRUE(engine::AdNetwork::Showing());
    ASSERT_TRUE(engine::AdNetwork::Showing()->rewardGranted);
    // The result is dropped on purpose. Without this call the label's last change would be counted
    // in the next one, which expects 0.
    changedFrames();  // the last change (the label saying so) is drawn
    EXPECT_EQ(changedFrames(), 0);
    EXPECT_EQ(engine::Engine::FrameRateLimit(), 0.0);
    Click(overlay->gameObject()->path() + "/Close");
    app.Advance(1.0f);
    EXPECT_EQ(engine::Engine::FrameRateLimit(), 0.0);
}

TEST_F(ShopTest, GemGoodsCreditTheGemsAndFlyToTheGemCounter) {
    // The other direction of trade: all 300 coins go, and 3 + 10 gives 13 gems.
    UseGoods({{1, 1, "gems_10", 10, "gem", 300, "coin"}});
    Profile().gems = 3;
    Profile().coins = 300;
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Click(ItemOf(shop, "gems_10")->gameObject()->path() + "/Card");
    EXPECT_EQ(Profile().coins, 0);
    EXPECT_EQ(Profile().gems, 13);
    EXPECT_EQ(profileChanges, 1);
    engine::SceneObject* flight = shop->gameObject()->FindChild("BuyFlight");
    ASSERT_NE(flight, nullptr);
    // The same moment as in the coin test, when the flight is over its counter but not yet
    // removed.
    app.Advance(0.88f);
    const auto target = shop->m_gemsTransform->transform().position();
    EXPECT_NEAR(flight->transform().position().x, target.x, 2.f);
}

TEST_F(ShopTest, GoodsOfAnUnknownUnitOrPriceUnitAreNeitherChargedNorCredited) {
    UseGoods(
        {{1, 1, "odd_price", 10, "coin", 5, "ruby"}, {2, 1, "odd_goods", 10, "ruby", 5, "coin"}});
    // 100 coins would easily pay the 5 for odd_goods, so the refusal comes from the unknown unit
    // and not from a lack of money.
    Profile().coins = 100;
    ShopPage* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    Click(ItemOf(shop, "odd_price")->gameObject()->path() + "/Card");
    Click(ItemOf(shop, "odd_goods")->gameObject()->path() + "/Card");
    EXPECT_EQ(Profile().coins, 100);
    EXPECT_EQ(profileChanges, 0);
    Tessaro::PlayerProfile p = Profile();
    // Asked directly, the method reports the unknown unit by returning false and leaves the
    // profile it was given unchanged.
    EXPECT_FALSE(shop->AddProfileAssets(p, 10, "ruby"));
    EXPECT_EQ(p, Profile());
}

// Energy is neither earned nor spent outside the shop: its header counter shows only while some
// goods on sale deal in it, and the counters shown stand centred in the header.
TEST_F(ShopTest, TheEnergyCounterShowsOnlyWhileGoodsDealInEnergy) {
    struct Case {
        const char* name;
        std::vector<Goods> goods;  // empty: the shipped table
        bool energyShown;
    };
    // The shipped table has to come first: an empty list leaves the table as it is, and the later
    // cases overwrite it. Goods switched off do not count as dealing in energy, whereas a price in
    // energy does, even when the goods are coins.
    const Case cases[] = {
        {"shipped table", {}, false},
        {"energy switched off",
         {{1, 1, "coins_a", 1, "coin", 1, "gem"}, {2, 2, "off_energy", 5, "energy", 1, "coin"}},
         false},
        {"energy on sale",
         {{1, 1, "coins_a", 1, "coin", 1, "gem"}, {2, 2, "energy_a", 5, "energy", 1, "coin"}},
         true},
        {"priced in energy", {{1, 1, "coins_a", 1, "coin", 3, "energy"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set directly, because UseGoods takes a braced list and not a vector. OpenShop then loads
        // the main page again for each case.
        goods_ = c.goods;
        ShopPage* shop = OpenShop();
        ASSERT_NE(shop, nullptr);
        engine::SceneObject* wallet = shop->gameObject()->FindChild("Safe/Wallet");
        ASSERT_NE(wallet, nullptr);
        std::vector<float> centres;
        for (const char* name : {"Gems", "Coins", "Energy"}) {
            engine::SceneObject* pill = wallet->FindChild(name);
            ASSERT_NE(pill, nullptr) << name;
            bool expected = std::string_view(name) != "Energy" || c.energyShown;
            EXPECT_EQ(pill->activeInHierarchy(), expected) << name;
            if (pill->activeInHierarchy())
                centres.push_back(
                    pill->GetComponent<engine::RectTransform>()->anchoredPosition().x);
        }
        ASSERT_FALSE(centres.empty());
        // Counters placed evenly about the middle have first and last positions that cancel out,
        // such as -90 and 90. A hidden energy counter that still took up room would shift the sum
        // away from 0.
        EXPECT_NEAR(centres.front() + centres.back(), 0.f, 0.5f) << "the counters are not centred";
        Tessaro::UIPage::CloseTopPage();
        // Lets the closing of the page run before the next case loads the main page again.
        app.Advance(0.7f);
    }
}

}  // namespace
}  // namespace mainpage_test
