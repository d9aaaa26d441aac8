/*
 * Connects a component to the World, which handles its enabling and disabling, and to the
 * schedulers that hold its deferred calls and routines. Each scheduler call passes the component
 * itself as the owner, so cancelling or querying touches its own entries. Requests on a destroyed
 * component are dropped here, silently for deferred calls and with a warning for routines.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

namespace {
const std::string kNoName;
}

Component::~Component() = default;

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::name() const {
    // Callable without an owner, which the log lines below rely on.
    return owner_ ? owner_->name() : kNoName;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || IsDestroyed())
        return;
    // Stored even under an inactive object: no callback is due then, but isActiveAndEnabled takes
    // the new value into account once the object is active.
    enabled_ = enabled;
    if (!owner_ || !owner_->activeInHierarchy())
        return;
    if (enabled) {
        detail::World::Get().EnableIfNeeded(*this);
    } else {
        detail::World::Get().DisableIfNeeded(*this, false);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !IsDestroyed();
}

void Component::ScheduleInvoke(MemberKey key, std::function<void()> call, double delay,
                               double repeat) {
    if (IsDestroyed())
        return;
    if (delay < 0)
        delay = 0;
    // The scheduler takes an absolute game time: a delay of 2.5 asked at 10.0 is due at 12.5. A
    // repeat of -1, as Invoke passes, means a single call.
    detail::InvokeScheduler::Get().Schedule(this, key, std::move(call),
                                            Time::timeAsDouble() + delay, repeat);
}

void Component::RefuseInvoke() const {
    Log::Error(fmt::format("Invoke on '{}': the method belongs to another class", name()));
}

void Component::CancelInvokeKey(const MemberKey& key) {
    detail::InvokeScheduler::Get().Cancel(this, &key);
}

void Component::CancelInvoke() {
    // A null key stands for every deferred call of this component, whichever member it names.
    detail::InvokeScheduler::Get().Cancel(this, nullptr);
}

bool Component::IsInvokingKey(const MemberKey& key) const {
    return detail::InvokeScheduler::Get().IsInvoking(this, &key);
}

bool Component::IsInvoking() const {
    return detail::InvokeScheduler::Get().IsInvoking(this, nullptr);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed() || IsDestroying() || !owner_ || !owner_->activeInHierarchy()) {
        Log::Warning(
            fmt::format("Routine not started: the object '{}' is inactive or destroyed", name()));
        return {};
    }
    return detail::RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle)
        detail::RoutineScheduler::Get().Stop(this, handle);
}

void Component::StopAllRoutines() {
    detail::RoutineScheduler::Get().StopAll(this);
}

}  // namespace engine
