/*
 * Pointer down arms the button and pointer up disarms it, passing control to Click when the
 * release counts as a tap; Click then runs the template's handler and after it the listeners.
 */
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/HandlerField.h"
#include "engine/ui/InheritedField.h"

namespace engine {

void Button::OnPointerDown(Vector2) {
    SetPressed(interactable);
}

void Button::OnPointerUp(Vector2, bool inside) {
    // Read before the reset below, which would otherwise lose the fact that the touch began here.
    bool was = pressed();
    SetPressed(false);
    if (was && inside && interactable)
        Click();
}

void Button::Click() {
    if (!interactable || !isActiveAndEnabled())
        return;
    if (!onClick.empty()) {
        // A binding is reused until onClick changes. A failed one leaves m_bound empty, so the
        // next click tries and logs again.
        if (m_boundName != onClick || !m_bound) {
            std::string error;
            m_bound = ComponentRegistry::BindHandler<>(onClick, *gameObject(), &error);
            m_boundName = onClick;
            if (!m_bound)
                Log::Error(fmt::format("button '{}': {}", gameObject()->path(), error));
        }
        if (m_bound)
            m_bound();
    }
    // a copy: a listener may remove listeners or destroy the button
    auto listeners = m_listeners;
    for (auto& l : listeners)
        if (l)
            l();
}

void Button::Register() {
    auto reg = ComponentRegistry::Register<Button>("Button");
    InheritedField(reg, "interactable", &Selectable::interactable);
    HandlerField(reg, "onClick", &Button::onClick);
}

}  // namespace engine
