/*
 * Adds the grow and shrink animation to a page. Popup shows the page and scales its panel up,
 * while Dismiss scales it down and closes the page through a delayed CloseNow; without a panel
 * both still show and close.
 */
#include "game/foundation/ui/UIDialog.h"

#include "engine/core/Tweens.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

void UIDialog::Popup(UIPage* parent) {
    Show(parent);
    if (engine::SceneObject* panel = m_dialog.get()) {
        panel->SetActive(true);
        // Stops a tween left from an earlier Popup or Dismiss, which would keep changing the same
        // scale.
        engine::Tweens::Kill(panel);
        panel->transform().localScale = {0.2f, 0.2f, 0.2f};
        engine::Tweens::Scale(panel, 1.f, 0.2f).SetTarget(panel);
    }
}

void UIDialog::Dismiss() {
    if (engine::SceneObject* panel = m_dialog.get()) {
        engine::Tweens::Kill(panel);
        engine::Tweens::Scale(panel, 0.2f, 0.2f).SetTarget(panel);
    }
    // The delay equals the length of the shrinking, so the page is hidden when it ends.
    Invoke(&UIDialog::CloseNow, 0.2f);
}

void UIDialog::On_ClickX() {
    UISound::Click();
    Invoke(&UIDialog::CloseNow, 0.1f);
}

void UIDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<UIDialog>("UIDialog");
    RegisterDialogFields(reg);
}

}  // namespace Tessaro
