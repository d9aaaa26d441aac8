#pragma once

#include "engine/input/Touch.h"

namespace engine {

// Routes touches to the interface's controls. A touch that begins over a raycast target goes
// to the nearest interactable control above that target and stays with it until it ends; a
// touch on a button that then drags further than the drag distance is handed to the scroll
// view around the button instead. A touch that begins anywhere but on the focused input field
// ends its edit.
class UIEventSystem {
public:
    static void OnTouch(const Touch& touch);
    // Drops every captured touch.
    static void Reset();
    static float dragDistance;  // pixels
};

}  // namespace engine
