#pragma once
// The queue of work handed to the main thread (HTTP completions, advertisement callbacks).
// Post is safe from any thread; the engine drains the queue once per frame, first thing.

#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> work);
    // Runs what was queued before this call, in posting order; work posted meanwhile waits
    // for the next frame.
    static void Drain();
    static void Clear();
    // Whether work is queued for the next frame.
    static bool HasPending();
    // Called (from the posting thread) after each Post, so that a backend sleeping between
    // frames wakes up; empty removes it.
    static void SetWakeHook(std::function<void()> hook);
};

}  // namespace engine
