/*
 * Keeps overlay handlers in one list, newest at the end, and gives a back press to the last of
 * them, while tokens rather than positions identify entries so that overlays may close in any
 * order.
 */
#include "engine/input/BackKey.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {

struct Entry {
    int token;
    BackKey::Handler handler;
};

struct State {
    std::vector<Entry> overlays;  // oldest first
    int nextToken = 1;
};

State& Get() {
    static State state;
    static std::once_flag once;
    std::call_once(once, [] {
        Engine::AddResetHook([] {
            // Only the list is emptied; nextToken runs on, so a token kept from before the reset
            // can't remove an overlay registered after it.
            Get().overlays.clear();
        });
    });
    return state;
}

}  // namespace

int BackKey::PushOverlay(Handler handler) {
    State& s = Get();
    const int token = s.nextToken++;
    s.overlays.push_back({token, std::move(handler)});
    return token;
}

void BackKey::RemoveOverlay(int token) {
    std::erase_if(Get().overlays, [token](const Entry& e) { return e.token == token; });
}

bool BackKey::OverlayShowing() {
    return !Get().overlays.empty();
}

bool BackKey::DispatchToOverlay() {
    State& s = Get();
    if (s.overlays.empty())
        return false;
    // A copy: the handler may remove itself (closing the overlay) while it runs.
    Handler h = s.overlays.back().handler;
    if (h)
        h();
    return true;
}

}  // namespace engine
