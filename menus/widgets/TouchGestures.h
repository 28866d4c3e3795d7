#pragma once
// Finger gestures over the engine's touches: the fingers on the screen, how much two or more
// fingers spread apart since the previous frame, and where their centre is.
#include <vector>

#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace TouchGestures {

// Fingers touching the screen this frame (a finger lifted this frame no longer counts).
std::vector<engine::Touch> Fingers();
// Spread of the fingers now over their spread in the previous frame: above 1 when they move
// apart (zoom in), below 1 when they pinch together; 1 with fewer than two fingers.
float PinchScale(const std::vector<engine::Touch>& fingers);
// (pixels, origin bottom-left) mean position of the fingers; zero with no finger.
engine::Vector2 ScreenCenter(const std::vector<engine::Touch>& fingers);

}  // namespace TouchGestures
