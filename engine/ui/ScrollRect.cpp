/*
 * Moves the content element under the viewport by drag, wheel and glide. Each of these goes
 * through SetPosition, which clamps to the scrollable range, so the content's anchored position is
 * the only record of where the view stands. A drag collects timed moves, lifting the finger turns
 * the latest of them into a velocity, and Update spends that velocity until it dies out or meets
 * an edge.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Compares the element's own width with its width on screen, to turn pointer pixels into canvas
// units. A collapsed element gives 1 rather than a division by almost zero.
float ScrollRect::UnitsPerPixel() const {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt)
        return 1.f;
    auto c = rt->GetWorldCorners();
    float px = c[3].x - c[0].x;
    return px > 1e-3f ? rt->rect().width / px : 1.f;
}

Vector2 ScrollRect::MaxPosition() const {
    RectTransform* rt = GetComponent<RectTransform>();
    RectTransform* ct = content.get();
    if (!rt || !ct)
        return {0, 0};
    Rect v = rt->rect(), c = ct->rect();
    return {std::max(0.f, c.width - v.width), std::max(0.f, c.height - v.height)};
}

Vector2 ScrollRect::position() const {
    RectTransform* ct = content.get();
    if (!ct)
        return {0, 0};
    Vector2 a = ct->anchoredPosition();
    // The content moves left to show what lies to the right but up to show what lies below, so
    // only x changes sign.
    return {-a.x, a.y};
}

void ScrollRect::SetPosition(Vector2 p) {
    RectTransform* ct = content.get();
    if (!ct)
        return;
    Vector2 mx = MaxPosition();
    p.x = horizontal ? std::clamp(p.x, 0.f, mx.x) : 0.f;
    p.y = vertical ? std::clamp(p.y, 0.f, mx.y) : 0.f;
    ct->anchorMin = {0, 1};
    // Without horizontal scrolling the content's anchors span the viewport's width.
    ct->anchorMax = {horizontal ? 0.f : 1.f, 1};
    ct->pivot = {0, 1};
    ct->SetAnchoredPosition({-p.x, p.y});
}

void ScrollRect::Update() {
    if (RectTransform* rt = GetComponent<RectTransform>(); rt && content) {
        // The wheel over the view: one notch away from the user shows what lies above.
        auto c = rt->GetWorldCorners();
        const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
        const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
        for (const WheelStep& w : Input::Wheel()) {
            if (w.x < x0 || w.x > x1 || w.y < y0 || w.y > y1)
                continue;
            m_velocity = {0, 0};
            // One notch away from the user at the default wheelStep gives -120, towards the top.
            const float step = -w.notches * wheelStep;
            SetPosition(position() + (vertical ? Vector2{0, step} : Vector2{step, 0}));
        }
    }
    if (m_dragging)
        return;
    float dt = Time::unscaledDeltaTime();
    if (std::fabs(m_velocity.x) < 1.f && std::fabs(m_velocity.y) < 1.f) {
        m_velocity = {0, 0};
        SetPosition(position());  // keeps it inside after the content changed size
        return;
    }
    SetPosition(position() + m_velocity * dt);
    // The power makes the slowdown independent of frame rate: at 0.135, two frames of half a
    // second keep about 0.367 each, together 0.135.
    float keep = std::pow(decelerationRate, dt);
    m_velocity = m_velocity * keep;
    Vector2 p = position(), mx = MaxPosition();
    if (p.y <= 0 || p.y >= mx.y)
        m_velocity.y = 0;
    if (p.x <= 0 || p.x >= mx.x)
        m_velocity.x = 0;
}

void ScrollRect::OnPointerDown(Vector2) {
    m_dragging = true;
    m_velocity = {0, 0};
    m_samples.clear();
}

void ScrollRect::OnPointerDrag(Vector2, Vector2 delta) {
    float k = UnitsPerPixel();
    // dragging up shows what lies further down
    const Vector2 move{-delta.x * k, delta.y * k};
    SetPosition(position() + move);
    const double now = Time::unscaledTimeAsDouble();
    m_samples.push_back({now, move});
    std::erase_if(m_samples, [&](const Sample& s) { return s.time < now - 2 * kReleaseWindow; });
}

Vector2 ScrollRect::ReleaseVelocity() const {
    const double now = Time::unscaledTimeAsDouble();
    Vector2 moved{0, 0};
    double first = now;
    for (const Sample& s : m_samples)
        if (s.time >= now - kReleaseWindow) {
            moved = moved + s.delta;
            first = std::min(first, s.time);
        }
    if (moved.x == 0 && moved.y == 0)
        return {0, 0};  // held still at the end: no glide
    // Over the window, or over the frames it took when the drag was shorter than that.
    const double span = std::max<double>(now - first + Time::unscaledDeltaTime(), 1e-3);
    return moved / static_cast<float>(std::min<double>(span, kReleaseWindow));
}

void ScrollRect::OnPointerUp(Vector2, bool) {
    m_dragging = false;
    // Must come before the samples are cleared, since it is worked out from them.
    m_velocity = ReleaseVelocity();
    m_samples.clear();
}

void ScrollRect::Register() {
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("vertical", &ScrollRect::vertical)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("wheelStep", &ScrollRect::wheelStep);
}

}  // namespace engine
