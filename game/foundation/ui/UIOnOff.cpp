/*
 * Shows a boolean through up to four optional elements: a tinted image, a swapped sprite, a moved
 * object and a rectangle with its own position and size. SetState stores the value and applies it
 * to those that are set; the registered fields let a template supply the elements and both looks.
 */
#include "game/foundation/ui/UIOnOff.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Tessaro {

// Applies the look even when the value is unchanged, so it can also be used to refresh the
// elements.
void UIOnOff::SetState(bool value) {
    _state = value;
    if (engine::Image* c = m_ColorObj.get())
        c->color = value ? m_ColorOn : m_ColorOff;
    if (engine::Image* i = m_ImageObj.get())
        i->sprite = value ? m_SpriteOn : m_SpriteOff;
    if (engine::SceneObject* m = m_MoveObj.get()) {
        // With the default offsets of 20 and 0 the object sits at x 20 when on and x -20 when off,
        // relative to its parent.
        float k = value ? 1.f : -1.f;
        m->transform().localPosition = {k * m_MoveX, k * m_MoveY, 0.f};
    }
    if (engine::RectTransform* r = m_RectObj.get()) {
        // Comes after the move above, so if both references name the same object, this position is
        // the one that stays.
        r->transform().localPosition = value ? m_PoseOn : m_PosOff;
        r->SetSize(value ? m_SizeOn : m_SizeOff);
    }
}

void UIOnOff::RegisterComponent() {
    engine::ComponentRegistry::Register<UIOnOff>("UIOnOff")
        .Field("m_ColorObj", &UIOnOff::m_ColorObj)
        .Field("m_ColorOff", &UIOnOff::m_ColorOff)
        .Field("m_ColorOn", &UIOnOff::m_ColorOn)
        .Field("m_ImageObj", &UIOnOff::m_ImageObj)
        .Field("m_SpriteOff", &UIOnOff::m_SpriteOff)
        .Field("m_SpriteOn", &UIOnOff::m_SpriteOn)
        .Field("m_MoveObj", &UIOnOff::m_MoveObj)
        .Field("m_MoveX", &UIOnOff::m_MoveX)
        .Field("m_MoveY", &UIOnOff::m_MoveY)
        .Field("m_RectObj", &UIOnOff::m_RectObj)
        .Field("m_PosOff", &UIOnOff::m_PosOff)
        .Field("m_SizeOff", &UIOnOff::m_SizeOff)
        .Field("m_PoseOn", &UIOnOff::m_PoseOn)
        .Field("m_SizeOn", &UIOnOff::m_SizeOn)
        .Field("_state", &UIOnOff::_state);
}

}  // namespace Tessaro
