#pragma once
// The lose dialog shared by the games. First step (when revival is allowed): revive by
// advertisement, or okay; then the way on: easier, retry, or retry with cost. Revival raises
// Revive and leaves the closing to the play page, which closes its dialogs once the game
// plays again. Kept by its page and reused.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

class LoseDialog : public UIDialog {
public:
    static constexpr const char* kTemplate = "UI/LoseDialog";

    int m_area = 0;
    int m_level = 0;
    bool m_askDifficulty = false;
    bool m_allowRevive = false;
    bool m_showBoom = false;
    int m_nextCost = 0;
    engine::Ref<engine::SceneObject> m_btnWatchAd, m_btnOkay, m_btnAdjust, m_btnNext, m_btnNextCost;
    engine::Ref<engine::SceneObject> m_boom, m_belt;
    engine::Ref<engine::Text> m_coinNextCost;
    int m_difficulty = 0, m_difficultyMin = 0, m_difficultyMax = 100;

    void SetDifficulty(int dif, int min, int max);

    void On_ClickWatchAd();
    void On_ClickOkay();
    void On_ClickEasier();
    void On_ClickRetry();
    void On_ClickNextWithCost();
    void On_WatchAdReward(std::string item, int count);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterComponent();

private:
    void ShowSecondStep();
    void ArrangeButtons();
    void ChangeDifficulty();
    void RetryLevel();
    bool Leaving() const;
};

}  // namespace Tessaro
