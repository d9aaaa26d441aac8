#pragma once
// A handle to a running tween (see Tweens for the ways to make one). Handles are cheap to
// copy; a handle outliving its tween answers IsActive() == false and ignores the rest.
// Setters return the handle so calls chain:
//   Tweens::Scale(obj, {1.2f, 1.2f, 1}, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });

#include <functional>
#include <memory>

#include "engine/core/Ease.h"
#include "engine/core/TweenData.h"

namespace engine {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenData> d) : d_(std::move(d)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // `loops` plays (-1: for ever); Yoyo plays every second one backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Runs on unscaled time (goes on while the game is paused by timeScale 0).
    Tween& SetUnscaled(bool unscaled = true);
    // Ties the tween to an object: killed with Tweens::Kill(object), and it stops silently
    // when the object is destroyed.
    Tween& SetTarget(const Object* target);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is; with `complete`, first jumps to its end and calls
    // OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // Neither finished nor killed.
    bool IsActive() const;
    bool IsComplete() const;
    float Duration() const;

    const std::shared_ptr<detail::TweenData>& data() const { return d_; }

protected:
    std::shared_ptr<detail::TweenData> d_;
};

// A timeline of tweens and callbacks played as one tween.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenData> d) : Tween(std::move(d)) {}

    // After everything already in the sequence.
    Sequence& Append(Tween tween);
    // At the same time as the last appended (or joined) item.
    Sequence& Join(Tween tween);
    // At `seconds` from the start of the sequence.
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);
};

}  // namespace engine
