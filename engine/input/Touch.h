#pragma once
// A finger on the screen. A touch is Began for exactly one frame, then Moved or Stationary,
// then Ended (or Canceled) for exactly one frame, after which it is gone.
#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;        // stable while the finger is down; the mouse is finger 0
    Vector2 position;        // (pixels) origin bottom-left
    Vector2 deltaPosition;   // (pixels) movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace engine

KS_ENUM_NAMES(engine::TouchPhase, "began", "moved", "stationary", "ended", "canceled");
