/*
 * Holds the listeners of each gesture type, the picker and the recogniser in one static state.
 * Process runs the recogniser, whose callback fills in the picked object and passes the gesture to
 * that type's listeners. Subscribe and Unsubscribe match entries by the owner's address alone.
 */
#include "engine/input/GestureService.h"

#include <algorithm>
#include <array>

#include "engine/input/Screen.h"

namespace engine {

namespace {

struct Entry {
    const void* owner;
    GestureService::Listener listener;
};

struct State {
    std::array<std::vector<Entry>, static_cast<std::size_t>(GestureType::Count)> listeners;
    GestureService::Picker picker;
    GestureRecognizer recognizer;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void GestureService::Subscribe(GestureType type, const void* owner, Listener listener) {
    auto& list = S().listeners[static_cast<std::size_t>(type)];
    // An owner has at most one listener per type: subscribing again replaces the old one and moves
    // it to the end of the call order.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.owner == owner; }),
        list.end());
    list.push_back({owner, std::move(listener)});
}

void GestureService::Unsubscribe(GestureType type, const void* owner) {
    auto& list = S().listeners[static_cast<std::size_t>(type)];
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.owner == owner; }),
        list.end());
}

void GestureService::Unsubscribe(const void* owner) {
    for (std::size_t t = 0; t < S().listeners.size(); ++t)
        Unsubscribe(static_cast<GestureType>(t), owner);
}

int GestureService::ListenerCount(GestureType type) {
    return static_cast<int>(S().listeners[static_cast<std::size_t>(type)].size());
}

void GestureService::SetPicker(Picker picker) {
    S().picker = std::move(picker);
}

SceneObject* GestureService::Pick(Vector2 screen) {
    return S().picker ? S().picker(screen) : nullptr;
}

GestureRecognizer& GestureService::Recognizer() {
    return S().recognizer;
}

void GestureService::Process(double now) {
    // Read anew on each call; 320 dpi gives 2 pixels per dp.
    S().recognizer.Config().pixelsPerDp = Screen::dpi() / 160.f;
    S().recognizer.Process(now, [](Gesture& g) {
        // Picks where the gesture began, so a drag isn't retargeted by what the finger passes
        // over.
        g.picked = Pick({g.startX, g.startY});
        // a copy: listeners may subscribe or unsubscribe while being called
        std::vector<Entry> list = S().listeners[static_cast<std::size_t>(g.type)];
        for (const Entry& e : list) {
            const auto& live = S().listeners[static_cast<std::size_t>(g.type)];
            // An owner unsubscribed by an earlier listener must not be called from the copy, since
            // it may be gone already.
            bool still = std::any_of(live.begin(), live.end(),
                                     [&](const Entry& l) { return l.owner == e.owner; });
            if (still && e.listener)
                e.listener(g);
        }
    });
}

// The picker and the recogniser's settings survive.
void GestureService::Reset() {
    for (auto& l : S().listeners)
        l.clear();
    S().recognizer.Reset();
}

}  // namespace engine
