#pragma once
// The listeners one owner has added, kept so that they leave together: Clear (or the set's
// destruction) removes from each event exactly what this set added there, so an owner
// subscribes in one place and never writes a matching removal list.
//
//   m_events.Add(EventBus::NewGame, this, &MineGrid::On_NewGame);   // in OnEnable
//   m_events.Clear();                                                // in OnDisable, OnDestroy
//
// Events of the catalogue live as long as the process; a numbered channel of the
// GlobalEventManager is left only while the manager joined still exists.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/foundation/core/Event.h"
#include "game/foundation/core/GlobalEventManager.h"

namespace Tessaro {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { Clear(); }

    // Adds the listener to the event and keeps it for Clear. `event` must outlive the set or
    // its Clear.
    template <class... Args>
    void Add(Event<Args...>& event, Listener<Args...> listener) {
        if (!listener.valid())
            return;
        event.AddListener(listener);
        removals_.push_back([&event, l = std::move(listener)] { event.RemoveListener(l); });
    }
    template <class... Args, class C, class M>
    void Add(Event<Args...>& event, C* receiver, M handler) {
        Add(event, Listener<Args...>::Bind(receiver, handler));
    }

    // Subscribes to one numbered channel of the GlobalEventManager (made when missing).
    template <class C, class M>
    void AddGlobal(int eventId, C* receiver, M handler) {
        GlobalEventManager* g = GlobalEventManager::Instance();
        if (!g)
            return;
        const EventNotify notify = EventNotify::Bind(receiver, handler);
        g->SubscribeEvent(eventId, notify);
        removals_.push_back([manager = engine::Ref<GlobalEventManager>(g), eventId, notify] {
            if (GlobalEventManager* live = manager.get())
                live->UnSubscribeEvent(eventId, notify);
        });
    }

    // Removes everything the set added, newest first; the set is empty afterwards. A removal
    // that adds to the set meanwhile is kept for the next Clear.
    void Clear() {
        std::vector<std::function<void()>> now;
        now.swap(removals_);
        for (auto it = now.rbegin(); it != now.rend(); ++it)
            (*it)();
    }

    bool empty() const { return removals_.empty(); }
    int size() const { return static_cast<int>(removals_.size()); }

private:
    std::vector<std::function<void()>> removals_;
};

}  // namespace Tessaro
