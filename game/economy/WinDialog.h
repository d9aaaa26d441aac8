#pragma once
// The win dialog shared by the three games. On show it plays the fireworks and a victory
// sound; with a reward R > 0 it grants R coins 0.1 s later (counting number, flying coins)
// and offers a doubling advertisement or okay; then the way on: harder, next level, or next
// level with cost. It talks to the games only through ChangeDifficulty, NextGame and
// ProfileChange, and hears WatchAdReward while visible. Kept by its page and reused: every
// show starts from the fields the opener set.

#include <string>

#include "engine/core/Ref.h"
#include "game/economy/AnimatedNumber.h"
#include "game/economy/ResultDialog.h"

namespace Tessaro {

class WinDialog : public ResultDialog {
public:
    static constexpr const char* kTemplate = "UI/WinDialog";
    static constexpr float kFlySeconds = 2.0f;

    engine::Ref<engine::SceneObject> m_firework;  // optional
    engine::Ref<engine::SceneObject> m_rewards;   // carries the coins' FlyReward
    engine::Ref<AnimatedNumber> m_coinText;
    int m_rewardCoins = 1;

    void SetRewards(int coins) { m_rewardCoins = coins; }

    void On_ClickWatchAd();
    void On_ClickOkay();
    void On_ClickHarder();
    void On_ClickNextLevel();
    void On_WatchAdReward(std::string item, int count) override;
    // Flies the coins once more, granting nothing.
    void CollectReward();

    void OnEnable() override;
    // A dialog closed before its reward was granted still grants it.
    void OnDisable() override;
    static void RegisterComponent();

protected:
    int NextLevel() const override { return m_level + 1; }

private:
    void AnimateReward();
    void AnimateDoubledReward();
    void GrantCoins();
    void FlyCoins();
};

}  // namespace Tessaro
