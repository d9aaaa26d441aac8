#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Scales a canvas with the screen: the reference resolution is the design size, and the match
// blends between fitting the width (0) and the height (1) on a logarithmic scale.
class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{640, 1136};
    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit for a screen of w × h pixels.
    float ScaleFactorFor(float w, float h) const;
    static void Register();
};

}  // namespace engine
