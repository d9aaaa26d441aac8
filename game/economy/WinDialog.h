#pragma once
// The win dialog shared by the three games. On show it plays the fireworks and a victory
// sound; with a reward R > 0 it grants R coins 0.1 s later (counting number, flying coins)
// and offers a doubling advertisement or okay; then the way on: harder, next level, or next
// level with cost. It talks to the games only through ChangeDifficulty, NextGame and
// ProfileChange, and hears WatchAdReward while visible. Kept by its page and reused: every
// show starts from the fields the opener set.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/economy/AnimatedNumber.h"
#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

class WinDialog : public UIDialog {
public:
    static constexpr const char* kTemplate = "UI/WinDialog";
    static constexpr float kFlySeconds = 2.0f;

    int m_area = 0;
    int m_level = 0;
    bool m_askDifficulty = false;
    int m_nextCost = 0;
    engine::Ref<engine::SceneObject> m_btnWatchAd, m_btnOkay, m_btnAdjust, m_btnNext, m_btnNextCost;
    engine::Ref<engine::Text> m_coinNextCost;
    engine::Ref<engine::SceneObject> m_firework;  // optional
    engine::Ref<engine::SceneObject> m_rewards;   // carries the coins' FlyReward
    engine::Ref<AnimatedNumber> m_coinText;
    int m_rewardCoins = 1;
    int m_difficulty = 0, m_difficultyMin = 0, m_difficultyMax = 100;

    void SetRewards(int coins) { m_rewardCoins = coins; }
    void SetDifficulty(int dif, int min, int max);

    void On_ClickWatchAd();
    void On_ClickOkay();
    void On_ClickHarder();
    void On_ClickNextLevel();
    void On_ClickNextWithCost();
    void On_WatchAdReward(std::string item, int count);
    // Flies the coins once more, granting nothing.
    void CollectReward();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterComponent();

private:
    void AnimateReward();
    void AnimateDoubledReward();
    void GrantCoins();
    void FlyCoins();
    void ShowSecondStep();
    void ArrangeButtons();
    void ChangeDifficulty();
    void NextLevel();
    bool Leaving() const;
};

}  // namespace Tessaro
