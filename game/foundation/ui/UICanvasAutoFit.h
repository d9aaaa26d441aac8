#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Tessaro {

// Adapts the canvas scaler beside it to portrait and landscape screens: the designed size
// becomes the reference resolution in the screen's orientation, and the match follows the
// screen's proportions.
//
// With m_keepWhole the portrait design is kept whole on every screen instead: the canvas is
// scaled so that the designed size fits inside the screen (a taller phone gets more height, a
// wider screen more width, never less than designed), and on a screen wider than it is tall the
// canvas's children that stretch over it are held to the designed width in its middle, so a
// landscape or resized window shows the phone layout whole with the background on both sides.
class UICanvasAutoFit : public engine::Component {
public:
    int m_DesignedWidth = 640;
    int m_DesignedHeight = 1136;
    bool portraitOkay = true;
    bool landscapeOkay = true;
    bool m_keepWhole = true;

    struct Fit {
        engine::Vector2 reference;
        float match;
    };
    // The reference and match for a w × h screen.
    static Fit Compute(int designedWidth, int designedHeight, bool portraitOk, bool landscapeOk,
                       int w, int h);
    // The same with the design kept whole: portrait reference, matched on the side that makes
    // the design fit; band is the share of the canvas width the content keeps (1: all).
    struct WholeFit {
        engine::Vector2 reference;
        float match;
        float band;
    };
    static WholeFit ComputeWhole(int designedWidth, int designedHeight, int w, int h);
    void Apply();

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    static void RegisterComponent();

private:
    void HoldChildren(float band);
    std::vector<engine::Ref<engine::RectTransform>> m_held;  // children kept in the band
    bool m_heldFound = false;
};

}  // namespace Tessaro
