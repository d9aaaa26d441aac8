/*
 * Shows a short message as a timed copy of a shared prefab under the UI pages container. Show
 * places, activates and fills the copy, schedules its removal and a delayed Relayout, then returns
 * the component, or null if the copy could not be set up.
 */
#include "game/foundation/ui/FloatText.h"

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"

namespace Tessaro {

FloatText* FloatText::Show(const std::string& msg, engine::Color color, float timeout, float posY) {
    engine::SceneObject* container = engine::Find("Canvas/UIPages");
    if (!container) {
        engine::Log::Error("FloatText: there is no Canvas/UIPages");
        return nullptr;
    }
    engine::SceneObject* copy = engine::Instantiate(m_sharedPrefab, container);
    if (!copy)
        return nullptr;
    FloatText* ft = copy->GetComponent<FloatText>();
    if (!ft) {
        engine::Log::Error(
            fmt::format("FloatText: '{}' has no FloatText component", m_sharedPrefab));
        // The copy is already in the scene, so it has to be removed before giving up.
        engine::DestroyImmediate(copy);
        return nullptr;
    }
    copy->transform().localPosition = {0.f, posY, 0.f};
    copy->SetActive(true);
    // Without a text object the copy is still shown and returned.
    if (engine::Text* t = ft->m_text.get()) {
        t->SetText(msg);
        t->color = color;
    }
    // The returned pointer must not be used once timeout has passed.
    engine::Destroy(copy, timeout);
    ft->Invoke(&FloatText::Relayout, 0.05f);
    return ft;
}

// Switching the holder off and on makes its components go through enabling again, now with the
// message in place.
void FloatText::Relayout() {
    if (engine::SceneObject* holder = m_obj.get()) {
        holder->SetActive(false);
        holder->SetActive(true);
    }
}

void FloatText::RegisterComponent() {
    engine::ComponentRegistry::Register<FloatText>("FloatText")
        .Field("m_obj", &FloatText::m_obj)
        .Field("m_text", &FloatText::m_text);
}

}  // namespace Tessaro
