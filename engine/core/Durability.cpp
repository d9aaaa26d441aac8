/*
 * Keeps one process-wide callback and runs it on the thread that reports the write.
 */
#include "engine/core/Durability.h"

#include <mutex>

namespace engine {

namespace {

struct Listener {
    std::mutex mutex;
    std::function<void()> fn;
};

Listener& L() {
    static Listener listener;
    return listener;
}

}  // namespace

void Durability::Written() {
    std::function<void()> fn;
    {
        std::lock_guard lock(L().mutex);
        // Copied so that the callback runs unlocked and may call SetListener itself.
        fn = L().fn;
    }
    if (fn)
        fn();
}

void Durability::SetListener(std::function<void()> listener) {
    std::lock_guard lock(L().mutex);
    L().fn = std::move(listener);
}

}  // namespace engine
