#pragma once
// Scales its object with a two-finger pinch, around the object's pivot, within limits. It
// scales after the frame's updates, so whoever switches it off in an update stops that frame.
#include "engine/core/Component.h"

class PinchScale : public engine::Behaviour {
public:
    float minScale = 1.0f;  // the smallest uniform scale (1: the authored size)
    float maxScale = 3.0f;  // the largest uniform scale

    // The scale after applying a pinch factor to the current scale, within the limits.
    float Scaled(float current, float pinch) const;

    void LateUpdate() override;

    template <typename F> static void Reflect(F& f) {
        f("minScale", &PinchScale::minScale);
        f("maxScale", &PinchScale::maxScale);
    }
};
