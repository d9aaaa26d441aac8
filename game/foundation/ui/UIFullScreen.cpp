/*
 * Compares its element's rectangle with the canvas each frame and shifts the element's offsets by
 * the difference, so it keeps covering the canvas when a parent moves or shrinks.
 */
#include "game/foundation/ui/UIFullScreen.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Tessaro {

void UIFullScreen::Apply() {
    engine::RectTransform* self = GetComponent<engine::RectTransform>();
    if (!m_canvasRect) {
        if (engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>())
            m_canvasRect = canvas->GetComponent<engine::RectTransform>();
    }
    engine::RectTransform* canvas = m_canvasRect.get();
    if (!self || !canvas || canvas == self)
        return;
    auto cc = canvas->GetWorldCorners();
    const engine::Transform& t = self->transform();
    // Corners 0 and 2 are bottom-left and top-right, brought into the element's own space to be
    // comparable with rect().
    engine::Vector3 cbl = t.InverseTransformPoint(cc[0]), ctr = t.InverseTransformPoint(cc[2]);
    engine::Rect own = self->rect();
    engine::Vector2 dMin{cbl.x - own.x, cbl.y - own.y};
    engine::Vector2 dMax{ctr.x - (own.x + own.width), ctr.y - (own.y + own.height)};
    // Differences up to 1 unit are left alone, which avoids rewriting the offsets for rounding
    // noise. An own left edge at -300 with the canvas at -340 gives -40, moving the edge 40
    // outward.
    if (dMin.Length() > 1.f)
        self->SetOffsetMin(self->offsetMin() + dMin);
    if (dMax.Length() > 1.f)
        self->SetOffsetMax(self->offsetMax() + dMax);
}

void UIFullScreen::RegisterComponent() {
    engine::ComponentRegistry::Register<UIFullScreen>("UIFullScreen")
        .Field("m_canvasRect", &UIFullScreen::m_canvasRect);
}

}  // namespace Tessaro
