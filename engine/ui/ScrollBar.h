#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;
class ScrollRect;

// A vertical scroll bar beside a scroll view: its element is the track, `thumb` the part that
// shows where the view stands and how much of the content it shows. A touch on the track, and
// a drag along it, moves the view to the place under the finger. Hidden while the content
// fits the view.
class ScrollBar : public Selectable {
public:
    Ref<ScrollRect> target;
    Ref<RectTransform> thumb;
    float minThumb = 48.f;  // canvas units

    void Update() override;
    void OnPointerDown(Vector2 screen) override;
    void OnPointerDrag(Vector2 screen, Vector2 delta) override;

    static void Register();

private:
    void ScrollTo(Vector2 screen);
    float m_grab = 0.5f;  // where on the thumb the finger holds it, 0 top .. 1 bottom
};

}  // namespace engine
