#pragma once
// A stream of icons flying from one anchor to another, one every 0.1 s: each is a copy of the
// icon template made under m_from, moves to m_to in 0.2 s and is destroyed 0.3 s after it was
// made. The flight's duration caps the count (one icon per 0.1 s), so a large reward costs no
// more objects than a small one.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Tessaro {

class FlyReward : public engine::Component {
public:
    static constexpr float kIntervalSeconds = 0.1f;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kLifeSeconds = 0.3f;

    // The icon: a template path ("UI/Widgets/FlyCoin"), copied for each flying icon.
    std::string m_prefab;
    // Sound name played once per icon on the effects player; empty for none.
    std::string m_sfx;
    engine::Ref<engine::SceneObject> m_from;
    engine::Ref<engine::SceneObject> m_to;
    int m_n = 0;  // icons of the running flight

    // Sends min(n, duration / 0.1) icons; n <= 0 sends none.
    void Animate(int n, float duration);
    static int IconCount(int n, float duration);

    // Icons made so far (tests and diagnostics).
    int IconsMade() const { return m_made; }

    static void RegisterComponent();

private:
    engine::Routine StepFly();
    int m_made = 0;
};

}  // namespace Tessaro
