#include "game/economy/LoseDialog.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "game/economy/AdDialog.h"
#include "game/economy/DialogButtons.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

namespace {

void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.get()) o->SetActive(on);
}

}  // namespace

void LoseDialog::SetDifficulty(int dif, int min, int max) {
    m_difficulty = dif;
    m_difficultyMin = min;
    m_difficultyMax = max;
}

void LoseDialog::OnEnable() {
    UIDialog::OnEnable();
    EventBus::WatchAdReward.AddListener(this, &LoseDialog::On_WatchAdReward);
    SetShown(m_boom, m_showBoom);
    SetShown(m_belt, !m_showBoom);
    if (AudioManager::NotNull()) AudioManager::Instance()->Sigh();
    if (m_nextCost > 0)
        if (engine::Text* t = m_coinNextCost.get()) t->SetText(std::to_string(m_nextCost));
    SetShown(m_btnWatchAd, m_allowRevive);
    SetShown(m_btnOkay, m_allowRevive);
    if (m_allowRevive) {
        SetShown(m_btnAdjust, false);
        SetShown(m_btnNext, false);
        SetShown(m_btnNextCost, false);
    } else {
        ShowSecondStep();
    }
    ArrangeButtons();
}

void LoseDialog::OnDisable() {
    UIDialog::OnDisable();
    EventBus::WatchAdReward.RemoveListener(this, &LoseDialog::On_WatchAdReward);
}

void LoseDialog::OnDestroy() { EventBus::WatchAdReward.RemoveListener(this, &LoseDialog::On_WatchAdReward); }

void LoseDialog::ShowSecondStep() {
    SetShown(m_btnAdjust, m_askDifficulty);
    SetShown(m_btnNext, m_nextCost <= 0);
    SetShown(m_btnNextCost, m_nextCost > 0);
}

void LoseDialog::ArrangeButtons() {
    DialogButtons::Arrange(
        {m_btnWatchAd.get(), m_btnOkay.get(), m_btnAdjust.get(), m_btnNext.get(), m_btnNextCost.get()});
}

void LoseDialog::On_ClickWatchAd() {
    UISound::Click();
    AdDialog::Open("revive", m_parentPage.get());
}

void LoseDialog::On_WatchAdReward(std::string item, int) {
    if (item != "revive") return;
    EventBus::Revive.Invoke();
}

void LoseDialog::On_ClickOkay() {
    UISound::Click();
    if (m_showBoom) {
        SetShown(m_boom, false);
        SetShown(m_belt, true);
    }
    SetShown(m_btnWatchAd, false);
    SetShown(m_btnOkay, false);
    if (engine::Text* t = m_text.get()) t->SetText("");
    ShowSecondStep();
    ArrangeButtons();
}

bool LoseDialog::Leaving() const {
    return IsInvoking(&LoseDialog::ChangeDifficulty) || IsInvoking(&LoseDialog::RetryLevel);
}

void LoseDialog::On_ClickEasier() {
    UISound::Click();
    if (Leaving()) return;  // a second tap must not raise the event twice
    m_difficulty = std::max(m_difficultyMin, m_difficulty - 2);
    Invoke(&LoseDialog::ChangeDifficulty, 0.1f);
}

void LoseDialog::On_ClickRetry() {
    UISound::Click();
    if (Leaving()) return;
    Invoke(&LoseDialog::RetryLevel, 0.1f);
}

void LoseDialog::On_ClickNextWithCost() {
    UISound::Click();
    if (Leaving()) return;
    if (AudioManager::NotNull()) AudioManager::Instance()->CollectCoin();
    Invoke(&LoseDialog::RetryLevel, 0.1f);
}

void LoseDialog::ChangeDifficulty() {
    EventBus::ChangeDifficulty.Invoke(m_difficulty);
    Close();
}

void LoseDialog::RetryLevel() {
    EventBus::NextGame.Invoke(m_area, m_level);
    Close();
}

void LoseDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<LoseDialog>("LoseDialog");
    RegisterDialogFields(reg);
    reg.Field("m_area", &LoseDialog::m_area)
        .Field("m_level", &LoseDialog::m_level)
        .Field("m_askDifficulty", &LoseDialog::m_askDifficulty)
        .Field("m_allowRevive", &LoseDialog::m_allowRevive)
        .Field("m_showBoom", &LoseDialog::m_showBoom)
        .Field("m_nextCost", &LoseDialog::m_nextCost)
        .Field("m_btnWatchAd", &LoseDialog::m_btnWatchAd)
        .Field("m_btnOkay", &LoseDialog::m_btnOkay)
        .Field("m_btnAdjust", &LoseDialog::m_btnAdjust)
        .Field("m_btnNext", &LoseDialog::m_btnNext)
        .Field("m_btnNextCost", &LoseDialog::m_btnNextCost)
        .Field("m_boom", &LoseDialog::m_boom)
        .Field("m_belt", &LoseDialog::m_belt)
        .Field("m_coinNextCost", &LoseDialog::m_coinNextCost)
        .Field("m_difficulty", &LoseDialog::m_difficulty)
        .Field("m_difficultyMin", &LoseDialog::m_difficultyMin)
        .Field("m_difficultyMax", &LoseDialog::m_difficultyMax)
        .Handler("On_ClickWatchAd", &LoseDialog::On_ClickWatchAd)
        .Handler("On_ClickOkay", &LoseDialog::On_ClickOkay)
        .Handler("On_ClickEasier", &LoseDialog::On_ClickEasier)
        .Handler("On_ClickRetry", &LoseDialog::On_ClickRetry)
        .Handler("On_ClickNextWithCost", &LoseDialog::On_ClickNextWithCost);
}

}  // namespace Tessaro
