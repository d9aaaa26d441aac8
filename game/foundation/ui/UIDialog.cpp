/*
 * Drives a dialog's panel through opening, refitting and closing. Popup and Dismiss run scale
 * tweens targeted at the panel, so each can kill the other's. A pending CloseNow marks the dialog
 * as closing and suspends refitting.
 */
#include "game/foundation/ui/UIDialog.h"

#include "engine/core/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/ui/UIFullScreen.h"
#include "game/foundation/ui/UISafeFit.h"
#include "game/foundation/ui/UISound.h"

namespace Tessaro {

void UIDialog::Popup(UIPage* parent) {
    Show(parent);
    // The dimming covers the whole window, also beside the page's column in a landscape one.
    if (engine::SceneObject* mask = m_mask.get(); mask && !mask->GetComponent<UIFullScreen>())
        mask->AddComponent<UIFullScreen>()->Apply();
    if (engine::SceneObject* panel = m_dialog.get()) {
        panel->SetActive(true);
        engine::Tweens::Kill(panel);
        const float full = FitPanel(true);
        // With a full size of 0.8 the panel starts at 0.16 and grows to 0.8.
        panel->transform().localScale = {0.2f * full, 0.2f * full, 0.2f * full};
        engine::Tweens::Scale(panel, full, 0.2f).SetTarget(panel);
    }
}

float UIDialog::FitPanel(bool keepScale) {
    engine::SceneObject* panel = m_dialog.get();
    auto* rt = panel ? panel->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt)
        return 1.f;
    // Captured once, before the first fit moves the panel; read later, an already shifted position
    // would pass for the designed one.
    if (!m_panelDesignKnown) {
        m_panelDesigned = rt->anchoredPosition();
        m_panelDesignKnown = true;
    }
    rt->EnsureLayout();
    return UISafeFit::Apply(*rt, m_panelDesigned, keepScale).scale;
}

float UIDialog::PanelScale() {
    return FitPanel(true);
}

void UIDialog::LateUpdate() {
    // a screen turned or resized while the dialog is open (not while it closes)
    if (IsInvoking(&UIDialog::CloseNow))
        return;
    if (engine::SceneObject* panel = m_dialog.get(); panel && panel->activeSelf())
        FitPanel(false);
}

void UIDialog::Dismiss() {
    if (engine::SceneObject* panel = m_dialog.get()) {
        engine::Tweens::Kill(panel);
        // Shrinks from the current scale, so a panel caught growing at 0.5 goes to 0.1.
        engine::Tweens::Scale(panel, 0.2f * panel->transform().localScale.x, 0.2f)
            .SetTarget(panel);
    }
    // The delay matches the tween's length, and the close follows even without a panel.
    Invoke(&UIDialog::CloseNow, 0.2f);
}

void UIDialog::On_ClickX() {
    UISound::Click();
    // Starts no shrink, unlike Dismiss.
    Invoke(&UIDialog::CloseNow, 0.1f);
}

void UIDialog::RegisterComponent() {
    auto reg = engine::ComponentRegistry::Register<UIDialog>("UIDialog");
    RegisterDialogFields(reg);
}

}  // namespace Tessaro
