/*
 * Runs coroutines on behalf of components. An entry holds a stack of coroutine handles: the
 * innermost is resumed, and when it finishes the one below goes on. Start runs a new entry at once
 * to its first wait, RunDue later picks the entries whose wait is over, and both resume through
 * Step. Since a routine may start or stop routines while it runs, a running entry is only marked
 * as stopped and freed by Step afterwards, and entries leave the list only when no pass is in
 * progress.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace detail {
namespace {
// Absorbs rounding in the clocks: a wait until 0.5 is over at 0.4999995.
constexpr double kEpsilon = 1e-6;
}

double RoutineGameTime() {
    return Time::timeAsDouble();
}
double RoutineRealTime() {
    return Time::unscaledTimeAsDouble();
}
std::uint64_t RoutineFrame() {
    return Time::frameCount();
}

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler s;
    return s;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.valid())
        return {};
    auto e = std::make_unique<Entry>();
    // Ids count up from 1, so 0 stays free for the empty handle.
    e->id = nextId_++;
    e->owner = owner;
    // The Ref reads null once the component is destroyed, but Stop and StopAll must still match
    // its entries then. This pointer is only compared, never followed.
    e->ownerRaw = owner;
    e->stack.push_back(routine.Release());
    // Entries live on the heap, so this reference survives when the routine starts others and the
    // list reallocates.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    // Keeps a nested Compact from freeing this entry during its first step. The id is read before
    // Compact below, which removes a routine that has already finished.
    ++iterating_;
    Step(ref);
    --iterating_;
    RoutineHandle handle{ref.id};
    Compact();
    return handle;
}

// Destroys the innermost frame first, since a child may refer to locals of the routine awaiting
// it.
void RoutineScheduler::Release(Entry& e) {
    while (!e.stack.empty()) {
        e.stack.back().destroy();
        e.stack.pop_back();
    }
}

void RoutineScheduler::Stop(const Component* owner, RoutineHandle handle) {
    for (auto& e : entries_) {
        // Both must match, so a component cannot stop another's routine by its id.
        if (e->id != handle.id || e->ownerRaw != owner)
            continue;
        e->stopped = true;
        // A coroutine may be destroyed only while suspended. One that stops itself is still
        // executing, so Step releases it once it suspends.
        if (!e->running)
            Release(*e);
    }
    Compact();
}

void RoutineScheduler::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->ownerRaw != owner)
            continue;
        e->stopped = true;
        if (!e->running)
            Release(*e);
    }
    Compact();
}

// Needs a non-empty stack; only the innermost routine's wait counts.
bool RoutineScheduler::Ready(const Entry& e) {
    const auto& p = e.stack.back().promise();
    switch (p.wait) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::GameSeconds:
            return Time::timeAsDouble() + kEpsilon >= p.wakeAt;
        case Routine::WaitKind::RealSeconds:
            return Time::unscaledTimeAsDouble() + kEpsilon >= p.wakeAt;
        case Routine::WaitKind::Frame:
            // Strictly greater: a wait begun in frame 10 is over in frame 11 at the earliest.
            return Time::frameCount() > p.frameOfWait;
        case Routine::WaitKind::Until:
            return !p.until || p.until();
    }
    return true;
}

double RoutineScheduler::SecondsUntilReady() const {
    double best = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_) {
        if (e->stopped || e->stack.empty())
            continue;
        const auto& p = e->stack.back().promise();
        double wait = 0;
        switch (p.wait) {
            case Routine::WaitKind::GameSeconds: {
                // With 1 second of game time left and a scale of 0.5, the real wait is 2 seconds.
                double scale = Time::timeScale();
                wait = scale > 0 ? (p.wakeAt - Time::timeAsDouble()) / scale
                                 : std::numeric_limits<double>::infinity();
                break;
            }
            case Routine::WaitKind::RealSeconds:
                wait = p.wakeAt - Time::unscaledTimeAsDouble();
                break;
            default:
                wait = 0;
                break;
        }
        // An overdue wait comes out negative and counts as 0.
        best = std::min(best, std::max(0.0, wait));
    }
    return best;
}

void RoutineScheduler::Step(Entry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.stopped) {
        Routine::Handle h = e.stack.back();
        // The finished wait is erased before resuming, so only what the routine awaits next
        // counts. Dropping the predicate also frees what it captured.
        h.promise().wait = Routine::WaitKind::None;
        h.promise().until = nullptr;
        h.resume();
        if (e.stopped)
            break;
        if (h.done()) {
            // An exception ends the whole entry: it is logged, not passed to an awaiting parent,
            // and the parents' frames are destroyed too.
            if (h.promise().error) {
                try {
                    std::rethrow_exception(h.promise().error);
                } catch (const std::exception& ex) {
                    Log::Error(fmt::format("Routine ended by an exception: {}", ex.what()));
                } catch (...) {
                    Log::Error("Routine ended by an exception");
                }
                Release(e);
                break;
            }
            h.destroy();
            e.stack.pop_back();
            continue;  // the awaiting parent goes on at once
        }
        if (Routine::Handle child = h.promise().pendingChild) {
            // Cleared so that the parent's next suspension is not taken for the same child again.
            h.promise().pendingChild = {};
            e.stack.push_back(child);
            continue;  // a child routine runs at once up to its first wait
        }
        break;  // waiting
    }
    e.running = false;
    if (e.stopped)
        Release(e);
}

void RoutineScheduler::RunDue() {
    ++iterating_;
    // Routines started during the pass are appended beyond this count and wait for the next one.
    // Indexes stay valid because nothing is removed while iterating_ is above zero.
    size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || e.stack.empty())
            continue;
        if (!e.owner) {  // owner gone without stopping us
            e.stopped = true;
            Release(e);
            continue;
        }
        if (Ready(e))
            Step(e);
    }
    --iterating_;
    Compact();
}

void RoutineScheduler::Compact() {
    // A counter rather than a flag, because a routine resumed by RunDue can call Start, which
    // nests.
    if (iterating_ > 0)
        return;
    std::erase_if(entries_, [](const auto& e) { return e->stack.empty() && !e->running; });
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) {
        e->stopped = true;
        if (!e->running)
            Release(*e);
    }
    Compact();
}

// Finished entries can linger until the next Compact, so the stacks are checked instead of taking
// the list's length.
size_t RoutineScheduler::size() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->stack.empty(); }));
}

}  // namespace detail
}  // namespace engine
