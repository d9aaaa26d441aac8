/*
 * Turns elapsed time into eased values and callbacks. Advance adds a frame's time and hands the
 * position to GoTo, which either applies a value or, for a sequence, drives each child's GoTo
 * directly, so a child's delay, start and completion are handled by the sequence and not by
 * Advance. The Tween and Sequence methods work on the TweenData behind d_ and do nothing when it
 * is null.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/TweenManager.h"

namespace engine {
namespace detail {

double TweenData::TotalDuration() const {
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * std::max(loops, 1);
}

void TweenData::GoTo(double position) {
    double total = TotalDuration();
    if (position > total)
        position = total;
    if (position < 0)
        position = 0;
    int loop = 0;
    double frac = 1;
    if (duration > 0) {
        double d = duration;
        loop = static_cast<int>(std::floor(position / d));
        frac = (position - loop * d) / d;
        // At the very end the division would name a loop past the last: 3 loops of 2 s at position
        // 6 give loop 3, fraction 0. This makes it loop 2, fraction 1.
        if (position >= total) {
            loop = std::max(loops, 1) - 1;
            frac = 1;
        }
    }
    // Odd loops run backwards, so two Yoyo loops end on the starting value.
    if (loopType == LoopType::Yoyo && (loop % 2) == 1)
        frac = 1 - frac;
    if (!isSequence) {
        if (apply)
            apply(Evaluate(ease, static_cast<float>(frac)));
        return;
    }
    if (loop != lastLoop) {
        // A new loop lets callbacks and completions fire again, while started is kept, so a
        // child's onStart runs only once.
        lastLoop = loop;
        for (auto& item : items) {
            item.fired = false;
            if (item.tween)
                item.tween->completed = false;
        }
    }
    // Positions mix float durations and double time: compare with a tolerance, and let the
    // end of the sequence be the end of every item in it.
    constexpr double kEps = 1e-5;
    const bool atEnd = frac >= 1;
    double s = frac * duration;
    for (auto& item : items) {
        if (!item.tween) {
            if (!item.fired && (atEnd || s + kEps >= item.at)) {
                item.fired = true;
                if (item.callback)
                    item.callback();
            }
            continue;
        }
        TweenData& child = *item.tween;
        if (child.killed || child.TargetGone())
            continue;
        double start = item.at + child.delay;
        if (!atEnd && s + kEps < start)
            continue;
        if (!child.started) {
            child.started = true;
            if (child.onStart)
                child.onStart();
        }
        double local = s - start;
        if (atEnd || local + kEps >= child.TotalDuration())
            local = child.TotalDuration();
        child.GoTo(local);
        if (local >= child.TotalDuration() && !child.completed) {
            child.completed = true;
            if (child.onComplete)
                child.onComplete();
        }
    }
}

bool TweenData::Advance(double dt) {
    if (killed)
        return true;
    if (TargetGone()) {
        killed = true;
        return true;
    }
    elapsed += dt;
    double local = elapsed - delay;
    if (local < 0)
        return false;
    if (!started) {
        started = true;
        if (onStart)
            onStart();
    }
    const bool finishing = local + 1e-6 >= TotalDuration();
    GoTo(finishing ? TotalDuration() : local);  // the end value exactly
    // Applying the value or a child's callback may have killed this tween during GoTo; onComplete
    // must then not run.
    if (killed)
        return true;
    if (finishing) {
        Finish(true);
        return true;
    }
    return false;
}

void TweenData::Finish(bool callComplete) {
    if (completed || killed)
        return;
    // Set before the callback, so a Kill from inside it returns at once. The callback runs from a
    // copy because it may itself call OnComplete and replace the stored one.
    completed = true;
    if (callComplete && onComplete) {
        auto cb = onComplete;
        cb();
    }
}

}  // namespace detail

Tween& Tween::SetDelay(float seconds) {
    if (d_)
        d_->delay = seconds > 0 ? seconds : 0;
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (d_)
        d_->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (d_) {
        d_->loops = loops == 0 ? 1 : loops;
        d_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (d_)
        d_->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (d_) {
        d_->target = target;
        d_->targetLife = target ? target->lifeToken() : nullptr;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (d_)
        d_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!d_ || d_->killed || d_->completed)
        return;
    if (complete && !d_->TargetGone()) {
        if (!d_->started) {
            d_->started = true;
            if (d_->onStart)
                d_->onStart();
        }
        // An endless tween has no end position to go to, so its value stays where it is, but
        // onComplete still runs.
        if (d_->loops >= 0)
            d_->GoTo(d_->TotalDuration());
        d_->Finish(true);
    }
    // Set last, since Finish does nothing on a killed tween.
    d_->killed = true;
}

bool Tween::IsActive() const {
    return d_ && !d_->killed && !d_->completed;
}
bool Tween::IsComplete() const {
    return d_ && d_->completed;
}
float Tween::Duration() const {
    return d_ ? d_->duration : 0;
}

namespace {

// Puts a child at a start time and stretches the sequence to cover it. The child's delay and
// length are read here, so changing them later does not stretch it again. For example, an Append
// of 1 s, a Join of 2 s and another Append start at 0, 0 and 2.
void Place(detail::TweenData& seq, double at, const Tween& t) {
    auto child = t.data();
    // A sequence placed in itself would make GoTo recurse without end.
    if (!child || child.get() == &seq)
        return;
    child->inSequence = true;
    if (child->loops < 0)
        child->loops = 1;  // an endless child would never let the rest run
    seq.items.push_back({at, child, nullptr, false});
    seq.lastStart = at;
    double end = at + child->delay + child->TotalDuration();
    if (end > seq.duration)
        seq.duration = static_cast<float>(end);
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (d_)
        Place(*d_, d_->duration, tween);
    return *this;
}
Sequence& Sequence::Join(Tween tween) {
    if (d_)
        Place(*d_, d_->lastStart, tween);
    return *this;
}
Sequence& Sequence::Insert(float seconds, Tween tween) {
    if (d_) {
        // Place moves lastStart; putting it back keeps a following Join beside the last appended
        // tween and not the inserted one.
        double last = d_->lastStart;
        Place(*d_, seconds, tween);
        d_->lastStart = last;
    }
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (d_ && seconds > 0) {
        // The interval counts as the last item: after 2 s, an interval of 1 s makes a Join start
        // at 2 and an Append at 3.
        d_->lastStart = d_->duration;
        d_->duration += seconds;
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (d_)
        d_->items.push_back({d_->duration, nullptr, std::move(callback), false});
    return *this;
}
Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (d_) {
        d_->items.push_back({seconds, nullptr, std::move(callback), false});
        if (seconds > d_->duration)
            d_->duration = seconds;
    }
    return *this;
}

}  // namespace engine
