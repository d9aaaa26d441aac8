#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace engine {

// Base of the controls that take touches (button, toggle, slider, input field, scroll view).
// The event system gives a touch that begins over one of its raycast targets to the nearest
// such control above the target, and then keeps feeding that touch to it until it ends.
class Selectable : public Component {
public:
    bool interactable = true;

    virtual void OnPointerDown(Vector2 screen) {}
    virtual void OnPointerDrag(Vector2 screen, Vector2 delta) {}
    // inside: the touch ended over the control's element.
    virtual void OnPointerUp(Vector2 screen, bool inside) {}
    // Whether a drag that starts on this control should go to a scroll view above it instead.
    virtual bool PassesDragsOn() const { return false; }

    bool pressed() const { return m_pressed; }
    void SetPressed(bool p) { m_pressed = p; }

private:
    bool m_pressed = false;
};

}  // namespace engine
