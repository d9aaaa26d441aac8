/*
 * Fits a UI element to the safe area by turning screen pixels into canvas units. Apply runs at
 * start and on each update, so a rotation or resize is picked up without an event; it finds the
 * canvas rectangle, asks Wanted for the offsets and writes those that have moved.
 */
#include "game/foundation/ui/UISafeArea.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tessaro {

namespace {

engine::RectTransform* CanvasRectOf(engine::Component& c,
                                    engine::Ref<engine::RectTransform>& cached) {
    // The parent search runs only while the reference is empty; its result is kept in the caller's
    // field.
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
    // A screen without a size would divide by zero; zero offsets are returned instead.
    if (w.x <= 0 || w.y <= 0)
        return o;
    // A 1000 x 2000 canvas on a 500 x 1000 screen with the safe area (0, 50)-(500, 960) gives
    // lower (0, 100) and upper (0, -80): upper is measured back from the far corner, so an inset
    // there is negative.
    o.lower = {W.x * s0.x / w.x, W.y * s0.y / w.y};
    o.upper = {W.x * (s1.x - w.x) / w.x, W.y * (s1.y - w.y) / w.y};
    return o;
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
    // Differences of up to one unit are ignored, so rounding does not rewrite the layout on each
    // update.
    if (engine::Vector2::Distance(want.lower, self->offsetMin()) > 1.f)
        self->SetOffsetMin(want.lower);
    if (engine::Vector2::Distance(want.upper, self->offsetMax()) > 1.f)
        self->SetOffsetMax(want.upper);
}

void UISafeArea::RegisterComponent() {
    engine::ComponentRegistry::Register<UISafeArea>("UISafeArea")
        .Field("m_canvasRect", &UISafeArea::m_canvasRect);
}

}  // namespace Tessaro
