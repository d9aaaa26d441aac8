#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A horizontal value picker: touching or dragging along its element sets the value between
// minValue and maxValue (whole numbers when asked); fillRect stretches from the left to the
// value, handleRect sits at it. The handler ("onValueChanged", taking a float) and listeners
// hear every change.
class Slider : public Selectable {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    std::string onValueChanged;

    float value() const { return m_value; }
    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    void AddListener(std::function<void(float)> l) { m_listeners.push_back(std::move(l)); }

    void LateUpdate() override;
    void OnPointerDown(Vector2 screen) override;
    void OnPointerDrag(Vector2 screen, Vector2) override;
    void OnPointerUp(Vector2, bool) override { SetPressed(false); }

    static void Register();

private:
    void SetFromScreen(Vector2 screen);
    float m_value = 0;
    std::vector<std::function<void(float)>> m_listeners;
};

}  // namespace engine
