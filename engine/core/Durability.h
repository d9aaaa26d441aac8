#pragma once
// A signal raised after every durable write (a data file replaced or removed, a settings
// commit). On the desktop nobody listens: the write is on disk when the call returns. In the
// browser the data folder lives in memory and is copied to IndexedDB; the web platform
// listens and schedules that copy, so a closed tab loses nothing that was written.

#include <functional>

namespace engine {

class Durability {
public:
    // Called by the writers after the write has succeeded (any thread).
    static void Written();
    // One listener; empty removes it.
    static void SetListener(std::function<void()> listener);
};

}  // namespace engine
