#pragma once
// Keeps a UI element over a point of the 3D world: each frame, after the cameras have moved,
// the element's pivot is placed where the camera sees the target (plus a world offset). A
// label for a 3D object, a marker over a character. While the point is behind the camera the
// element is moved out of the screen. The element is anchored at its parent's pivot.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace engine {

class ScreenAnchor : public Behaviour {
public:
    Ref<GameObject> target;  // the followed object
    Vector3 offset;          // (m, world) added to the target's position
    Ref<Camera> camera;      // the camera that sees the target; the main camera when unset

    template <typename F>
    static void Reflect(F& f) {
        f("target", &ScreenAnchor::target);
        f("offset", &ScreenAnchor::offset);
        f("camera", &ScreenAnchor::camera);
    }

    // Places the element now; false when there is no target, camera or parent rectangle.
    bool Place();
    void LateUpdate() override { Place(); }
};

}  // namespace engine
