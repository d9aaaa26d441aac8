/*
 * Connects the shell to the rest of the game in one static call: it stores the hooks for start-up
 * and for the consent report, then registers the components behind a run-once guard.
 */
#include "game/shell/Shell.h"

#include "game/economy/AdManager.h"
#include "game/economy/EconomyUI.h"
#include "game/foundation/settings/GlobalStatus.h"
#include "game/content/ui/ContentUI.h"
#include "game/shell/AnalyticsManager.h"
#include "game/shell/DebugPage.h"
#include "game/shell/DocumentDialog.h"
#include "game/shell/FeedbackDialog.h"
#include "game/shell/LanguageButton.h"
#include "game/shell/LanguageDialog.h"
#include "game/shell/SettingsDialog.h"
#include "game/shell/TipsDialog.h"
#include "game/shell/UIGDPRScp.h"
#include "game/shell/UINeedGDPRTipScp.h"
#include "game/shell/UIPrivacyPolicyScp.h"

namespace Tessaro {

void Shell::Install() {
    ContentUI::Install();
    EconomyUI::Install();
    GlobalStatus::s_onSetUp = &GlobalStatus::Init;
    // The flag is static, so the report can arrive before any consent page exists; until it does,
    // the flag is false and UIGDPRScp::Open(true) opens nothing.
    AdManager::SetShowGDPRTip = [](bool apply) { UIGDPRScp::IsShowGDPRTip = apply; };
    static bool done = false;
    // Only the registrations below are guarded; a repeated call runs the two installers again and
    // stores the same hooks.
    if (done)
        return;
    done = true;
    SettingsDialog::RegisterComponent();
    LanguageDialog::RegisterComponent();
    LanguageButton::RegisterComponent();
    FeedbackDialog::RegisterComponent();
    DocumentDialog::RegisterComponent();
    TipsDialog::RegisterComponent();
    DebugPage::RegisterComponent();
    UIPrivacyPolicyScp::RegisterComponent();
    UIGDPRScp::RegisterComponent();
    UINeedGDPRTipScp::RegisterComponent();
    AnalyticsManager::RegisterComponent();
}

}  // namespace Tessaro
