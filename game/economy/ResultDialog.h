#pragma once
// What the win and lose dialogs share: the level just played, the difficulty and its bounds,
// the cost of the next game and the five buttons in their fixed order (watch an
// advertisement, okay, adjust the difficulty, next or retry, next or retry with cost), with
// the two steps: the offer (watch and okay) and the way on (adjust, next, next with cost).
// A way-on button raises its event 0.1 s after the tap and closes the dialog; a second tap
// meanwhile does nothing, so the event comes once.

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/Text.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

class ResultDialog : public UIDialog {
public:
    int m_area = 0;
    int m_level = 0;
    bool m_askDifficulty = false;
    int m_nextCost = 0;  // above 0: the with-cost button replaces the plain one
    engine::Ref<engine::SceneObject> m_btnWatchAd, m_btnOkay, m_btnAdjust, m_btnNext, m_btnNextCost;
    engine::Ref<engine::Text> m_coinNextCost;
    // Optional: the difficulty, shown with the adjust button (harder, easier).
    engine::Ref<engine::Text> m_difficultyText;
    int m_difficulty = 0, m_difficultyMin = 0, m_difficultyMax = 100;

    void SetDifficulty(int dif, int min, int max);
    // Click sound and the collect-coin sound; then as the plain next or retry button.
    void On_ClickNextWithCost();
    // Heard while visible: the reward of an advertisement this dialog may have asked for.
    virtual void On_WatchAdReward(std::string item, int count) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    template <class T>
    static void RegisterResultFields(engine::ComponentRegistry::Registration<T>& reg) {
        RegisterDialogFields(reg);
        engine::InheritedField(reg, "m_area", &ResultDialog::m_area);
        engine::InheritedField(reg, "m_level", &ResultDialog::m_level);
        engine::InheritedField(reg, "m_askDifficulty", &ResultDialog::m_askDifficulty);
        engine::InheritedField(reg, "m_nextCost", &ResultDialog::m_nextCost);
        engine::InheritedField(reg, "m_btnWatchAd", &ResultDialog::m_btnWatchAd);
        engine::InheritedField(reg, "m_btnOkay", &ResultDialog::m_btnOkay);
        engine::InheritedField(reg, "m_btnAdjust", &ResultDialog::m_btnAdjust);
        engine::InheritedField(reg, "m_btnNext", &ResultDialog::m_btnNext);
        engine::InheritedField(reg, "m_btnNextCost", &ResultDialog::m_btnNextCost);
        engine::InheritedField(reg, "m_coinNextCost", &ResultDialog::m_coinNextCost);
        engine::InheritedField(reg, "m_difficultyText", &ResultDialog::m_difficultyText);
        engine::InheritedField(reg, "m_difficulty", &ResultDialog::m_difficulty);
        engine::InheritedField(reg, "m_difficultyMin", &ResultDialog::m_difficultyMin);
        engine::InheritedField(reg, "m_difficultyMax", &ResultDialog::m_difficultyMax);
        reg.Handler("On_ClickNextWithCost", static_cast<void (T::*)()>(&T::On_ClickNextWithCost));
    }

protected:
    // The level that the next or retry button starts: the next one or the same one.
    virtual int NextLevel() const = 0;

    static void SetShown(const engine::Ref<engine::SceneObject>& obj, bool on);
    // The buttons a show starts with: the offer, or straight the way on; then arranged.
    void ShowFirstButtons(bool offer);
    // Only the watch and okay buttons.
    void ShowOfferStep();
    // Hides the offer, clears the message and shows the way-on buttons.
    void LeaveOfferStep();
    // The way-on buttons: adjust if asked for, next or next with cost.
    void ShowWayOnButtons();
    void ArrangeButtons();
    // The difficulty label shown (with the current difficulty) or hidden.
    void ShowDifficulty(bool on);
    // Difficulty moved by delta within the bounds; ChangeDifficulty and close 0.1 s later.
    void AdjustDifficulty(int delta);
    // NextGame(m_area, NextLevel()) and close 0.1 s later.
    void GoOn();

private:
    bool Leaving() const;
    void RaiseChangeDifficulty();
    void RaiseNextGame();
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
