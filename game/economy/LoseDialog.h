#pragma once
// The lose dialog shared by the games. First step (when revival is allowed): revive by
// advertisement, or okay; then the way on: easier, retry, or retry with cost. Revival raises
// Revive and leaves the closing to the play page, which closes its dialogs once the game
// plays again. Kept by its page and reused.

#include <string>

#include "engine/core/Ref.h"
#include "game/economy/ResultDialog.h"

namespace Tessaro {

class LoseDialog : public ResultDialog {
public:
    static constexpr const char* kTemplate = "UI/LoseDialog";

    bool m_allowRevive = false;
    bool m_showBoom = false;
    engine::Ref<engine::SceneObject> m_boom, m_belt;  // exactly one is visible

    void On_ClickWatchAd();
    void On_ClickOkay();
    void On_ClickEasier();
    void On_ClickRetry();
    void On_WatchAdReward(std::string item, int count) override;

    void OnEnable() override;
    static void RegisterComponent();

protected:
    int NextLevel() const override { return m_level; }
};

}  // namespace Tessaro
