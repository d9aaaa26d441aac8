/*
 * Connects the toolkit to the engine: component types go to their registry, and hooks link
 * templates, touch input, gestures and engine resets to the interface classes. The hooks capture
 * nothing and call static functions or work on the object passed in, so no UIModule instance is
 * needed.
 */
#include "engine/ui/UIModule.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/input/Camera.h"
#include "engine/input/GestureService.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

void UIModule::Install() {
    static bool done = false;
    // Stands before the guard, so it runs on every call, while everything below the guard runs
    // once per process.
    Input::Install();
    if (done)
        return;
    done = true;
    RectTransform::Register();
    Canvas::Register();
    CanvasScaler::Register();
    Image::Register();
    Text::Register();
    Button::Register();
    Toggle::Register();
    Slider::Register();
    InputField::Register();
    ScrollRect::Register();
    ScrollBar::Register();
    RecyclingList::Register();
    GridLayoutGroup::Register();
    HorizontalLayoutGroup::Register();
    ParticleEffect::Register();
    SpriteRenderer::Register();
    Camera::Register();
    Templates::SetRectHook([](SceneObject& obj, std::string& error) {
        RectTransform* rt = obj.GetComponent<RectTransform>();
        // A node may already carry a rect transform; reusing it avoids adding a second one.
        if (!rt)
            rt = obj.AddComponent<RectTransform>();
        obj.SetLayer("UI");
        // On failure the hook returns false with the position unsynchronised; the component and
        // the layer stay set.
        if (!rt->ReadJson(obj.rectJson(), error))
            return false;
        // settle the position now, so that a position given to the transform before the first
        // layout is seen as a move
        rt->SyncPosition();
        return true;
    });
    Input::SetTouchObserver([](const Touch& t) { UIEventSystem::OnTouch(t); });
    GestureService::SetPicker([](Vector2 p) { return UIRaycaster::Pick(p); });
    // The captures live in a static map that would otherwise carry touches across an engine reset.
    Engine::AddResetHook([] { UIEventSystem::Reset(); });
}

}  // namespace engine
