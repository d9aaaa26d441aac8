#pragma once
// Argument of the advertisement notifications of the global event channel (numbers 1 to 7).
// The advertisement manager always sends zeros; listeners read nothing from it.

#include "game/foundation/core/EventArgs.h"

namespace Tessaro {

class EventArgs_AdInfo : public EventArgs {
public:
    int mReadyStatus = 0;
    int mReadyCount = 0;
    int mAdIndex = 0;
};

}  // namespace Tessaro
