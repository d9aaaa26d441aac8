#pragma once
// A screen with a header (coin and gem counters), a page standing in for a play page and the
// container Canvas/UIPages, over a private data folder; the economy's components, the content
// and the advertisement network are set up as the game sets them up.

#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/services/ads/AdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/LocManager.h"
#include "game/economy/AdManager.h"
#include "game/economy/EconomyUI.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/ui/UIPage.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_testing {

class EconomySceneFixture : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        Tessaro::EconomyUI::Install();
        Tessaro::LocManager::Instance()->Initlize();
        ASSERT_TRUE(app.LoadScene("EconomyScene"));
        app.Frame();
        page = engine::Find("Canvas/Page")->GetComponent<Tessaro::UIPage>();
        using Tessaro::EventBus;
        EventBus::ProfileChange.AddListener(
            EventBus::ePlain::ListenerType::Callable(this, &kKey, [this] { ++profileChanges; }));
        EventBus::Revive.AddListener(
            EventBus::ePlain::ListenerType::Callable(this, &kKey, [this] { ++revives; }));
        EventBus::RewardItem.AddListener(EventBus::eStringInt::ListenerType::Callable(
            this, &kKey, [this](std::string item, int n) {
                rewards.push_back(item + " " + std::to_string(n));
            }));
        EventBus::NextGame.AddListener(
            EventBus::eIntInt::ListenerType::Callable(this, &kKey, [this](int a, int l) {
                nextGames.push_back({a, l});
            }));
        EventBus::ChangeDifficulty.AddListener(EventBus::eInt::ListenerType::Callable(
            this, &kKey, [this](int d) { difficulties.push_back(d); }));
    }

    Tessaro::PlayerProfile& Profile() { return Tessaro::DataManager::Instance()->GetProfile(); }

    // Enables advertisements and lets the network initialise and load.
    void StartAds() {
        Tessaro::AdManager::Instance()->EnableAd(true);
        app.Advance(2.0f);
    }

    // Taps the button at `path` below `root` (what a completed touch does).
    static void Tap(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* obj = root->FindChild(path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(obj->activeInHierarchy()) << path << " is hidden";
        obj->GetComponent<engine::Button>()->Click();
    }
    static std::string LabelOf(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* obj = root->FindChild(path);
        if (!obj)
            return "<none>";
        auto* t = obj->GetComponent<engine::Text>();
        return t ? t->text() : "<no text>";
    }
    static bool Visible(engine::SceneObject* root, const std::string& path) {
        engine::SceneObject* obj = root->FindChild(path);
        return obj && obj->activeInHierarchy();
    }
    static std::string T(int key) { return Tessaro::LocManager::T(key); }

    static inline int kKey = 0;
    Tessaro::UIPage* page = nullptr;
    int profileChanges = 0;
    int revives = 0;
    std::vector<std::string> rewards;
    std::vector<std::pair<int, int>> nextGames;
    std::vector<int> difficulties;
};

}  // namespace economy_testing
