#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Tessaro {

// Adapts the canvas scaler beside it to portrait and landscape screens: the designed size
// becomes the reference resolution in the screen's orientation, and the match follows the
// screen's proportions.
class UICanvasAutoFit : public engine::Component {
public:
    int m_DesignedWidth = 640;
    int m_DesignedHeight = 1136;
    bool portraitOkay = true;
    bool landscapeOkay = true;

    struct Fit {
        engine::Vector2 reference;
        float match;
    };
    // The reference and match for a w × h screen.
    static Fit Compute(int designedWidth, int designedHeight, bool portraitOk, bool landscapeOk,
                       int w, int h);
    void Apply();

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    static void RegisterComponent();
};

}  // namespace Tessaro
