/*
 * Drives one advertisement from request to reward. Open makes the dialog and pops it up; OnEnable
 * subscribes to the advertisement events and asks AdManager to show whatever is ready. The watched
 * event broadcasts the reward, and either ending leads through CloseSoon to a delayed close.
 */
#include "game/economy/AdDialog.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/content/LocManager.h"
#include "game/economy/AdManager.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

AdDialog* AdDialog::Open(const std::string& rewardItem, UIPage* parent) {
    // Only a dialog still active in the scene blocks a new one; a hidden leftover in Instance does
    // not.
    if (AdDialog* open = Instance.get(); open && open->gameObject()->activeInHierarchy()) {
        engine::Log::Warning("AdDialog: one is already open; the request is ignored");
        return nullptr;
    }
    auto* dialog = UIPage::CreateFromPrefab<AdDialog>(kTemplate, true);
    if (!dialog)
        return nullptr;
    Instance = dialog;
    // Set before the popup, so the item is already named when an outcome arrives.
    dialog->m_RewardItem = rewardItem;
    dialog->Popup(parent);
    return dialog;
}

void AdDialog::Awake() {
    Instance = this;
}

void AdDialog::SetMessage(int key) {
    if (engine::Text* t = m_text.get())
        t->SetText(LocManager::T(key));
}

void AdDialog::OnEnable() {
    UIDialog::OnEnable();
    Instance = this;
    // The listeners go on before ShowAd, so an outcome reported during that call is not missed.
    m_events.AddGlobal(EVENT_GLOBAL_AD_WATCHED, this, &AdDialog::On_AdWatched);
    m_events.AddGlobal(EVENT_GLOBAL_AD_CLOSED, this, &AdDialog::On_AdClosed);
    AdManager* ads = AdManager::Instance();
    if (ads && ads->IsReady(AdManager::ANY)) {
        SetMessage(KEY_AD_SHOWING);
        ads->ShowAd(AdManager::ANY);
    } else {
        SetMessage(KEY_NOAD_NOW);
    }
}

void AdDialog::On_AdWatched(int, const EventArgs*) {
    SetMessage(KEY_AD_REWARDED);
    EventBus::WatchAdReward.Invoke(m_RewardItem, m_RewardCount);
    // Closed a moment later, as a dialog's close button does: the advertisement that ended it
    // (closed by the player, perhaps with the back key) is gone from the screen first.
    CloseSoon();
}

// Reached when the advertisement was closed too early to count as watched, so no reward is
// broadcast.
void AdDialog::On_AdClosed(int, const EventArgs*) {
    CloseSoon();
}

void AdDialog::CloseSoon() {
    // A reward and the closing of the same video can both be reported; a close already pending
    // keeps its time instead of being scheduled again.
    if (!IsInvoking(&AdDialog::CloseNow))
        Invoke(&AdDialog::CloseNow, kCloseDelay);
}

void AdDialog::On_ClickOkay() {
    UISound::Click();
    Close();
}

void AdDialog::OnDisable() {
    UIDialog::OnDisable();
    m_events.Clear();
}

void AdDialog::OnDestroy() {
    m_events.Clear();
}

void AdDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<AdDialog>("AdDialog");
    RegisterDialogFields(reg);
    reg.Field("m_RewardItem", &AdDialog::m_RewardItem)
        .Field("m_RewardCount", &AdDialog::m_RewardCount)
        .Handler("On_ClickOkay", &AdDialog::On_ClickOkay);
}

}  // namespace Tessaro
