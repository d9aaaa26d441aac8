/*
 * Pays out a win and leads the player on to the next game. OnEnable starts the effects and
 * schedules the first grant, and OnDisable settles that grant if the dialog goes away first. A
 * doubling advertisement adds the same amount a second time rather than changing m_rewardCoins, so
 * that field stays the base reward throughout a show. The coins go into the saved profile through
 * GrantCoins, while the counting text and the flying coins are display only.
 */
#include "game/economy/WinDialog.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/ParticleEffect.h"
#include "game/economy/AdDialog.h"
#include "game/economy/FlyReward.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

void WinDialog::OnEnable() {
    ResultDialog::OnEnable();
    if (engine::SceneObject* fw = m_firework.get()) {
        fw->SetActive(true);
        for (auto* p : fw->GetComponentsInChildren<engine::ParticleEffect>())
            p->Play();
    }
    if (AudioManager::NotNull())
        AudioManager::Instance()->Victory();

    const bool reward = m_rewardCoins > 0;
    SetShown(m_rewards, reward);
    if (reward) {
        // The text starts from zero because AnimateReward counts it up to the reward.
        if (AnimatedNumber* n = m_coinText.get())
            n->SetValue(0);
        Invoke(&WinDialog::AnimateReward, 0.1f);
    }
    if (engine::Text* t = m_coinNextCost.get())
        t->SetText(std::to_string(m_nextCost));
    // Without a reward there is nothing to double, so the dialog goes straight to the way-on
    // buttons.
    ShowFirstButtons(reward);
}

// A pending AnimateReward means the first grant has not happened yet. It is cancelled before
// granting, otherwise the coins could be paid twice. The flight and counting are left out, since
// the dialog is going away.
void WinDialog::OnDisable() {
    if (IsInvoking(&WinDialog::AnimateReward)) {
        CancelInvoke(&WinDialog::AnimateReward);
        GrantCoins();
    }
    ResultDialog::OnDisable();
}

void WinDialog::GrantCoins() {
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    PlayerProfile& profile = data->GetProfile();
    profile.coins += m_rewardCoins;
    data->SaveProfile(profile);
    // Raised after the coins are added and saved, so listeners that read the profile find the new
    // total.
    EventBus::ProfileChange.Invoke();
}

void WinDialog::FlyCoins() {
    // The FlyReward has to sit on m_rewards itself, as its children are not searched. Without it
    // the coins are granted but do not fly.
    if (engine::SceneObject* r = m_rewards.get())
        if (FlyReward* fly = r->GetComponent<FlyReward>())
            fly->Animate(m_rewardCoins, kFlySeconds);
}

void WinDialog::AnimateReward() {
    GrantCoins();
    FlyCoins();
    if (AnimatedNumber* n = m_coinText.get())
        n->Animate(m_rewardCoins, kFlySeconds);
}

// Grants one more base reward, not two. With a reward of 50 a profile of 200 coins goes to 250 on
// show and to 300 here, while the text counts to 100.
void WinDialog::AnimateDoubledReward() {
    GrantCoins();
    FlyCoins();
}

void WinDialog::CollectReward() {
    FlyCoins();
}

void WinDialog::On_ClickWatchAd() {
    UISound::Click();
    AdDialog::Open("rewardx2", m_parentPage.get());
}

void WinDialog::On_WatchAdReward(std::string item, int) {
    if (item != "rewardx2")
        return;
    // Only the offer step doubles, and only once per show.
    engine::SceneObject* watch = m_btnWatchAd.get();
    if (!watch || !watch->activeSelf())
        return;
    if (AnimatedNumber* n = m_coinText.get())
        n->Animate(2 * m_rewardCoins, kFlySeconds);
    Invoke(&WinDialog::AnimateDoubledReward, 0.1f);
    // Hiding the watch button is what makes the test above reject a repeated reward event.
    LeaveOfferStep();
}

void WinDialog::On_ClickOkay() {
    UISound::Click();
    LeaveOfferStep();
}

void WinDialog::On_ClickHarder() {
    UISound::Click();
    AdjustDifficulty(+2);
}

void WinDialog::On_ClickNextLevel() {
    UISound::Click();
    GoOn();
}

void WinDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<WinDialog>("WinDialog");
    // Adds the shared fields and the with-cost handler; below come only this dialog's own.
    RegisterResultFields(reg);
    reg.Field("m_firework", &WinDialog::m_firework)
        .Field("m_rewards", &WinDialog::m_rewards)
        .Field("m_coinText", &WinDialog::m_coinText)
        .Field("m_rewardCoins", &WinDialog::m_rewardCoins)
        .Handler("On_ClickWatchAd", &WinDialog::On_ClickWatchAd)
        .Handler("On_ClickOkay", &WinDialog::On_ClickOkay)
        .Handler("On_ClickHarder", &WinDialog::On_ClickHarder)
        .Handler("On_ClickNextLevel", &WinDialog::On_ClickNextLevel)
        .Handler("CollectReward", &WinDialog::CollectReward);
}

}  // namespace Tessaro
