/*
 * Turns the camera by dragging and eases it back to the rotation it had in Awake. A press off the
 * UI starts a drag, and its release restarts the countdown in dem. The angles x and y are read
 * again from the transform at both moments, because easing turns it without updating them.
 */
#include "menus/garage/GarageOrbitCamera.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

void InspectCamera::Awake() {
    firstRota = transform()->rotation();
    firstPos = transform()->position();
    secondPos = firstPos - engine::Vector3{1.3f, 0.7f, 0};
    const engine::Vector3 e = transform()->eulerAngles();
    x = e.y;
    y = e.x;
}

void InspectCamera::Update() {
    using engine::Input;
    if (!mousePos) {
        dem -= engine::Time::deltaTime();
        if (dem <= 0)
            transform()->SetRotation(
                engine::Quaternion::Slerp(transform()->rotation(), firstRota, engine::Time::deltaTime()));
    }
    const float motion = Input::mouseDelta().x;
    if (Input::GetMouseButton(0) && mousePos) {
        // Zero means no motion was recorded last frame, as just after a press; this frame then
        // only records its motion.
        if (posX != 0) {
            x += posX + motion * xSpeed * -0.02f;
            transform()->SetRotation(engine::Quaternion::Euler(y, x, 0));
        }
        posX = motion;
    }
    if (Input::GetMouseButtonDown(0)) {
        if (engine::EventSystem::IsPointerOverUi()) {
            engine::Log::Info("Clicked on the UI");
        } else {
            const engine::Vector3 e = transform()->eulerAngles();
            x = e.y;
            y = e.x;
            posX = 0;
            mousePos = true;
        }
    }
    if (Input::GetMouseButtonUp(0)) {
        dem = 2;
        posX = 0;
        const engine::Vector3 e = transform()->eulerAngles();
        x = e.y;
        y = e.x;
        mousePos = false;
    }
}
