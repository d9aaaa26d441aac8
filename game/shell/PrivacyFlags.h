#pragma once
// The three privacy flags as the advertisement network keeps them, read and written through
// the advertisement manager: has-user-consent, is-age-restricted-user and do-not-sell.

namespace Tessaro {

struct PrivacyFlags {
    static bool Consent();
    static bool AgeRestricted();
    static bool DoNotSell();
    static void SetConsent(bool on);
    static void SetAgeRestricted(bool on);
    static void SetDoNotSell(bool on);
    // All three as the player's answer: written now, or when the network has started if it
    // has not yet (single writes before that are lost).
    static void SetAnswer(bool consent, bool ageRestricted, bool doNotSell);
    static bool AllAccepted() { return Consent() && AgeRestricted() && DoNotSell(); }
};

}  // namespace Tessaro
