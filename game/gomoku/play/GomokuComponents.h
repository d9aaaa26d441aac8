#pragma once
// Registers the components of the Gomoku screen (board, page, opponent dialogs).

namespace Tessaro {

struct GomokuComponents {
    static void Register();
};

}  // namespace Tessaro
