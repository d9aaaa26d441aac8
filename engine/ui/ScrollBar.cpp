/*
 * Keeps the thumb's size and place in step with the target scroll view on each Update, and turns
 * touches on the track into scroll positions. A touch first fixes the grab point, which later
 * drags reuse; both then go through ScrollTo, which moves only the view, so the thumb follows at
 * the next Update.
 */
#include "engine/ui/ScrollBar.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

void ScrollBar::Update() {
    RectTransform* track = GetComponent<RectTransform>();
    ScrollRect* view = target.get();
    RectTransform* t = thumb.get();
    if (!track || !view || !t || !view->content)
        return;
    const float max = view->MaxPosition().y;
    const float content = view->content->rect().height;
    const float shown = content - max;  // the view's height
    // The half-unit margin also keeps max well above zero for the division below.
    const bool needed = max > 0.5f && content > 0;
    t->gameObject()->SetActive(needed);
    if (!needed)
        return;
    const float h = track->rect().height;
    // With a track of 400, a view of 300 and content of 1200, the thumb is 100 long; at position
    // 450 of 900 it sits 150 down. The inner min keeps clamp's bounds in order on a track shorter
    // than minThumb.
    const float size = std::clamp(h * shown / content, std::min(minThumb, h), h);
    const float at = (h - size) * std::clamp(view->position().y / max, 0.f, 1.f);
    t->anchorMin = {0, 1};
    t->anchorMax = {1, 1};
    t->pivot = {0.5f, 1};
    t->SetSizeDelta({0, size});
    t->SetAnchoredPosition({0, -at});
}

void ScrollBar::OnPointerDown(Vector2 screen) {
    // Held where it was taken when the finger lands on the thumb, else by its middle.
    m_grab = 0.5f;
    if (RectTransform* t = thumb.get(); t && t->gameObject()->activeSelf()) {
        auto c = t->GetWorldCorners();
        const float top = c[1].y, bottom = c[0].y;
        if (top > bottom && screen.y <= top && screen.y >= bottom)
            m_grab = (top - screen.y) / (top - bottom);
    }
    ScrollTo(screen);
}

void ScrollBar::OnPointerDrag(Vector2 screen, Vector2) {
    ScrollTo(screen);
}

void ScrollBar::ScrollTo(Vector2 screen) {
    RectTransform* track = GetComponent<RectTransform>();
    ScrollRect* view = target.get();
    RectTransform* t = thumb.get();
    if (!track || !view || !t)
        return;
    auto c = track->GetWorldCorners();
    const float top = c[1].y, bottom = c[0].y;
    auto tc = t->GetWorldCorners();
    const float thumbSize = tc[1].y - tc[0].y;
    // Zero when the thumb fills the track, which leaves nowhere to scroll and nothing to divide
    // by.
    const float travel = (top - bottom) - thumbSize;
    if (travel <= 0)
        return;
    // The thumb's top where the finger puts it, as a share of the way down the track.
    const float share = std::clamp((top - screen.y - m_grab * thumbSize) / travel, 0.f, 1.f);
    view->SetPosition({view->position().x, share * view->MaxPosition().y});
}

void ScrollBar::Register() {
    ComponentRegistry::Register<ScrollBar>("ScrollBar")
        .Field("target", &ScrollBar::target)
        .Field("thumb", &ScrollBar::thumb)
        .Field("minThumb", &ScrollBar::minThumb);
}

}  // namespace engine
