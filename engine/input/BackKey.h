#pragma once
// Who hears the back key. Something drawn over every page (a full-screen advertisement, a
// system sheet) takes the key before any page does: it registers a handler for as long as it
// shows, and the newest registered handler answers a press. Only when none is registered does
// the key go on to the pages (the game's page stack). Main thread only; Engine::Reset forgets
// every handler.

#include <functional>

namespace engine {

class BackKey {
public:
    using Handler = std::function<void()>;
    // Registers an overlay's handler; the token removes it. A null handler swallows the key.
    static int PushOverlay(Handler handler);
    // Removes the handler of the token; an unknown or spent token does nothing.
    static void RemoveOverlay(int token);
    // Whether an overlay is registered now.
    static bool OverlayShowing();
    // Gives a press to the newest overlay: true when one took it (the pages must not see it).
    static bool DispatchToOverlay();
};

}  // namespace engine
