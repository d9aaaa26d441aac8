#pragma once
// What a single tap on a game board does (EventBus::TapMode).

namespace Tessaro {

enum class TapMode : int {
    DIG = 0,
    MARK = 1,
};

}  // namespace Tessaro
