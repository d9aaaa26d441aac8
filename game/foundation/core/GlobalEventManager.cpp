/*
 * Maps event numbers to listener slots, checking the range before any indexing, so an unknown
 * number leaves every slot untouched.
 */
#include "game/foundation/core/GlobalEventManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Tessaro {

EventElement* GlobalEventManager::Slot(int iEventID, const char* operation) {
    // Accepts 0 to 8; EVENT_GLOBAL_END, 9, is the slot count and is refused.
    if (iEventID < 0 || iEventID >= kSlotCount) {
        engine::Log::Warning(
            fmt::format("GlobalEventManager.{}: no slot for event number {}", operation, iEventID));
        return nullptr;
    }
    return &m_slots[static_cast<size_t>(iEventID)];
}

GlobalEventManager* GlobalEventManager::SubscribeEvent(int iEventID, const EventNotify& fun) {
    if (EventElement* slot = Slot(iEventID, "SubscribeEvent")) {
        // Removing first prevents a double call but moves the callback to the end: with A, B
        // subscribed, adding A again gives B, A.
        slot->RemoveListener(fun);
        slot->AddListener(fun);
    }
    return this;
}

GlobalEventManager* GlobalEventManager::UnSubscribeEvent(int iEventID, const EventNotify& fun) {
    if (EventElement* slot = Slot(iEventID, "UnSubscribeEvent"))
        slot->RemoveListener(fun);
    return this;
}

void GlobalEventManager::SetEvent(int iEventID, const EventArgs* args) {
    if (EventElement* slot = Slot(iEventID, "SetEvent"))
        slot->Invoke(iEventID, args);
}

int GlobalEventManager::ListenerCount(int iEventID) const {
    // Slot is not const, so the range check is repeated here, without the warning.
    if (iEventID < 0 || iEventID >= kSlotCount)
        return 0;
    return m_slots[static_cast<size_t>(iEventID)].ListenerCount();
}

void GlobalEventManager::OnDestroy() {
    for (auto& slot : m_slots)
        slot.RemoveAllListeners();
}

}  // namespace Tessaro
