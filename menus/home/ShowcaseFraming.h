#pragma once
// Keeps the menu's bike stand whole on narrow screens: the camera, a child of the turning
// pivot, backs away from the pivot along its own offset until `width` metres across fit the
// view there, and comes back to where it was placed once the screen is wide enough. On a 16:9
// screen it stays where the scene put it; an upright phone sees the whole bike instead of its
// middle.
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

class ShowcaseFraming : public engine::Behaviour {
public:
    float width = 3.4f;  // (m) across the stand that must show

    void Awake() override;
    void LateUpdate() override;

    // How far from the pivot the camera stands for this view: the placed distance, or more.
    static float Distance(float placed, float width, float verticalFovDegrees, float aspect);

    template <typename F>
    static void Reflect(F& f) {
        f("width", &ShowcaseFraming::width);
    }

private:
    engine::Vector3 placed_;  // the offset from the pivot the scene gave the camera
    float aspect_ = 0;        // of the view last framed
};
