#include "game/economy/WinDialog.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ParticleEffect.h"
#include "game/economy/AdDialog.h"
#include "game/economy/DialogButtons.h"
#include "game/economy/FlyReward.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.get()) o->SetActive(on);
}

}  // namespace

void WinDialog::SetDifficulty(int dif, int min, int max) {
    m_difficulty = dif;
    m_difficultyMin = min;
    m_difficultyMax = max;
}

void WinDialog::OnEnable() {
    UIDialog::OnEnable();
    EventBus::WatchAdReward.AddListener(this, &WinDialog::On_WatchAdReward);
    if (engine::SceneObject* fw = m_firework.get()) {
        fw->SetActive(true);
        for (auto* p : fw->GetComponentsInChildren<engine::ParticleEffect>()) p->Play();
    }
    if (AudioManager::NotNull()) AudioManager::Instance()->Victory();

    const bool reward = m_rewardCoins > 0;
    SetShown(m_rewards, reward);
    if (reward) {
        if (AnimatedNumber* n = m_coinText.get()) n->SetValue(0);
        Invoke(&WinDialog::AnimateReward, 0.1f);
    }
    if (engine::Text* t = m_coinNextCost.get()) t->SetText(std::to_string(m_nextCost));
    if (reward) {
        SetShown(m_btnWatchAd, true);
        SetShown(m_btnOkay, true);
        SetShown(m_btnAdjust, false);
        SetShown(m_btnNext, false);
        SetShown(m_btnNextCost, false);
    } else {
        SetShown(m_btnWatchAd, false);
        SetShown(m_btnOkay, false);
        ShowSecondStep();
    }
    ArrangeButtons();
}

void WinDialog::OnDisable() {
    UIDialog::OnDisable();
    EventBus::WatchAdReward.RemoveListener(this, &WinDialog::On_WatchAdReward);
}

void WinDialog::OnDestroy() { EventBus::WatchAdReward.RemoveListener(this, &WinDialog::On_WatchAdReward); }

void WinDialog::GrantCoins() {
    DataManager* data = DataManager::Instance();
    if (!data) return;
    PlayerProfile& profile = data->GetProfile();
    profile.coins += m_rewardCoins;
    data->SaveProfile(profile);
    EventBus::ProfileChange.Invoke();
}

void WinDialog::FlyCoins() {
    if (engine::SceneObject* r = m_rewards.get())
        if (FlyReward* fly = r->GetComponent<FlyReward>()) fly->Animate(m_rewardCoins, kFlySeconds);
}

void WinDialog::AnimateReward() {
    GrantCoins();
    FlyCoins();
    if (AnimatedNumber* n = m_coinText.get()) n->Animate(m_rewardCoins, kFlySeconds);
}

void WinDialog::AnimateDoubledReward() {
    GrantCoins();
    FlyCoins();
}

void WinDialog::CollectReward() { FlyCoins(); }

void WinDialog::ShowSecondStep() {
    SetShown(m_btnAdjust, m_askDifficulty);
    SetShown(m_btnNext, m_nextCost <= 0);
    SetShown(m_btnNextCost, m_nextCost > 0);
}

void WinDialog::ArrangeButtons() {
    DialogButtons::Arrange(
        {m_btnWatchAd.get(), m_btnOkay.get(), m_btnAdjust.get(), m_btnNext.get(), m_btnNextCost.get()});
}

void WinDialog::On_ClickWatchAd() {
    UISound::Click();
    AdDialog::Open("rewardx2", m_parentPage.get());
}

void WinDialog::On_WatchAdReward(std::string item, int) {
    if (item != "rewardx2") return;
    // Only the offer step doubles, and only once per show.
    engine::SceneObject* watch = m_btnWatchAd.get();
    if (!watch || !watch->activeSelf()) return;
    if (AnimatedNumber* n = m_coinText.get()) n->Animate(2 * m_rewardCoins, kFlySeconds);
    Invoke(&WinDialog::AnimateDoubledReward, 0.1f);
    SetShown(m_btnWatchAd, false);
    SetShown(m_btnOkay, false);
    if (engine::Text* t = m_text.get()) t->SetText("");
    ShowSecondStep();
    ArrangeButtons();
}

void WinDialog::On_ClickOkay() {
    UISound::Click();
    SetShown(m_btnWatchAd, false);
    SetShown(m_btnOkay, false);
    if (engine::Text* t = m_text.get()) t->SetText("");
    ShowSecondStep();
    ArrangeButtons();
}

bool WinDialog::Leaving() const {
    return IsInvoking(&WinDialog::ChangeDifficulty) || IsInvoking(&WinDialog::NextLevel);
}

void WinDialog::On_ClickHarder() {
    UISound::Click();
    if (Leaving()) return;  // a second tap must not raise the event twice
    m_difficulty = std::min(m_difficultyMax, m_difficulty + 2);
    Invoke(&WinDialog::ChangeDifficulty, 0.1f);
}

void WinDialog::On_ClickNextLevel() {
    UISound::Click();
    if (Leaving()) return;
    Invoke(&WinDialog::NextLevel, 0.1f);
}

void WinDialog::On_ClickNextWithCost() {
    UISound::Click();
    if (Leaving()) return;
    if (AudioManager::NotNull()) AudioManager::Instance()->CollectCoin();
    Invoke(&WinDialog::NextLevel, 0.1f);
}

void WinDialog::ChangeDifficulty() {
    EventBus::ChangeDifficulty.Invoke(m_difficulty);
    Close();
}

void WinDialog::NextLevel() {
    EventBus::NextGame.Invoke(m_area, m_level + 1);
    Close();
}

void WinDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<WinDialog>("WinDialog");
    RegisterDialogFields(reg);
    reg.Field("m_area", &WinDialog::m_area)
        .Field("m_level", &WinDialog::m_level)
        .Field("m_askDifficulty", &WinDialog::m_askDifficulty)
        .Field("m_nextCost", &WinDialog::m_nextCost)
        .Field("m_btnWatchAd", &WinDialog::m_btnWatchAd)
        .Field("m_btnOkay", &WinDialog::m_btnOkay)
        .Field("m_btnAdjust", &WinDialog::m_btnAdjust)
        .Field("m_btnNext", &WinDialog::m_btnNext)
        .Field("m_btnNextCost", &WinDialog::m_btnNextCost)
        .Field("m_coinNextCost", &WinDialog::m_coinNextCost)
        .Field("m_firework", &WinDialog::m_firework)
        .Field("m_rewards", &WinDialog::m_rewards)
        .Field("m_coinText", &WinDialog::m_coinText)
        .Field("m_rewardCoins", &WinDialog::m_rewardCoins)
        .Field("m_difficulty", &WinDialog::m_difficulty)
        .Field("m_difficultyMin", &WinDialog::m_difficultyMin)
        .Field("m_difficultyMax", &WinDialog::m_difficultyMax)
        .Handler("On_ClickWatchAd", &WinDialog::On_ClickWatchAd)
        .Handler("On_ClickOkay", &WinDialog::On_ClickOkay)
        .Handler("On_ClickHarder", &WinDialog::On_ClickHarder)
        .Handler("On_ClickNextLevel", &WinDialog::On_ClickNextLevel)
        .Handler("On_ClickNextWithCost", &WinDialog::On_ClickNextWithCost)
        .Handler("CollectReward", &WinDialog::CollectReward);
}

}  // namespace Tessaro
