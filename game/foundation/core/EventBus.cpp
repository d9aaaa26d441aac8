/*
 * Keeps one clearing callback per catalogue event, so one call, or an engine reset, empties them
 * all.
 */
#include "game/foundation/core/EventBus.h"

#include <vector>

#include "engine/core/Engine.h"

namespace Tessaro {
namespace {

std::vector<std::function<void()>>& Clears() {
    // Created on first use, since events register during static initialisation, before main.
    static auto* clears = new std::vector<std::function<void()>>;
    return *clears;
}

}  // namespace

void detail::RegisterCatalogueEvent(std::function<void()> clear) {
    if (Clears().empty())
        engine::Engine::AddResetHook([] { EventBus::RemoveAllListeners(); });
    Clears().push_back(std::move(clear));
}

void EventBus::RemoveAllListeners() {
    for (const auto& clear : Clears())
        clear();
}

}  // namespace Tessaro
