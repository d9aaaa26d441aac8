#pragma once
// The numbers of the global event channel (GlobalEventManager): one slot each for 0 to 8.

namespace Tessaro {

enum GlobalEventDef {
    EVENT_GLOBAL_BEGIN = 0,  // marks the start of the numbers
    EVENT_GLOBAL_AD_LOADED = 1,
    EVENT_GLOBAL_AD_FAILLOAD = 2,
    EVENT_GLOBAL_AD_OPENED = 3,
    EVENT_GLOBAL_AD_WATCHED = 4,
    EVENT_GLOBAL_AD_CLICKED = 5,
    EVENT_GLOBAL_AD_CLOSED = 6,
    EVENT_GLOBAL_AD_CHANGED = 7,
    EVENT_LANGUAGE_CONFIG_CHANGE = 8,
    EVENT_GLOBAL_END = 9,  // the number of slots
};

}  // namespace Tessaro
