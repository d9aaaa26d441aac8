/*
 * Keeps one shared list of tweens: new ones are added to it, Update steps each by scaled or
 * unscaled time, and the kill and query calls search it.
 */
#pragma once
// Internal: the running tweens, advanced once per frame.

#include <memory>
#include <vector>

#include "engine/core/TweenData.h"

namespace engine::detail {

class TweenManager {
public:
    static TweenManager& Get();
    void Add(std::shared_ptr<TweenData> t);
    void Update(double dt, double unscaledDt);
    int Kill(const void* target, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;
    void Clear();

private:
    std::vector<std::shared_ptr<TweenData>> tweens_;
};

}  // namespace engine::detail
