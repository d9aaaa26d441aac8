/*
 * Measures a page's board area in screen pixels and sends it out on the event bus, and gives the
 * extents of its world-space counterpart.
 */
#include "game/board/BoardArea.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/core/EventBus.h"
#include "game/foundation/ui/UIPage.h"

namespace Tessaro {

engine::Rect BoardAreaScreenRect(engine::RectTransform& area) {
    // Must come first, or the rectangle could be read from a stale layout.
    area.EnsureLayout();
    return UIPage::RectTransformToScreenSpace(&area, engine::Camera::main(), false);
}

void AnnounceBoardArea(engine::RectTransform* area, std::string_view owner) {
    if (!area) {
        engine::Log::Warning(std::string(owner) + ": no board area");
        return;
    }
    EventBus::GridScreenRect.Invoke(BoardAreaScreenRect(*area));
}

float BoardWorldArea::width() const {
    // Absolute, so swapped corners still give a positive size: x from 3 to -2 is 5.
    return std::fabs(max.x - min.x);
}

float BoardWorldArea::height() const {
    return std::fabs(max.y - min.y);
}

}  // namespace Tessaro
