#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A scroll view: its element is the viewport (what lies outside it is not drawn and not
// touched), content is the element that moves. Content is kept top-aligned: a vertical
// position of 0 shows its top, positions grow downwards up to content height − viewport
// height. A released drag glides on at the speed the finger had over its last moments and
// slows down; a finger held still before it is lifted lets go without a glide, and one put
// down stops a glide. The mouse wheel over the view scrolls it by wheelStep a notch.
class ScrollRect : public Selectable {
public:
    Ref<RectTransform> content;
    bool vertical = true;
    bool horizontal = false;
    float decelerationRate = 0.135f;  // share of the speed left after one second
    float wheelStep = 120.f;          // canvas units a wheel notch scrolls

    // Scroll position in canvas units from the top-left of the content.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    Vector2 MaxPosition() const;
    Vector2 velocity() const { return m_velocity; }
    bool Gliding() const { return !m_dragging && (m_velocity.x != 0 || m_velocity.y != 0); }

    void Update() override;
    void OnPointerDown(Vector2 screen) override;
    void OnPointerDrag(Vector2 screen, Vector2 delta) override;
    void OnPointerUp(Vector2 screen, bool inside) override;

    static void Register();

private:
    float UnitsPerPixel() const;
    // The speed the finger had over the last kReleaseWindow seconds of the drag.
    Vector2 ReleaseVelocity() const;
    static constexpr float kReleaseWindow = 0.1f;
    struct Sample {
        double time;
        Vector2 delta;
    };
    bool m_dragging = false;
    Vector2 m_velocity{0, 0};
    std::vector<Sample> m_samples;  // the drag's recent moves, oldest first
};

}  // namespace engine
