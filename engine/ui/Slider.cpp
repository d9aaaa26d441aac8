/*
 * Maps a touch position to a value in a range and shows that value through two child rectangles.
 * Pointer down and drag convert the screen x to a share of the width and pass it to SetValue,
 * which cleans the value, stores it, refreshes the visuals and then notifies. Handler and
 * listeners therefore already see the new value and layout.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/HandlerField.h"
#include "engine/ui/InheritedField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// An empty or reversed range gives 0, which also avoids dividing by zero.
float Slider::normalizedValue() const {
    return maxValue > minValue ? (m_value - minValue) / (maxValue - minValue) : 0.f;
}

void Slider::SetValue(float v, bool notify) {
    if (!(v == v))
        v = minValue;  // NaN
    // std::clamp needs its bounds in order, so a reversed range is sorted first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers)
        v = std::round(v);
    // An unchanged value ends here, so dragging within one whole-number step notifies once, not on
    // every move.
    if (v == m_value)
        return;
    m_value = v;
    LateUpdate();
    if (!notify)
        return;
    if (!onValueChanged.empty()) {
        std::string error;
        auto fn = ComponentRegistry::BindHandler<float>(onValueChanged, *gameObject(), &error);
        if (fn)
            fn(v);
        else
            Log::Error(fmt::format("slider '{}': {}", gameObject()->path(), error));
    }
    // Iterates over a copy, so a listener may call AddListener without invalidating the loop.
    auto ls = m_listeners;
    for (auto& l : ls)
        if (l)
            l(v);
}

// Places both rectangles by anchors, so they follow the slider's size: value 4 in 0 to 10 ends the
// fill at 40% of the width. Running it each frame also picks up changes to the public range
// fields.
void Slider::LateUpdate() {
    float t = normalizedValue();
    if (RectTransform* f = fillRect.get()) {
        f->anchorMin = {0, 0};
        f->anchorMax = {t, 1};
        f->SetSizeDelta({0, 0});
        f->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* h = handleRect.get()) {
        h->anchorMin = {t, 0.5f};
        h->anchorMax = {t, 0.5f};
        h->SetAnchoredPosition({0, 0});
    }
}

void Slider::SetFromScreen(Vector2 screen) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !interactable)
        return;
    auto c = rt->GetWorldCorners();
    float left = c[0].x, right = c[3].x;
    if (right - left < 1e-3f)
        return;
    // With edges at 100 and 300, a touch at 150 gives 0.25, which is 2.5 in a range of 0 to 10;
    // touches beyond an edge give that end.
    float t = std::clamp((screen.x - left) / (right - left), 0.f, 1.f);
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::OnPointerDown(Vector2 screen) {
    SetPressed(interactable);
    SetFromScreen(screen);
}

void Slider::OnPointerDrag(Vector2 screen, Vector2) {
    SetFromScreen(screen);
}

void Slider::Register() {
    auto reg = ComponentRegistry::Register<Slider>("Slider");
    InheritedField(reg, "interactable", &Selectable::interactable);
    HandlerField(reg, "onValueChanged", &Slider::onValueChanged);
    reg.Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Custom("value",
                [](Slider& s, const nlohmann::json& v, const BindContext& ctx, std::string& e) {
                    float f = 0;
                    if (!FieldCodec<float>::Read(v, f, ctx, e))
                        return false;
                    // Loading a template sets the value without calling the handler or listeners.
                    s.SetValue(f, false);
                    return true;
                });
}

}  // namespace engine
