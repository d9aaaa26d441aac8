#pragma once
// Internal: the state of one tween or sequence, shared by its handles and the manager.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Object.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

namespace detail {

struct TweenData {
    // What the tween animates; when that object is destroyed the tween dies silently.
    std::shared_ptr<LifeToken> targetLife;
    const void* target = nullptr;

    float duration = 0;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1: for ever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;

    std::function<void()> onStart;     // captures the start values
    std::function<void(float)> apply;  // eased progress, 0 → start, 1 → end
    std::function<void()> onComplete;

    double elapsed = 0;  // since the tween began, delay included
    std::uint64_t createdFrame = 0;
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool inSequence = false;

    // Sequences only.
    struct Item {
        double at = 0;
        std::shared_ptr<TweenData> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    bool isSequence = false;
    std::vector<Item> items;
    double lastStart = 0;  // where the last appended item began (for Join)
    int lastLoop = 0;

    bool TargetGone() const { return targetLife && !targetLife->alive; }
    double TotalDuration() const;
    // Moves to `position` seconds after the delay (clamped to the total).
    void GoTo(double position);
    // Advances by dt; true when the tween is over (completed or killed).
    bool Advance(double dt);
    void Finish(bool callComplete);
};

}  // namespace detail
}  // namespace engine
