#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A scroll view: its element is the viewport (what lies outside it is not drawn and not
// touched), content is the element that moves. Content is kept top-aligned: a vertical
// position of 0 shows its top, positions grow downwards up to content height − viewport
// height. A released drag glides on and slows down.
class ScrollRect : public Selectable {
public:
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    // Scroll position in canvas units from the top-left of the content.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    Vector2 MaxPosition() const;
    Vector2 velocity() const { return m_velocity; }

    void Update() override;
    void OnPointerDown(Vector2 screen) override;
    void OnPointerDrag(Vector2 screen, Vector2 delta) override;
    void OnPointerUp(Vector2 screen, bool inside) override;

    static void Register();

private:
    float UnitsPerPixel() const;
    bool m_dragging = false;
    Vector2 m_velocity{0, 0};
    Vector2 m_lastDelta{0, 0};
};

}  // namespace engine
