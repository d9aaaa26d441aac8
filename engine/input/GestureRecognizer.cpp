/*
 * Runs queued touches and wheel steps through a small state machine and emits gestures as it goes.
 * Process takes the queue in order: OnTouch updates the finger map and the one- or two-finger
 * flags, and Fire builds its reports from that state. The timed gestures, long press and wheel
 * pinch end, are checked after the queue. A lifted finger is erased only after its reports,
 * because Fire and CentreAndSpan read the map.
 */
#include "engine/input/GestureRecognizer.h"

#include <cmath>

namespace engine {

// No end gesture is emitted for a drag or pinch under way; the settings and the pinch switch stay
// as they are.
void GestureRecognizer::Reset() {
    m_queue.clear();
    m_fingers.clear();
    m_dragging = m_longPressed = m_tapPossible = false;
    m_two = m_twoDragging = m_pinching = m_wasTwo = false;
    m_wheelPinching = false;
}

void GestureRecognizer::Fire(GestureType type, float x, float y, const Emit& emit, float dx,
                             float dy, float amount) {
    Gesture g;
    g.type = type;
    g.x = x;
    g.y = y;
    g.deltaX = dx;
    g.deltaY = dy;
    g.amount = amount;
    g.fingers = static_cast<int>(m_fingers.size());
    if (m_fingers.size() == 1 && !m_two) {
        const Finger& f = m_fingers.begin()->second;
        g.startX = f.startX;
        g.startY = f.startY;
        // Movement since Process began, not since the last event: a dragging finger that goes from
        // 100 to 110 to 125 in one batch reports deltaX 15 but frameDeltaX 25 on its second Drag.
        g.frameDeltaX = f.x - f.frameX;
        g.frameDeltaY = f.y - f.frameY;
    } else if (m_two) {
        g.startX = m_twoStartX;
        g.startY = m_twoStartY;
    } else {
        g.startX = x;
        g.startY = y;
    }
    if (emit)
        emit(g);
}

// Needs two fingers in the map; with one, the second iterator would be the end.
void GestureRecognizer::CentreAndSpan(float& cx, float& cy, float& span) const {
    auto it = m_fingers.begin();
    const Finger& a = it->second;
    const Finger& b = std::next(it)->second;
    cx = (a.x + b.x) * 0.5f;
    cy = (a.y + b.y) * 0.5f;
    span = std::hypot(a.x - b.x, a.y - b.y);
}

void GestureRecognizer::Process(double now, const Emit& emit) {
    for (auto& [id, f] : m_fingers) {
        f.frameX = f.x;
        f.frameY = f.y;
    }
    std::vector<Queued> queue;
    // Input fed from inside a callback lands in m_queue and waits for the next call instead of
    // disturbing this loop.
    queue.swap(m_queue);
    for (const Queued& q : queue) {
        if (q.wheel) {
            if (!m_pinchEnabled || q.notches == 0.f)
                continue;
            m_wheelPinching = true;
            m_lastWheel = now;
            m_wheelX = q.touch.x;
            m_wheelY = q.touch.y;
            Fire(q.notches > 0 ? GestureType::PinchOut : GestureType::PinchIn, q.touch.x, q.touch.y,
                 emit, 0.f, 0.f, std::fabs(q.notches) * m_settings.wheelPinchStep);
        } else {
            OnTouch(q.touch, now, emit);
        }
    }
    // Checked after the queue, so a drag or lift that arrived in the same batch comes first and
    // prevents the long press.
    if (m_fingers.size() == 1 && !m_wasTwo && m_tapPossible && !m_longPressed) {
        const Finger& f = m_fingers.begin()->second;
        if (now - f.downAt >= m_settings.longPressSeconds) {
            m_longPressed = true;
            m_tapPossible = false;
            Fire(GestureType::LongPressStart, f.x, f.y, emit);
        }
    }
    // A wheel has no release, so the pinch ends once no step has come for wheelEndSeconds; each
    // step restarts the wait.
    if (m_wheelPinching && now - m_lastWheel >= m_settings.wheelEndSeconds) {
        m_wheelPinching = false;
        Fire(GestureType::PinchEnd, m_wheelX, m_wheelY, emit);
    }
}

void GestureRecognizer::OnTouch(const Touch& t, double now, const Emit& emit) {
    auto it = m_fingers.find(t.id);
    switch (t.phase) {
        case TouchPhase::Began: {
            // A third finger gets no map entry, so its later moves and lift are dropped too.
            if (it != m_fingers.end() || m_fingers.size() >= 2)
                return;  // repeated or a third finger
            m_fingers[t.id] = Finger{t.x, t.y, t.x, t.y, t.x, t.y, now};
            if (m_fingers.size() == 1) {
                m_dragging = m_longPressed = false;
                m_tapPossible = true;
                m_wasTwo = false;
                Fire(GestureType::TouchStart, t.x, t.y, emit);
            } else {
                if (m_dragging) {
                    // the one-finger drag ends where the second finger arrives
                    m_dragging = false;
                    auto first = m_fingers.begin();
                    // The map is ordered by id, so the new finger may come first, as when id 0
                    // arrives while 1 is dragging.
                    if (first->first == t.id)
                        ++first;
                    // Built by hand because Fire would see two fingers with m_two still unset and
                    // give the current position as the start. The frame movement stays 0, so this
                    // end carries no throw.
                    Gesture g;
                    g.type = GestureType::DragEnd;
                    g.x = first->second.x;
                    g.y = first->second.y;
                    g.startX = first->second.startX;
                    g.startY = first->second.startY;
                    g.fingers = 2;
                    if (emit)
                        emit(g);
                }
                m_tapPossible = false;
                m_two = m_wasTwo = true;
                m_twoDragging = m_pinching = false;
                CentreAndSpan(m_lastCx, m_lastCy, m_lastSpan);
                m_twoStartX = m_lastCx;
                m_twoStartY = m_lastCy;
                Fire(GestureType::TwoFingerTouchStart, m_lastCx, m_lastCy, emit);
            }
            return;
        }
        case TouchPhase::Moved: {
            if (it == m_fingers.end())
                return;
            Finger& f = it->second;
            float dx = t.x - f.x, dy = t.y - f.y;
            f.x = t.x;
            f.y = t.y;
            if (m_two && m_fingers.size() == 2) {
                float cx, cy, span;
                CentreAndSpan(cx, cy, span);
                if (!m_twoDragging &&
                    std::hypot(cx - m_twoStartX, cy - m_twoStartY) > m_settings.DragDistance()) {
                    m_twoDragging = true;
                    Fire(GestureType::TwoFingerDragStart, cx, cy, emit);
                    m_lastCx = cx;
                    m_lastCy = cy;
                } else if (m_twoDragging && (cx != m_lastCx || cy != m_lastCy)) {
                    Fire(GestureType::TwoFingerDrag, cx, cy, emit, cx - m_lastCx, cy - m_lastCy);
                    m_lastCx = cx;
                    m_lastCy = cy;
                }
                // Measured from the last reported span, so slow changes add up: with a dead zone
                // of 1, two steps of 0.6 give nothing and then a PinchOut of 1.2.
                float d = span - m_lastSpan;
                if (m_pinchEnabled && std::fabs(d) > m_settings.pinchDeadZone) {
                    m_pinching = true;
                    Fire(d > 0 ? GestureType::PinchOut : GestureType::PinchIn, cx, cy, emit, 0.f,
                         0.f, std::fabs(d));
                    m_lastSpan = span;
                }
                return;
            }
            // A finger left over from a two-finger touch stays silent on its own; m_wasTwo is
            // cleared when a new first finger comes down.
            if (m_wasTwo || m_fingers.size() != 1)
                return;
            if (!m_dragging) {
                if (std::hypot(f.x - f.startX, f.y - f.startY) > m_settings.DragDistance()) {
                    m_dragging = true;
                    m_tapPossible = false;
                    Fire(GestureType::DragStart, f.x, f.y, emit);
                }
            } else if (dx != 0.f || dy != 0.f) {
                Fire(GestureType::Drag, f.x, f.y, emit, dx, dy);
            }
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (it == m_fingers.end())
                return;
            it->second.x = t.x;
            it->second.y = t.y;
            // Either finger's lift ends the whole two-finger gesture: pinch first, then drag, then
            // the touch-up or cancel.
            if (m_two) {
                float cx, cy, span;
                CentreAndSpan(cx, cy, span);
                if (m_pinching)
                    Fire(GestureType::PinchEnd, cx, cy, emit);
                if (m_twoDragging)
                    Fire(GestureType::TwoFingerDragEnd, cx, cy, emit);
                Fire(t.phase == TouchPhase::Cancelled ? GestureType::TwoFingerCancel
                                                      : GestureType::TwoFingerTouchUp,
                     cx, cy, emit);
                m_two = m_twoDragging = m_pinching = false;
                m_fingers.erase(it);
                return;
            }
            if (!m_wasTwo && m_fingers.size() == 1) {
                const Finger& f = it->second;
                // A cancelled drag still gets its DragEnd, while a cancelled press gives no tap.
                // The time is tested here as well because the long-press check runs after the
                // queue: a lift handled too late is no tap even if no long press fired.
                if (m_dragging) {
                    Fire(GestureType::DragEnd, f.x, f.y, emit);
                } else if (t.phase == TouchPhase::Ended && m_tapPossible && !m_longPressed &&
                           std::hypot(f.x - f.startX, f.y - f.startY) <= m_settings.DragDistance() &&
                           now - f.downAt < m_settings.longPressSeconds) {
                    Fire(GestureType::SingleTap, f.x, f.y, emit);
                }
            }
            m_dragging = false;
            m_tapPossible = false;
            m_fingers.erase(it);
            return;
        }
    }
}

}  // namespace engine
