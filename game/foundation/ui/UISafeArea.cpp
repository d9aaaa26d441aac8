/*
 * Refits a UI element to the screen's safe area on each Apply call, from Start and every Update,
 * so a changed screen is picked up without an event. Wanted turns the safe area from pixels into
 * canvas-unit offsets, then HoldHeight enlarges them and supplies a scale when the area is too
 * low. The offsets count from the canvas's corners, so the element must be stretched over a parent
 * that covers the canvas.
 */
#include "game/foundation/ui/UISafeArea.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tessaro {

namespace {

engine::RectTransform* CanvasRectOf(engine::Component& c,
                                    engine::Ref<engine::RectTransform>& cached) {
    if (engine::RectTransform* r = cached.get())
        return r;
    if (engine::Canvas* canvas = c.gameObject()->GetComponentInParent<engine::Canvas>())
        cached = canvas->GetComponent<engine::RectTransform>();
    return cached.get();
}

}  // namespace

UISafeArea::Offsets UISafeArea::Wanted(engine::Vector2 W, engine::Vector2 w, engine::Vector2 s0,
                                       engine::Vector2 s1) {
    Offsets o;
    if (w.x <= 0 || w.y <= 0)
        return o;
    o.lower = {W.x * s0.x / w.x, W.y * s0.y / w.y};
    // Measured back from the far corner, so zero or negative inside the screen: canvas 1000 wide,
    // screen 2000, safe x 100 to 1900 gives lower 50 and upper -50.
    o.upper = {W.x * (s1.x - w.x) / w.x, W.y * (s1.y - w.y) / w.y};
    return o;
}

UISafeArea::Held UISafeArea::HoldHeight(Offsets safe, engine::Vector2 W, float minHeight) {
    Held held{safe, 1.f};
    const float x0 = safe.lower.x, x1 = W.x + safe.upper.x;
    const float y0 = safe.lower.y, y1 = W.y + safe.upper.y;
    const float height = y1 - y0;
    if (minHeight <= 0 || height <= 0 || height >= minHeight)
        return held;
    held.scale = height / minHeight;
    // the element's own rectangle, centred on the safe area's centre, scaled back into it
    const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Dividing the width by the scale cancels the shrinking: a 1000 x 600 area with minHeight 800
    // gives scale 0.75 and a 1333 x 800 rectangle, shown at 1000 x 600.
    const float halfW = (x1 - x0) / held.scale * 0.5f, halfH = minHeight * 0.5f;
    held.offsets.lower = {cx - halfW, cy - halfH};
    held.offsets.upper = {cx + halfW - W.x, cy + halfH - W.y};
    return held;
}

void UISafeArea::Apply() {
    engine::RectTransform* self = GetComponent<engine::RectTransform>();
    engine::RectTransform* canvas = CanvasRectOf(*this, m_canvasRect);
    if (!self || !canvas)
        return;
    engine::Rect cr = canvas->rect();
    engine::Rect safe = engine::Screen::safeArea();
    Offsets want = Wanted(
        {cr.width, cr.height},
        {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())},
        {safe.x, safe.y}, {safe.x + safe.width, safe.y + safe.height});
    const Held held = HoldHeight(want, {cr.width, cr.height}, m_minHeight);
    want = held.offsets;
    // Differences of up to one unit are left alone, so a settled layout is not rewritten every
    // frame.
    if (engine::Vector2::Distance(want.lower, self->offsetMin()) > 1.f)
        self->SetOffsetMin(want.lower);
    if (engine::Vector2::Distance(want.upper, self->offsetMax()) > 1.f)
        self->SetOffsetMax(want.upper);
    engine::Vector3& scale = self->transform().localScale;
    // Also restores 1 once the height suffices, overwriting a scale set elsewhere.
    if (std::fabs(scale.x - held.scale) > 1e-4f || std::fabs(scale.y - held.scale) > 1e-4f)
        scale = {held.scale, held.scale, 1.f};
}

void UISafeArea::RegisterComponent() {
    engine::ComponentRegistry::Register<UISafeArea>("UISafeArea")
        .Field("m_canvasRect", &UISafeArea::m_canvasRect)
        .Field("m_minHeight", &UISafeArea::m_minHeight);
}

}  // namespace Tessaro
