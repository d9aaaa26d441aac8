#pragma once
// Registers every component type, field and handler of the game with the engine's registry, so
// that any scene or interface template can be copied. The app calls it once at start; tests that
// load the shipped scenes call it in their set-up. Installing twice is harmless.

namespace Tessaro {

class GameComponents {
public:
    static void Install();
};

}  // namespace Tessaro
