#include "engine/services/app/SystemOpener.h"

#include <emscripten/emscripten.h>

namespace engine {

// A new tab without a handle back to the game (noopener). The address reaches the page as a
// string argument, never as script text.
EM_JS(int, tessaro_open_tab, (const char* address), {
    var opened = window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
    return opened === null ? 0 : 1;
});

bool OpenWithSystem(const std::string& address) {
    // With noopener the browser returns null even when the tab opened, so only an exception
    // would tell of a failure; the call itself is the hand-over.
    tessaro_open_tab(address.c_str());
    return true;
}

}  // namespace engine
