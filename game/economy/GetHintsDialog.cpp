/*
 * Grants hints for gems or for a watched advertisement, in both cases by raising RewardItem and
 * then closing after 0.1 s. The gem path pays and saves within the click. The advertisement path
 * only opens the advertisement dialog and grants later, when WatchAdReward comes back with the
 * same item name.
 */
#include "game/economy/GetHintsDialog.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "game/content/LocManager.h"
#include "game/economy/AdDialog.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/data/DataManager.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

void GetHintsDialog::OnEnable() {
    UIDialog::OnEnable();
    m_events.Add(EventBus::WatchAdReward, this, &GetHintsDialog::On_WatchAdReward);
}

void GetHintsDialog::OnDisable() {
    UIDialog::OnDisable();
    // From here on a WatchAdReward is not heard, so one raised while the dialog is disabled grants
    // nothing through it.
    m_events.Clear();
}

void GetHintsDialog::OnDestroy() {
    m_events.Clear();
}

void GetHintsDialog::On_ClickGemBuy() {
    UISound::Click();
    if (IsInvoking(&GetHintsDialog::CloseNow))
        return;  // already bought; closing
    DataManager* data = DataManager::Instance();
    if (!data)
        return;
    PlayerProfile& profile = data->GetProfile();
    // Exactly 5 gems are enough and leave 0; with 4 the player is sent towards the shop and
    // nothing is deducted.
    if (profile.gems < kGemPrice) {
        const std::string title = LocManager::T(KEY_NO_GEM), text = LocManager::T(KEY_NO_GEM_EARN);
        MessageBox* box = MessageBox::Show(title, text, this);
        if (!box)
            return;
        // Set again once shown: the box's own keyed title label fills itself when it appears.
        box->SetText(title, text);
        // To the shop, whose free gifts hold gems for an advertisement.
        box->SetCallback(0, LocManager::T(KEY_GET_GEMS), [self = engine::Ref<GetHintsDialog>(this)] {
            // The dialog may be gone when the button is pressed, so the callback holds a Ref and
            // tests it rather than capturing this.
            if (GetHintsDialog* d = self.get())
                d->OpenShop();
        });
        return;
    }
    // The balance changes before ProfileChange is raised because listeners read the profile
    // themselves: with 12 gems the header counters must find 7.
    profile.gems -= kGemPrice;
    data->SaveProfile(profile);
    EventBus::ProfileChange.Invoke();
    EventBus::RewardItem.Invoke("hints", kHintsForGems);
    Invoke(&GetHintsDialog::CloseNow, 0.1f);
}

void GetHintsDialog::OpenShop() {
    if (UIPage* shop = UIPage::CreateFromPrefab("UI/ShopPage", true))
        shop->Show(this);
}

void GetHintsDialog::On_ClickWatchAd() {
    UISound::Click();
    // The item name must equal the one tested in On_WatchAdReward, or the reward is ignored.
    AdDialog::Open("hintsx3", this);
}

void GetHintsDialog::On_WatchAdReward(std::string item, int) {
    if (item != "hintsx3")
        return;  // other items belong to their own openers
    EventBus::RewardItem.Invoke("hints", kHintsForAd);
    // While this close is pending, On_ClickGemBuy returns early, so no gems are spent on a closing
    // dialog.
    Invoke(&GetHintsDialog::CloseNow, 0.1f);
}

void GetHintsDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<GetHintsDialog>("GetHintsDialog");
    RegisterDialogFields(reg);
    reg.Handler("On_ClickGemBuy", &GetHintsDialog::On_ClickGemBuy)
        .Handler("On_ClickWatchAd", &GetHintsDialog::On_ClickWatchAd);
}

}  // namespace Tessaro
