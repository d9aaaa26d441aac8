#pragma once

#include "engine/core/Rect.h"

namespace engine {

enum class ScreenOrientation { AutoRotation, Portrait, Landscape };

// The screen the game is shown on, in pixels with the origin at the bottom-left corner. The
// backend sets it (window size, simulated safe area; the screenshot size headless); tests set
// it directly. Defaults to a 720 × 1280 portrait phone without insets.
class Screen {
public:
    static int width();
    static int height();
    // The part of the screen not covered by notches and system bars.
    static Rect safeArea();
    static float dpi();
    // Portrait when taller than wide, else landscape.
    static ScreenOrientation orientation();

    // Sets the size; the safe area becomes the whole screen.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void SetDpi(float dpi);
    // Back to the defaults.
    static void Reset();
};

}  // namespace engine
