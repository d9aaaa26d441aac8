#pragma once
// The numbered notification channel for advertisement and language notifications: one slot
// (EventElement) per GlobalEventDef number 0 to 8, each holding the callbacks (EventNotify)
// that take (event number, argument). A callback is never subscribed twice to one number.
// Main thread only.
//
//   GlobalEventManager::Instance()->SubscribeEvent(EVENT_GLOBAL_AD_WATCHED,
//       EventNotify::Bind(this, &AdDialog::On_AdWatched));
//   GlobalEventManager::Instance()->SetEvent(EVENT_GLOBAL_AD_WATCHED, &info);

#include <array>

#include "game/foundation/core/Event.h"
#include "game/foundation/core/EventArgs.h"
#include "game/foundation/core/GlobalEventDef.h"
#include "game/foundation/core/QelSingleton.h"

namespace Tessaro {

// A callback of the channel: receiver plus handler `void On_X(int iEventID, const EventArgs*)`.
using EventNotify = Listener<int, const EventArgs*>;
using EventElement = Event<int, const EventArgs*>;

class GlobalEventManager : public QelSingleton<GlobalEventManager> {
public:
    static constexpr int kSlotCount = EVENT_GLOBAL_END;

    // Removes `fun` from the slot if it is there, then adds it at the end.
    GlobalEventManager* SubscribeEvent(int iEventID, const EventNotify& fun);
    GlobalEventManager* UnSubscribeEvent(int iEventID, const EventNotify& fun);
    template <class C, class M>
    GlobalEventManager* SubscribeEvent(int iEventID, C* receiver, M handler) {
        return SubscribeEvent(iEventID, EventNotify::Bind(receiver, handler));
    }
    template <class C, class M>
    GlobalEventManager* UnSubscribeEvent(int iEventID, C* receiver, M handler) {
        return UnSubscribeEvent(iEventID, EventNotify::Bind(receiver, handler));
    }
    // Calls the slot's callbacks in the order they were added; nothing when it is empty.
    void SetEvent(int iEventID, const EventArgs* args = nullptr);

    int ListenerCount(int iEventID) const;

protected:
    void OnDestroy() override;

private:
    EventElement* Slot(int iEventID, const char* operation);
    std::array<EventElement, kSlotCount> m_slots;
};

}  // namespace Tessaro
