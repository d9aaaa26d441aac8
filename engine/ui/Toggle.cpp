/*
 * Keeps a toggle's state, its graphic's visibility and its observers in step. Taps and JSON
 * binding both change the state through SetIsOn, and Start applies it to the graphic once more.
 * The named handler runs before the listeners.
 */
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/HandlerField.h"
#include "engine/ui/InheritedField.h"

namespace engine {

void Toggle::Start() {
    if (SceneObject* g = graphic.get())
        g->SetActive(m_on);
}

void Toggle::SetIsOn(bool on, bool notify) {
    bool changed = on != m_on;
    m_on = on;
    if (SceneObject* g = graphic.get())
        g->SetActive(on);
    // The graphic is already updated here, so a silent or repeated set still corrects its
    // visibility.
    if (!changed || !notify)
        return;
    if (!onValueChanged.empty()) {
        std::string error;
        auto fn = ComponentRegistry::BindHandler<bool>(onValueChanged, *gameObject(), &error);
        if (fn)
            fn(on);
        else
            Log::Error(fmt::format("toggle '{}': {}", gameObject()->path(), error));
    }
    // Iterates over a copy, because a listener may call AddListener and reallocate the vector.
    auto ls = m_listeners;
    for (auto& l : ls)
        if (l)
            l(on);
}

void Toggle::OnPointerUp(Vector2, bool inside) {
    // Read before SetPressed clears it; a release without a press must not flip the state.
    bool was = pressed();
    SetPressed(false);
    if (was && inside && interactable)
        SetIsOn(!m_on);
}

void Toggle::Register() {
    auto reg = ComponentRegistry::Register<Toggle>("Toggle");
    InheritedField(reg, "interactable", &Selectable::interactable);
    HandlerField(reg, "onValueChanged", &Toggle::onValueChanged);
    reg.Field("graphic", &Toggle::graphic)
        .Custom("isOn",
                [](Toggle& t, const nlohmann::json& v, const BindContext& ctx, std::string& e) {
                    bool on = false;
                    if (!FieldCodec<bool>::Read(v, on, ctx, e))
                        return false;
                    t.SetIsOn(on, false);
                    return true;
                });
}

}  // namespace engine
