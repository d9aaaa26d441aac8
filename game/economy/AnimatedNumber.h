#pragma once
// A number shown by a text label that counts towards a new value in ticks of 0.1 s: an even
// step per tick (truncated, so it never overshoots), landing exactly on the target after at
// most the given duration. A second Animate while one runs takes over with the new target.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace Tessaro {

class AnimatedNumber : public engine::Component {
public:
    static constexpr float kTickSeconds = 0.1f;

    // The label; when unbound, the text label of this object is taken on first need.
    engine::Ref<engine::Text> m_text;
    int m_current = 0;  // the number shown now
    int m_to = 0;       // target of the running animation
    int m_step = 0;     // change per tick; 0 when no animation runs
    int m_n = 0;        // most ticks of the running animation

    int Value() const { return m_current; }
    // Shows v at once, ending any running animation there.
    void SetValue(int v);
    void Animate(int nTo, float duration);
    void Animate(int nFrom, int nTo, float duration);

    // Ticks and step of an animation from `from` to `to` over `duration` (single precision);
    // step 0 means there is nothing to animate.
    struct Plan {
        int ticks;
        int step;
    };
    static Plan PlanFor(int from, int to, float duration);

    static void RegisterComponent();

private:
    void BindText();
    void Show();
    engine::Routine StepChange();
    engine::RoutineHandle m_routine{};
};

}  // namespace Tessaro
