#pragma once
// The board area: the rectangle of a game page inside which its board controller lays out and
// zooms the board. The page measures it (once its layout, safe area included, has settled)
// and announces it on EventBus::GridScreenRect; the controller centres the board in it.

#include <string_view>

#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"

namespace engine {
class RectTransform;
}

namespace Tessaro {

// The area's screen rectangle in pixels (origin bottom-left), measured after its layout.
engine::Rect BoardAreaScreenRect(engine::RectTransform& area);

// Announces the area's rectangle to the board controller. Without an area nothing is sent
// and a warning names `owner`.
void AnnounceBoardArea(engine::RectTransform* area, std::string_view owner);

// The corners of a screen rectangle on the board's plane, in world units.
struct BoardWorldArea {
    engine::Vector3 min, max;
    engine::Vector3 centre() const { return (min + max) * 0.5f; }
    float width() const;
    float height() const;
};

}  // namespace Tessaro
