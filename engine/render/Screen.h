#pragma once
// The drawable area in pixels, as the renderer last saw it (the window's size in pixels, the
// offscreen target's size, or the size given to a headless run). Positions in pixels have
// their origin at the bottom-left.
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y the bottom-left corner
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
    template <typename F> static void Reflect(F& f) {
        f("x", &Rect::x);
        f("y", &Rect::y);
        f("width", &Rect::width);
        f("height", &Rect::height);
    }
};

class Screen {
public:
    static int width();    // (pixels)
    static int height();   // (pixels)
    static float dpi();    // dots per inch; 96 when the display does not say
    // The part of the screen not covered by notches or rounded corners (pixels, origin
    // bottom-left); the whole screen on desktops unless set.
    static Rect safeArea();
    static bool fullScreen();

    // Set by the renderer (or tests and headless runs).
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void SetSafeArea(Rect area);  // a zero-sized rect means "the whole screen"
    static void SetFullScreenFlag(bool on);
};

}  // namespace engine
