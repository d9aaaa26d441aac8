/*
 * Runs the lose dialog's own part of a show: the boom or belt picture, a sigh, the retry price and
 * the choice of first buttons. Taps then go one of two ways. A watched advertisement comes back as
 * a "revive" reward and is passed on as the Revive event, while okay, easier and retry use the
 * steps of ResultDialog, which raise their event and close. The opener has to set the fields
 * before the dialog is enabled, because OnEnable reads them once.
 */
#include "game/economy/LoseDialog.h"

#include "engine/core/ComponentRegistry.h"
#include "game/economy/AdDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

void LoseDialog::OnEnable() {
    ResultDialog::OnEnable();
    SetShown(m_boom, m_showBoom);
    SetShown(m_belt, !m_showBoom);
    if (AudioManager::NotNull())
        AudioManager::Instance()->Sigh();
    // With no cost the with-cost button stays hidden, so its label is left as it was.
    if (m_nextCost > 0)
        if (engine::Text* t = m_coinNextCost.get())
            t->SetText(std::to_string(m_nextCost));
    ShowFirstButtons(m_allowRevive);
}

void LoseDialog::On_ClickWatchAd() {
    UISound::Click();
    AdDialog::Open("revive", m_parentPage.get());
}

// The count is ignored. Reward events are shared by name, so the item must match the string given
// to AdDialog::Open, and other rewards are passed over.
void LoseDialog::On_WatchAdReward(std::string item, int) {
    if (item != "revive")
        return;
    EventBus::Revive.Invoke();
}

void LoseDialog::On_ClickOkay() {
    UISound::Click();
    // Turning down the revival swaps boom for belt. Without boom, OnEnable has already shown the
    // belt.
    if (m_showBoom) {
        SetShown(m_boom, false);
        SetShown(m_belt, true);
    }
    LeaveOfferStep();
}

void LoseDialog::On_ClickEasier() {
    UISound::Click();
    // Easier is two steps down, stopped at the minimum: 10 becomes 8, and 1 becomes 0 when the
    // minimum is 0.
    AdjustDifficulty(-2);
}

void LoseDialog::On_ClickRetry() {
    UISound::Click();
    GoOn();
}

void LoseDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<LoseDialog>("LoseDialog");
    RegisterResultFields(reg);
    reg.Field("m_allowRevive", &LoseDialog::m_allowRevive)
        .Field("m_showBoom", &LoseDialog::m_showBoom)
        .Field("m_boom", &LoseDialog::m_boom)
        .Field("m_belt", &LoseDialog::m_belt)
        .Handler("On_ClickWatchAd", &LoseDialog::On_ClickWatchAd)
        .Handler("On_ClickOkay", &LoseDialog::On_ClickOkay)
        .Handler("On_ClickEasier", &LoseDialog::On_ClickEasier)
        .Handler("On_ClickRetry", &LoseDialog::On_ClickRetry);
}

}  // namespace Tessaro
