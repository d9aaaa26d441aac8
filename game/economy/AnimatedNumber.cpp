/*
 * Counts a label's number towards a target by planning a whole step and repeating it in a routine.
 * Animate stores the plan in the members and starts StepChange, which reads them as it runs;
 * SetValue stops that and shows a number directly. A nonzero m_step marks a count in progress.
 */
#include "game/economy/AnimatedNumber.h"

#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"

namespace Tessaro {

AnimatedNumber::Plan AnimatedNumber::PlanFor(int from, int to, float duration) {
    Plan plan{};
    plan.ticks = static_cast<int>(duration / kTickSeconds);
    // Change per 0.1 s tick: 0 to 25 over 1.0 s is 2.5, cut to 2, so ten ticks reach 20 and
    // StepChange jumps the last 5.
    float q = static_cast<float>(to - from) / duration / 10.0f;
    // A zero or negative duration gives no finite step: the sign rule below makes it one.
    plan.step = std::isfinite(q) && duration > 0 ? static_cast<int>(q) : 0;
    if (plan.ticks < 0)
        plan.ticks = 0;
    // A small change truncates to 0, so it moves by 1 instead: 0 to 3 over 2.0 s gives 0.15 and
    // arrives after three ticks.
    if (to < from && plan.step >= 0)
        plan.step = -1;
    if (to > from && plan.step <= 0)
        plan.step = 1;
    if (to == from)
        plan.step = 0;
    return plan;
}

void AnimatedNumber::BindText() {
    if (!m_text)
        m_text = GetComponent<engine::Text>();
}

void AnimatedNumber::Show() {
    BindText();
    if (engine::Text* t = m_text.get())
        t->SetText(std::to_string(m_current));
}

void AnimatedNumber::SetValue(int v) {
    StopRoutine(m_routine);
    m_routine = {};
    m_current = v;
    m_to = v;
    m_step = 0;
    Show();
}

void AnimatedNumber::Animate(int nTo, float duration) {
    BindText();
    Plan plan = PlanFor(m_current, nTo, duration);
    if (plan.step == 0) {
        // Already there: nothing changes, nothing is shown anew; but a count still running
        // towards another value stops here, or it would end on that value.
        if (m_step != 0) {
            StopRoutine(m_routine);
            m_current = nTo;
            m_to = nTo;
            m_step = 0;
            Show();
        }
        return;
    }
    m_to = nTo;
    m_step = plan.step;
    m_n = plan.ticks;
    // Two routines would both add to m_current, so the older one ends first.
    StopRoutine(m_routine);
    m_routine = StartRoutine(StepChange());
}

void AnimatedNumber::Animate(int nFrom, int nTo, float duration) {
    m_current = nFrom;
    Animate(nTo, duration);
}

engine::Routine AnimatedNumber::StepChange() {
    for (int i = 0; i < m_n && (m_step > 0 ? m_current < m_to : m_current > m_to); ++i) {
        m_current += m_step;
        Show();
        co_await engine::WaitSeconds(kTickSeconds);
    }
    // Makes up what truncation left over; with zero ticks this is the whole change.
    m_current = m_to;
    m_step = 0;
    Show();
}

void AnimatedNumber::RegisterComponent() {
    engine::ComponentRegistry::Register<AnimatedNumber>("AnimatedNumber")
        .Field("m_text", &AnimatedNumber::m_text)
        .Field("m_current", &AnimatedNumber::m_current);
}

}  // namespace Tessaro
