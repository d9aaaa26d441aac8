#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine {

// A control that acts when a touch that began on it ends on it. Its action is the handler
// named in the template ("onClick": "WinDialog.On_ClickNextLevel", bound on first use to the
// nearest component of that type on the object or its parents) followed by the listeners code
// added. While pressed, what it holds is drawn darker.
class Button : public Selectable {
public:
    std::string onClick;

    // Adds a listener called on every click after the template's handler.
    void AddListener(std::function<void()> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { m_listeners.clear(); }
    // What a completed tap does (tests and keyboard shortcuts call it directly).
    void Click();

    void OnPointerDown(Vector2) override;
    void OnPointerUp(Vector2, bool inside) override;
    bool PassesDragsOn() const override { return true; }

    static void Register();

private:
    std::vector<std::function<void()>> m_listeners;
    std::function<void()> m_bound;
    std::string m_boundName;
};

}  // namespace engine
