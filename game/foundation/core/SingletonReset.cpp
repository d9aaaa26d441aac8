/*
 * Gathers reset callbacks in one shared list and runs them in registration order from a single
 * engine hook, which the first registration installs.
 */
#include "game/foundation/core/SingletonReset.h"

#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"

namespace Tessaro::detail {

void AddSingletonReset(std::function<void()> reset) {
    static std::mutex mutex;
    static auto* resets = new std::vector<std::function<void()>>;
    static std::once_flag hooked;
    std::call_once(hooked, [] {
        engine::Engine::AddResetHook([] {
            // The callbacks run from a copy after the lock is released: one that registered
            // another callback would otherwise lock this non-recursive mutex twice.
            std::vector<std::function<void()>> copy;
            {
                std::lock_guard lock(mutex);
                copy = *resets;
            }
            for (const auto& r : copy)
                r();
        });
    });
    std::lock_guard lock(mutex);
    resets->push_back(std::move(reset));
}

}  // namespace Tessaro::detail
