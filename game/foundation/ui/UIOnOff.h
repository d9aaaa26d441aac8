#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace Tessaro {

// An on/off indicator: each optional element it has follows the state.
class UIOnOff : public engine::Component {
public:
    engine::Ref<engine::Image> m_ColorObj;  // takes m_ColorOn or m_ColorOff
    engine::Color m_ColorOff{1, 1, 1, 1};
    engine::Color m_ColorOn{0, 1, 0, 1};
    engine::Ref<engine::Image> m_ImageObj;  // takes m_SpriteOn or m_SpriteOff
    engine::Sprite m_SpriteOff, m_SpriteOn;
    engine::Ref<engine::SceneObject> m_MoveObj;  // at (+x, +y) when on, (-x, -y) when off
    float m_MoveX = 20, m_MoveY = 0;
    engine::Ref<engine::RectTransform> m_RectObj;  // position and size follow the state
    engine::Vector3 m_PosOff, m_PoseOn;
    engine::Vector2 m_SizeOff, m_SizeOn;
    bool _state = false;

    bool State() const { return _state; }
    void SetState(bool value);

    static void RegisterComponent();
};

}  // namespace Tessaro
