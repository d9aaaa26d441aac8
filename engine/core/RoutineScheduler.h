#pragma once
// Internal: the running routines of all components.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}

namespace engine::detail {

class RoutineScheduler {
public:
    static RoutineScheduler& Get();
    ~RoutineScheduler() { Clear(); }

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const Component* owner, RoutineHandle handle);
    void StopAll(const Component* owner);
    // Resumes every routine whose wait is over (those started during this pass wait).
    void RunDue();
    void Clear();
    // Routines alive (started, not finished or stopped).
    size_t size() const;
    // Seconds of real time until some routine can go on: 0 when one waits for the next frame
    // or for a condition (checked every frame), +infinity when none is alive. Game-time waits
    // are converted with the time scale (a scale of 0 never wakes them).
    double SecondsUntilReady() const;

private:
    struct Entry {
        std::uint64_t id;
        Ref<Component> owner;
        const Component* ownerRaw;
        std::vector<Routine::Handle> stack;  // innermost last
        bool running = false;
        bool stopped = false;
    };
    void Step(Entry& e);
    static bool Ready(const Entry& e);
    static void Release(Entry& e);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int iterating_ = 0;
};

}  // namespace engine::detail
