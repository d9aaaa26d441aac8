#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {
class RectTransform;
}

namespace Tessaro {

// Keeps a panel (a dialog's box, a page of the privacy pages) between the screen's safe-area
// insets: where the panel's designed place would put it under a notch or a home bar it is
// moved just enough, and where it is taller or wider than the safe area it is scaled down
// until it fits. A panel that fits stays where it was designed, at full size.
//
// Dialogs (UIDialog) fit their panel themselves; the component is for panels of other pages.
// While a tween moves or scales the panel, it waits.
class UISafeFit : public engine::Component {
public:
    struct Fit {
        engine::Vector2 anchored;  // the panel's anchored position
        float scale = 1.f;         // its uniform scale, at most 1
    };
    // The place and scale for `panel` whose designed anchored position is `designed`, for the
    // current screen and safe area. A panel without a parent rectangle keeps its design.
    static Fit Compute(const engine::RectTransform& panel, engine::Vector2 designed);
    // Applies Compute to the panel unless a tween holds it; the scale only when keepScale is
    // false. Answers the fit.
    static Fit Apply(engine::RectTransform& panel, engine::Vector2 designed, bool keepScale);

    void Awake() override;
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
    static void RegisterComponent();

private:
    engine::Vector2 m_designed;
};

}  // namespace Tessaro
