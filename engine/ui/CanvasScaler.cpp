/*
 * Blends the width and height ratios as logarithms, which makes the scale their weighted geometric
 * mean.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(float w, float h) const {
    float rw = std::max(1.f, referenceResolution.x), rh = std::max(1.f, referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
    // With a 640 × 1136 reference and match 0.5, a 1280 × 1136 screen gives lw 1, lh 0 and a scale
    // of 2^0.5, about 1.41.
    float lw = std::log2(std::max(1.f, w) / rw), lh = std::log2(std::max(1.f, h) / rh);
    return std::pow(2.f, lw + (lh - lw) * m);
}

void CanvasScaler::Register() {
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("match", &CanvasScaler::matchWidthOrHeight)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine
