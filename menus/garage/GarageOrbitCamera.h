#pragma once
// The garage camera: dragging the pointer turns it around its yaw; 2 s after a
// drag it eases back to its rest rotation.
#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class InspectCamera : public engine::Behaviour {
public:
    float xSpeed = 250;     // (degrees per screen width of drag, scaled by 0.02)
    float x = 0;            // (degrees) yaw
    float y = 0;            // (degrees) pitch
    float posX = 0;         // horizontal pointer motion of the previous frame (pixels)
    bool mousePos = false;  // dragging
    engine::Vector3 firstPos;
    engine::Vector3 secondPos;  // no reader
    engine::Quaternion firstRota;  // the rest rotation
    float dem = 2;          // (s) before easing back

    template <typename F> static void Reflect(F& f) {
        f("xSpeed", &InspectCamera::xSpeed);
        f("dem", &InspectCamera::dem);
    }

    void Awake() override;
    void Update() override;
};
