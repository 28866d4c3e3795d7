/*
 * Holds the screen's size, dpi, safe area and fullscreen flag in one shared record that the
 * setters write and the getters read; nothing here asks the display.
 */
#include "engine/render/Screen.h"

namespace engine {

namespace {
struct ScreenState {
    int width = 1280, height = 720;
    float dpi = 96;
    Rect safe;
    bool fullScreen = false;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() {
    const Rect& r = S().safe;
    // Worked out on each call, so an unset area follows later size changes.
    if (r.width <= 0 || r.height <= 0)
        return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
    return r;
}
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetSize(int width, int height) {
    // At least 1, so dividing by a side stays defined.
    S().width = width > 0 ? width : 1;
    S().height = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 96; }
void Screen::SetSafeArea(Rect area) { S().safe = area; }
void Screen::SetFullScreenFlag(bool on) { S().fullScreen = on; }

}  // namespace engine
