/*
 * Keeps deferred component calls in one list and runs those whose game time has come. RunDue works
 * from a snapshot, so the calls it makes may schedule or cancel others, and entries marked
 * cancelled are swept out when the pass ends. Nothing here locks, so use must stay on one thread.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <limits>

#include "engine/core/Component.h"

namespace engine::detail {
namespace {
// Lets a call run when rounding has put its due time a hair after `now`.
constexpr double kEpsilon = 1e-6;
}

InvokeScheduler& InvokeScheduler::Get() {
    static InvokeScheduler s;
    return s;
}

void InvokeScheduler::Schedule(Component* owner, MemberKey key, std::function<void()> call,
                               double due, double repeat) {
    auto e = std::make_shared<Entry>();
    e->owner = owner;
    // Used only for comparison, so entries can still be matched to their owner after the weak
    // handle reads null.
    e->ownerRaw = owner;
    e->key = key;
    e->call = std::move(call);
    e->due = due;
    e->repeat = repeat;
    e->seq = nextSeq_++;
    entries_.push_back(std::move(e));
}

void InvokeScheduler::Cancel(const Component* owner, const MemberKey* key) {
    for (auto& e : entries_) {
        if (e->ownerRaw == owner && (!key || e->key == *key))
            e->cancelled = true;
    }
    // During a pass the mark is enough: RunDue skips the entry and erases it at the end.
    if (!running_) {
        std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
    }
}

// A one-shot call asking about itself while it runs gets false, since RunDue has already marked
// it; a repeating one gets true.
bool InvokeScheduler::IsInvoking(const Component* owner, const MemberKey* key) const {
    for (const auto& e : entries_) {
        if (e->cancelled || e->ownerRaw != owner || !e->owner)
            continue;
        if (!key || e->key == *key)
            return true;
    }
    return false;
}

double InvokeScheduler::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& e : entries_)
        if (!e->cancelled && e->due < next)
            next = e->due;
    return next;
}

void InvokeScheduler::RunDue(double now) {
    std::uint64_t limit = nextSeq_;
    std::vector<std::shared_ptr<Entry>> due;
    for (const auto& e : entries_) {
        if (!e->cancelled && e->seq < limit && e->due <= now + kEpsilon)
            due.push_back(e);
    }
    // Earliest due time first, and calls due at the same time run in the order they were
    // scheduled.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    running_ = true;
    for (const auto& e : due) {
        if (e->cancelled)
            continue;
        if (!e->owner) {
            e->cancelled = true;
            continue;
        }
        if (e->repeat > 0) {
            // With repeat 1 and due 5, a pass at 5.2 sets 6, keeping the rhythm. A pass at 8.5
            // finds 6 already past and sets 9.5, so missed runs are dropped, not caught up.
            e->due += e->repeat;
            if (e->due <= now + kEpsilon)
                e->due = now + e->repeat;
        } else {
            e->cancelled = true;
        }
        auto call = e->call;  // the entry may be cancelled by its own call
        call();
    }
    running_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->cancelled || !e->owner; });
}

void InvokeScheduler::Clear() {
    entries_.clear();
}

}  // namespace engine::detail
