/*
 * Starts a jump animation whenever the component is enabled and kills it when disabled, so each
 * activation begins again at m_From.
 */
#include "game/foundation/ui/AnimationBounce.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Tweens.h"

namespace Tessaro {

void AnimationBounce::OnEnable() {
    engine::SceneObject* obj = gameObject();
    obj->transform().localPosition = m_From;
    engine::Transform* parent = obj->transform().parent();
    // The start is set as a local position, but the jump gets its end through the parent's
    // transform. Under an unrotated, unscaled parent at x = 10, an m_To of x = 1 becomes 11.
    engine::Vector3 end = parent ? parent->TransformPoint(m_To) : m_To;
    m_Sequence = engine::Tweens::MakeSequence();
    m_Sequence.Append(engine::Tweens::Jump(obj, end, m_JumpPower, m_Jumps, m_Duration));
    m_Sequence.SetTarget(obj);
}

void AnimationBounce::OnDisable() {
    m_Sequence.Kill();
    m_Sequence = engine::Sequence{};
}

void AnimationBounce::RegisterComponent() {
    engine::ComponentRegistry::Register<AnimationBounce>("AnimationBounce")
        .Field("m_From", &AnimationBounce::m_From)
        .Field("m_To", &AnimationBounce::m_To)
        .Field("m_JumpPower", &AnimationBounce::m_JumpPower)
        .Field("m_Jumps", &AnimationBounce::m_Jumps)
        .Field("m_Duration", &AnimationBounce::m_Duration);
}

}  // namespace Tessaro
