#pragma once

#include "engine/core/Vector2.h"
#include "game/foundation/ui/UIPage.h"

namespace Tessaro {

// A page that pops up: its panel m_dialog grows from 0.2 to full size over 0.2 s over the
// dimming layer m_mask, and shrinks back before it closes. The panel stays between the
// screen's safe-area insets: moved out from under a notch or home bar, and scaled down where
// it is taller than the safe area ("full size" is then that scale; UISafeFit).
class UIDialog : public UIPage {
public:
    engine::Ref<engine::SceneObject> m_mask;
    engine::Ref<engine::SceneObject> m_dialog;

    void Popup(UIPage* parent = nullptr);
    void Dismiss();
    // The close button: click sound, Close() 0.1 s later.
    void On_ClickX();
    // The panel's full size on this screen (1 where it fits the safe area as designed).
    float PanelScale();

    void LateUpdate() override;

    static void RegisterComponent();
    template <class T>
    static void RegisterDialogFields(engine::ComponentRegistry::Registration<T>& reg) {
        RegisterPageFields(reg);
        engine::InheritedField(reg, "m_mask", &UIDialog::m_mask);
        engine::InheritedField(reg, "m_dialog", &UIDialog::m_dialog);
        reg.Handler("On_ClickX", static_cast<void (T::*)()>(&T::On_ClickX))
            .Handler("Dismiss", static_cast<void (T::*)()>(&T::Dismiss));
    }

private:
    // Moves the panel into the safe area and answers its full size there.
    float FitPanel(bool keepScale);
    engine::Vector2 m_panelDesigned;  // the panel's anchored position in the template
    bool m_panelDesignKnown = false;
};

}  // namespace Tessaro
