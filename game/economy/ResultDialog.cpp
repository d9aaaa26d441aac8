/*
 * Runs the button steps shared by the result dialogs and their delayed exit. ShowFirstButtons
 * picks the offer or the way on, and LeaveOfferStep leads from the first to the second.
 * AdjustDifficulty and GoOn then schedule a Raise method, which sends the event and closes. The
 * scheduled call itself is the mark that the dialog is leaving.
 */
#include "game/economy/ResultDialog.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/content/LocManager.h"
#include "game/economy/DialogButtons.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/settings/AudioManager.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

void ResultDialog::SetDifficulty(int dif, int min, int max) {
    m_difficulty = dif;
    m_difficultyMin = min;
    m_difficultyMax = max;
}

void ResultDialog::OnEnable() {
    UIDialog::OnEnable();
    m_events.Add(EventBus::WatchAdReward, this, &ResultDialog::On_WatchAdReward);
}

void ResultDialog::OnDisable() {
    UIDialog::OnDisable();
    m_events.Clear();
}

void ResultDialog::OnDestroy() {
    m_events.Clear();
}

void ResultDialog::ShowFirstButtons(bool offer) {
    if (offer) {
        ShowOfferStep();
    } else {
        // ShowWayOnButtons does not touch the offer buttons, so they are hidden here in case an
        // earlier show left them visible.
        SetShown(m_btnWatchAd, false);
        SetShown(m_btnOkay, false);
        ShowWayOnButtons();
    }
    ArrangeButtons();
}

void ResultDialog::SetShown(const engine::Ref<engine::SceneObject>& obj, bool on) {
    if (engine::SceneObject* o = obj.get())
        o->SetActive(on);
}

void ResultDialog::ShowOfferStep() {
    ShowDifficulty(false);
    SetShown(m_btnWatchAd, true);
    SetShown(m_btnOkay, true);
    SetShown(m_btnAdjust, false);
    SetShown(m_btnNext, false);
    SetShown(m_btnNextCost, false);
}

void ResultDialog::ShowDifficulty(bool on) {
    engine::Text* t = m_difficultyText.get();
    if (!t)
        return;
    t->gameObject()->SetActive(on);
    if (on) {
        std::string text = LocManager::T(KEY_DIFFICULTY_VALUE);
        // Only the first placeholder is replaced; a text without one is shown as it is.
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(m_difficulty));
        t->SetText(std::move(text));
    }
}

void ResultDialog::ShowWayOnButtons() {
    SetShown(m_btnAdjust, m_askDifficulty);
    ShowDifficulty(m_askDifficulty);
    // Exactly one of the two is shown: a cost of 0 or less gives the plain button.
    SetShown(m_btnNext, m_nextCost <= 0);
    SetShown(m_btnNextCost, m_nextCost > 0);
}

void ResultDialog::LeaveOfferStep() {
    SetShown(m_btnWatchAd, false);
    SetShown(m_btnOkay, false);
    if (engine::Text* t = m_text.get())
        t->SetText("");
    ShowWayOnButtons();
    ArrangeButtons();
}

void ResultDialog::ArrangeButtons() {
    // Positions depend on which buttons are visible, so this runs after each switch of step. Two
    // visible buttons stand at x -90 and 90, a single one at 0.
    DialogButtons::Arrange({m_btnWatchAd.get(), m_btnOkay.get(), m_btnAdjust.get(), m_btnNext.get(),
                            m_btnNextCost.get()});
}

bool ResultDialog::Leaving() const {
    // Both calls are checked, so a tap on one way-on button also blocks the other.
    return IsInvoking(&ResultDialog::RaiseChangeDifficulty) ||
           IsInvoking(&ResultDialog::RaiseNextGame);
}

void ResultDialog::AdjustDifficulty(int delta) {
    if (Leaving())
        return;
    // Only the bound in the direction of the move is applied: 95 plus 10 with a maximum of 100
    // gives 100, and 3 minus 10 with a minimum of 0 gives 0.
    m_difficulty = delta > 0 ? std::min(m_difficultyMax, m_difficulty + delta)
                             : std::max(m_difficultyMin, m_difficulty + delta);
    Invoke(&ResultDialog::RaiseChangeDifficulty, 0.1f);
}

void ResultDialog::GoOn() {
    if (Leaving())
        return;
    Invoke(&ResultDialog::RaiseNextGame, 0.1f);
}

void ResultDialog::On_ClickNextWithCost() {
    UISound::Click();
    // GoOn makes the same test, but without this one a second tap would play the coin sound again.
    if (Leaving())
        return;
    if (AudioManager::NotNull())
        AudioManager::Instance()->CollectCoin();
    GoOn();
}

void ResultDialog::RaiseChangeDifficulty() {
    EventBus::ChangeDifficulty.Invoke(m_difficulty);
    Close();
}

void ResultDialog::RaiseNextGame() {
    // The derived dialog chooses the level; LoseDialog returns m_level, which makes this a retry.
    EventBus::NextGame.Invoke(m_area, NextLevel());
    Close();
}

}  // namespace Tessaro
