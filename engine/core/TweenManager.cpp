/*
 * Holds a shared reference to the running tweens, steps them and drops those that have ended or
 * now belong to a sequence. Handles share the same state, so a callback can kill or finish a tween
 * in the middle of a pass; the loops therefore walk a copy of the list and test the flags again
 * for each entry.
 */
#include "engine/core/TweenManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace engine::detail {

TweenManager& TweenManager::Get() {
    static TweenManager m;
    return m;
}

void TweenManager::Add(std::shared_ptr<TweenData> t) {
    t->createdFrame = Time::frameCount();
    tweens_.push_back(std::move(t));
}

void TweenManager::Update(double dt, double unscaledDt) {
    // Callbacks run during a step may add tweens, and growing the list being walked would
    // invalidate the loop.
    std::vector<std::shared_ptr<TweenData>> snapshot = tweens_;
    std::uint64_t frame = Time::frameCount();
    for (const auto& t : snapshot) {
        if (t->inSequence || t->killed || t->completed)
            continue;
        // A tween made during this frame takes its first step on the next one.
        if (t->createdFrame == frame)
            continue;
        t->Advance(t->unscaled ? unscaledDt : dt);
    }
    std::erase_if(tweens_,
                  [](const auto& t) { return t->inSequence || t->killed || t->completed; });
}

// A null target matches the tweens that have none, such as those from Tweens::To without
// SetTarget. Tweens inside a sequence are skipped and not counted.
int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        if (t->target != target || t->inSequence || t->killed || t->completed)
            continue;
        Tween(t).Kill(complete);
        ++n;
    }
    std::erase_if(tweens_, [](const auto& t) { return t->killed || t->completed; });
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (const auto& t : snapshot) {
        if (t->inSequence || t->killed || t->completed)
            continue;
        Tween(t).Kill(complete);
        ++n;
    }
    tweens_.clear();
    return n;
}

// A tween whose target has died may still be listed, so it is ruled out here.
bool TweenManager::IsTweening(const void* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return t->target == target && !t->inSequence && !t->killed && !t->completed &&
               !t->TargetGone();
    });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->inSequence && !t->killed && !t->completed && !t->TargetGone();
    }));
}

void TweenManager::Clear() {
    tweens_.clear();
}

}  // namespace engine::detail
