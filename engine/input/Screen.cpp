/*
 * Keeps the screen's metrics in one function-local static that the getters read and the setters
 * change. SetSize must come before SetSafeArea, since it overwrites the safe area.
 */
#include "engine/input/Screen.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    int w = 720, h = 1280;
    Rect safe{0, 0, 720, 1280};
    float dpi = 320.f;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() {
    return S().w;
}
int Screen::height() {
    return S().h;
}
Rect Screen::safeArea() {
    return S().safe;
}
float Screen::dpi() {
    return S().dpi;
}
ScreenOrientation Screen::orientation() {
    return S().h >= S().w ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}

void Screen::SetSize(int width, int height) {
    // At least one pixel each way, so a 0 × 0 window still gives a 1 × 1 screen and safe area.
    S().w = std::max(1, width);
    S().h = std::max(1, height);
    S().safe = Rect{0, 0, static_cast<float>(S().w), static_cast<float>(S().h)};
}
void Screen::SetSafeArea(Rect area) {
    S().safe = area;
}
void Screen::SetDpi(float dpi) {
    S().dpi = dpi > 0 ? dpi : 320.f;
}
void Screen::Reset() {
    S() = State{};
}

}  // namespace engine
