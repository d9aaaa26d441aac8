/*
 * Moves and shrinks a panel so that it lies within the safe area. Awake records the designed
 * position, and LateUpdate hands it to Apply, which writes what Compute works out. Since each fit
 * starts from that record and not from the current position, repeated fits do not drift and the
 * panel returns when space allows. The record must therefore be taken before the first fit.
 */
#include "game/foundation/ui/UISafeFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Tweens.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace Tessaro {

UISafeFit::Fit UISafeFit::Compute(const engine::RectTransform& panel, engine::Vector2 designed) {
    Fit fit{designed, 1.f};
    engine::SceneObject* parentObj = panel.gameObject()->parent();
    auto* parent = parentObj ? parentObj->GetComponent<engine::RectTransform>() : nullptr;
    const engine::Rect own = panel.rect();
    if (!parent || own.width <= 0 || own.height <= 0)
        return fit;
    // The safe area in the parent's space (interface world space is screen pixels).
    const engine::Rect safe = engine::Screen::safeArea();
    const engine::Vector3 lo =
        parent->transform().InverseTransformPoint(engine::Vector3{safe.x, safe.y, 0});
    const engine::Vector3 hi = parent->transform().InverseTransformPoint(
        engine::Vector3{safe.x + safe.width, safe.y + safe.height, 0});
    // A mirrored or turned parent can swap the two corners, so they are sorted per axis.
    const float x0 = std::min(lo.x, hi.x), x1 = std::max(lo.x, hi.x);
    const float y0 = std::min(lo.y, hi.y), y1 = std::max(lo.y, hi.y);
    if (x1 - x0 <= 0 || y1 - y0 <= 0)
        return fit;
    // The tighter axis decides for both: a 1200 x 800 panel in a 1000 x 900 area gets min(1,
    // 0.833, 1.125) = 0.833.
    fit.scale = std::min({1.f, (x1 - x0) / own.width, (y1 - y0) / own.height});

    // Where the design puts the panel's centre, in the parent's space.
    const engine::Rect pr = parent->rect();
    // The point that anchoredPosition counts from: the pivot's share of the way between the
    // anchors. With anchors 0 and 1, pivot 0.5 and a parent from -500 to 500 it is 0.
    const engine::Vector2 ref{
        pr.x + pr.width * (panel.anchorMin.x + (panel.anchorMax.x - panel.anchorMin.x) * panel.pivot.x),
        pr.y + pr.height * (panel.anchorMin.y + (panel.anchorMax.y - panel.anchorMin.y) * panel.pivot.y)};
    const engine::Vector2 toCentre{(0.5f - panel.pivot.x) * own.width * fit.scale,
                                   (0.5f - panel.pivot.y) * own.height * fit.scale};
    const float halfW = own.width * fit.scale * 0.5f, halfH = own.height * fit.scale * 0.5f;
    // Moved only as far as it must to lie inside (the scale makes it fit).
    const float cx = std::clamp(ref.x + designed.x + toCentre.x, x0 + halfW, x1 - halfW);
    const float cy = std::clamp(ref.y + designed.y + toCentre.y, y0 + halfH, y1 - halfH);
    // Undoes the two additions made before clamping, so an unclamped panel gets back exactly its
    // design, up to rounding.
    fit.anchored = {cx - ref.x - toCentre.x, cy - ref.y - toCentre.y};
    return fit;
}

UISafeFit::Fit UISafeFit::Apply(engine::RectTransform& panel, engine::Vector2 designed,
                                bool keepScale) {
    Fit fit = Compute(panel, designed);
    // Writing now would fight the tween; the caller still gets the fit.
    if (engine::Tweens::IsTweening(panel.gameObject()))
        return fit;
    if (engine::Vector2::Distance(fit.anchored, panel.anchoredPosition()) > 0.5f)
        panel.SetAnchoredPosition(fit.anchored);
    engine::Vector3& scale = panel.transform().localScale;
    if (!keepScale && std::fabs(scale.x - fit.scale) > 1e-3f)
        scale = {fit.scale, fit.scale, fit.scale};
    return fit;
}

void UISafeFit::Awake() {
    if (auto* rt = GetComponent<engine::RectTransform>())
        m_designed = rt->anchoredPosition();
}

void UISafeFit::LateUpdate() {
    if (auto* rt = GetComponent<engine::RectTransform>())
        Apply(*rt, m_designed, false);
}

void UISafeFit::RegisterComponent() {
    engine::ComponentRegistry::Register<UISafeFit>("UISafeFit");
}

}  // namespace Tessaro
