#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include "engine/ui/RectTransform.h"

namespace Tessaro {

// Keeps its element inside the screen's safe area (out of notches and system bars) by setting
// its offsets from the canvas size, the screen size and the safe area.
//
// With m_minHeight, a layout that needs that many canvas units of height: where the safe area
// is shorter, the element keeps that height and is scaled down about its centre until it fills
// the safe area exactly (so nothing of the layout overlaps; the width is widened to match).
class UISafeArea : public engine::Component {
public:
    engine::Ref<engine::RectTransform> m_canvasRect;  // the canvas's rectangle; found when unset
    float m_minHeight = 0;  // canvas units; 0: no minimum

    // The wanted lower and upper offsets for a canvas of W × H units on a w × h screen with
    // the safe area (x0, y0)-(x1, y1) in pixels.
    struct Offsets {
        engine::Vector2 lower, upper;
    };
    static Offsets Wanted(engine::Vector2 canvas, engine::Vector2 screen, engine::Vector2 safeMin,
                          engine::Vector2 safeMax);
    // The same offsets held to a minimum height (see m_minHeight), and the scale that fits
    // the taller element back into the safe area (1 where it already fits).
    struct Held {
        Offsets offsets;
        float scale = 1.f;
    };
    static Held HoldHeight(Offsets safe, engine::Vector2 canvas, float minHeight);
    void Apply();

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    static void RegisterComponent();
};

}  // namespace Tessaro
