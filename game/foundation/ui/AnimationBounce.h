#pragma once

#include "engine/core/Component.h"
#include "engine/core/Tween.h"
#include "engine/core/Vector3.h"

namespace Tessaro {

// A decoration that jumps from m_From toward m_To (local positions) while it is active.
class AnimationBounce : public engine::Component {
public:
    engine::Vector3 m_From, m_To;
    float m_JumpPower = 2;
    int m_Jumps = 1000;
    float m_Duration = 1000;
    engine::Sequence m_Sequence;  // the running animation

    void OnEnable() override;
    void OnDisable() override;
    static void RegisterComponent();
};

}  // namespace Tessaro
