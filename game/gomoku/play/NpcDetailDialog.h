#pragma once
#include <string>
// One computer opponent: portrait, name, description, grade stars, the unlock price (gems
// or coins) and the play price (coins). Unlocking pays once and stores the opponent's state
// in npcstatus.dat; a challenge pays the play price and starts the game (ChallengeNpc).
// Previous and next walk through every opponent, wrapping at both ends.

#include <array>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/data/NpcStatus.h"
#include "game/foundation/ui/UIDialog.h"
#include "proto/GomokuNpc.pb.h"

namespace Tessaro {

class AnimatedNumber;

class NpcDetailDialog : public UIDialog {
public:
    static constexpr float kChallengeDelay = 0.1f;
    static constexpr float kRefreshDelay = 1.0f;
    static constexpr float kFireworkSeconds = 3.0f;
    static constexpr int kStars = 5;

    engine::Ref<engine::Image> m_portrait;
    engine::Ref<AnimatedNumber> m_unlockPrice, m_playPrice;
    engine::Ref<engine::Image> m_unlockIcon;
    engine::Ref<engine::Image> m_star0, m_star1, m_star2, m_star3, m_star4;
    engine::Ref<engine::SceneObject> m_btnUnlock, m_btnChallenge, m_unlockRow;
    engine::Ref<engine::Text> m_balance;  // the player's coins and gems, beside the prices
    engine::Ref<engine::SceneObject> m_firework;  // optional

    std::shared_ptr<const GomokuNpcItem> m_npc;
    NpcStatus m_status;
    int m_id = 0;

    void SetNpcId(int id);
    void Display();
    // The index of the opponent `step` places away in table order, wrapping at both ends.
    static int WrapIndex(int index, int count, int step);

    void On_ClickPrev();
    void On_ClickNext();
    // "Coins n · Gems m" for the player's balance now.
    static std::string BalanceText();
    void ShowBalance();
    void On_ClickUnlock();
    void On_ClickChallenge();

    void OnEnable() override;
    static void RegisterComponent();

private:
    void Move(int step);
    void RaiseChallenge();
    void StopFirework();
    std::array<engine::Image*, kStars> Stars() const;
    int m_pendingChallenge = 0;  // the opponent a paid challenge is about to start
};

}  // namespace Tessaro
