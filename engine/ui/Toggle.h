#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off control: a tap flips isOn, shows or hides its graphic (the check mark) and calls
// the template's handler ("onValueChanged": "SettingsDialog.On_ToggleMusic", taking a bool)
// and the listeners.
class Toggle : public Selectable {
public:
    Ref<SceneObject> graphic;
    std::string onValueChanged;

    bool isOn() const { return m_on; }
    // Sets the state; notify false changes it silently (pages filling in stored settings).
    void SetIsOn(bool on, bool notify = true);
    void AddListener(std::function<void(bool)> l) { m_listeners.push_back(std::move(l)); }

    void Start() override;
    void OnPointerDown(Vector2) override { SetPressed(interactable); }
    void OnPointerUp(Vector2, bool inside) override;
    bool PassesDragsOn() const override { return true; }

    static void Register();

private:
    bool m_on = false;
    std::vector<std::function<void(bool)>> m_listeners;
};

}  // namespace engine
