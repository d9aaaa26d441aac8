/*
 * Passes the flags to and from the advertisement manager and keeps no copy. Without a manager the
 * reads give false and the writes do nothing, so false means either a flag that is off or no
 * manager.
 */
#include "game/shell/PrivacyFlags.h"

#include "game/economy/AdManager.h"

namespace Tessaro {

bool PrivacyFlags::Consent() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->GetHasUserConsent();
}
bool PrivacyFlags::AgeRestricted() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->GetIsAgeRestrictedUser();
}
bool PrivacyFlags::DoNotSell() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->GetPersonalInformation();
}
// Three bools in a row: a swapped pair would still compile, so keep the order when calling.
void PrivacyFlags::SetAnswer(bool consent, bool ageRestricted, bool doNotSell) {
    if (AdManager* ads = AdManager::Instance())
        ads->SetPrivacyAnswer(consent, ageRestricted, doNotSell);
}
void PrivacyFlags::SetConsent(bool on) {
    if (AdManager* ads = AdManager::Instance())
        ads->SetHasUserConsent(on);
}
void PrivacyFlags::SetAgeRestricted(bool on) {
    if (AdManager* ads = AdManager::Instance())
        ads->SetIsAgeRestrictedUser(on);
}
void PrivacyFlags::SetDoNotSell(bool on) {
    if (AdManager* ads = AdManager::Instance())
        ads->SetPersonalInformation(on);
}

}  // namespace Tessaro
