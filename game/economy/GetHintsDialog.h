#pragma once
// The dialog the Minesweeper page opens when the player asks for a hint with none left: 10
// hints for 5 gems, or 3 hints for an advertisement. Hints are granted by announcing
// RewardItem("hints", n); the open play page adds them. Made from "UI/GetHintsDialog" with
// automatic destruction off and kept by its page.

#include <string>

#include "game/foundation/core/Subscriptions.h"
#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

class GetHintsDialog : public UIDialog {
public:
    static constexpr int kGemPrice = 5;
    static constexpr int kHintsForGems = 10;
    static constexpr int kHintsForAd = 3;

    void On_ClickGemBuy();
    void On_ClickWatchAd();
    void On_WatchAdReward(std::string item, int count);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterComponent();

private:
    void OpenShop();
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
