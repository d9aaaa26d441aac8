#pragma once
// The advertisement dialog: asks the advertisement manager for an advertisement, waits for the
// outcome and, when it counts as watched, broadcasts WatchAdReward(m_RewardItem, m_RewardCount)
// on the event bus and closes. Only the opener, which named the item, acts on it. Without an
// advertisement it says so and waits for its okay button. Made from "UI/AdDialog" with
// automatic destruction on; lives from its opening to its close.

#include <string>

#include "engine/core/Ref.h"
#include "game/foundation/core/EventArgs.h"
#include "game/foundation/core/Subscriptions.h"
#include "game/foundation/ui/UIDialog.h"

namespace Tessaro {

class AdDialog : public UIDialog {
public:
    static constexpr const char* kTemplate = "UI/AdDialog";
    // Seconds between the end of the advertisement and the dialog's close.
    static constexpr float kCloseDelay = 0.1f;

    std::string m_RewardItem;
    int m_RewardCount = 0;  // passed on unchanged; receivers ignore it
    // The last dialog made.
    static inline engine::Ref<AdDialog> Instance;

    // Makes a dialog from the template, names the reward item and pops it up over parent.
    // None while another advertisement dialog is open (one reward per advertisement) or when
    // the template cannot be made.
    static AdDialog* Open(const std::string& rewardItem, UIPage* parent);

    void On_ClickOkay();
    void On_AdWatched(int iEventID, const EventArgs* args);
    void On_AdClosed(int iEventID, const EventArgs* args);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void RegisterComponent();

private:
    void SetMessage(int key);
    // Closes the dialog kCloseDelay later (once, however many endings are reported).
    void CloseSoon();
    Subscriptions m_events;  // the listeners added while enabled
};

}  // namespace Tessaro
