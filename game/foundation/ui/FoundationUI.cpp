/*
 * Installs the engine's interface toolkit, then registers the page framework and widget components
 * with the registry, the second part once per process.
 */
#include "game/foundation/ui/FoundationUI.h"

#include "engine/ui/UIModule.h"
#include "game/foundation/ui/AnimationBounce.h"
#include "game/foundation/ui/FloatText.h"
#include "game/foundation/ui/MessageBox.h"
#include "game/foundation/ui/SpriteManager.h"
#include "game/foundation/ui/UGUIAdapt.h"
#include "game/foundation/ui/UICanvasAutoFit.h"
#include "game/foundation/ui/UIFullScreen.h"
#include "game/foundation/ui/UIOnOff.h"
#include "game/foundation/ui/UIPageManager.h"
#include "game/foundation/ui/UISafeArea.h"
#include "game/foundation/ui/UISafeFit.h"

namespace Tessaro {

void FoundationUI::Install() {
    // Sits ahead of the guard, so every call reaches the toolkit's own Install, while the
    // registrations below run on the first call only.
    engine::UIModule::Install();
    static bool done = false;
    if (done)
        return;
    // Set before the registrations, so a call made from inside one of them returns at once instead
    // of registering twice.
    done = true;
    UIPage::RegisterComponent();
    UIDialog::RegisterComponent();
    MessageBox::RegisterComponent();
    UIPageManager::RegisterComponent();
    FloatText::RegisterComponent();
    SpriteManager::RegisterComponent();
    UIOnOff::RegisterComponent();
    AnimationBounce::RegisterComponent();
    UISafeArea::RegisterComponent();
    UISafeFit::RegisterComponent();
    UIFullScreen::RegisterComponent();
    UICanvasAutoFit::RegisterComponent();
    UGUIAdapt::RegisterComponent();
}

}  // namespace Tessaro
