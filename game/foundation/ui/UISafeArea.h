#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include "engine/ui/RectTransform.h"

namespace Tessaro {

// Keeps its element inside the screen's safe area (out of notches and system bars) by setting
// its offsets from the canvas size, the screen size and the safe area.
class UISafeArea : public engine::Component {
public:
    engine::Ref<engine::RectTransform> m_canvasRect;  // the canvas's rectangle; found when unset

    // The wanted lower and upper offsets for a canvas of W × H units on a w × h screen with
    // the safe area (x0, y0)-(x1, y1) in pixels.
    struct Offsets {
        engine::Vector2 lower, upper;
    };
    static Offsets Wanted(engine::Vector2 canvas, engine::Vector2 screen, engine::Vector2 safeMin,
                          engine::Vector2 safeMax);
    void Apply();

    void Start() override { Apply(); }
    void Update() override { Apply(); }
    static void RegisterComponent();
};

}  // namespace Tessaro
