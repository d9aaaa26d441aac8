/*
 * Plugs the localized parts into the foundation's interface through static hooks, which the
 * foundation can call without knowing about languages.
 */
#include "game/content/ui/ContentUI.h"

#include "game/content/LocManager.h"
#include "game/content/ui/SaveFailureNotice.h"
#include "game/content/ui/TextLanguage.h"
#include "game/content/ui/UILocText.h"
#include "game/foundation/ui/FoundationUI.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/UIPageManager.h"

namespace Tessaro {

void ContentUI::Install() {
    FoundationUI::Install();
    static bool done = false;
    if (done)
        return;
    done = true;
    UILocText::RegisterComponent();
    SaveFailureNotice::Install();
    UIPageManager::s_languageSync = &TextLanguage::Sync;
    // Looks the text up at each call, so the label follows a later language change.
    MessageBox::s_okLabel = [] { return LocManager::T(KEY_OK); };
}

}  // namespace Tessaro
