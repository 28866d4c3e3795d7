/*
 * Multiplies the object's scale by each frame's pinch factor, so the zoom builds up over frames.
 */
#include "menus/widgets/PinchScale.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "menus/widgets/TouchGestures.h"

float PinchScale::Scaled(float current, float pinch) const {
    // std::clamp needs low <= high, hence the inner max. With limits 1 and 3, scale 2 and pinch
    // 1.8 give 3.6, held to 3.
    return std::clamp(current * pinch, minScale, std::max(minScale, maxScale));
}

void PinchScale::LateUpdate() {
    const auto fingers = TouchGestures::Fingers();
    if (fingers.size() < 2) return;
    const float pinch = TouchGestures::PinchScale(fingers);
    if (pinch == 1.0f) return;
    engine::Vector3 s = transform()->localScale();
    const float next = Scaled(s.x, pinch);
    // Depth stays: only the panel's plane is zoomed.
    transform()->SetLocalScale({next, next, s.z});
}
