/*
 * Lifts the flag a little each frame while it is rising.
 */
#include "ride/props/FlagHoist.h"

#include <algorithm>

#include "engine/core/Time.h"

void FlagHoist::Update() {
    if (!rising_) return;
    engine::Vector3 p = transform()->localPosition();
    // The clamp keeps a long frame from overshooting the top.
    p.y = std::min(raisedHeight, p.y + speed * engine::Time::deltaTime());
    transform()->SetLocalPosition(p);
    if (p.y >= raisedHeight) rising_ = false;
}
