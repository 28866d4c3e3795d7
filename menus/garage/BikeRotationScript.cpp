/*
 * Turns a model by a velocity in degrees per frame. Update feeds it from the automatic spin and
 * handles the keys; LateUpdate adds dragging, moves the angles by the velocity, applies them and
 * lets the velocity decay.
 */
#include "menus/garage/BikeRotationScript.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"

using engine::Input;
using engine::Mathf;

void BikeRotationScript::Start() {
    // Remembers the R key's choice apart from Shift, which forces the spin on while held.
    rkeyActive = autoRotateOn;
    autoRotateValue = 1;
    const engine::Vector3 e = transform()->eulerAngles();
    rotationYAxis = e.y;
    rotationXAxis = e.x;
    originalAutoRotateSpeed = autoRotateSpeed;
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>())
        body->constraints = body->constraints | engine::RigidbodyConstraints::FreezeRotation;
}

void BikeRotationScript::Update() {
    if (autoRotateOn) velocityX += autoRotateSpeed * autoRotateValue * engine::Time::deltaTime();
    if (Input::GetKeyUp("r")) {
        autoRotateOn = !autoRotateOn;
        rkeyActive = autoRotateOn;
    }
    if (Input::GetKeyDown("left shift")) {
        faster = true;
        autoRotateOn = true;
        autoRotateSpeed = autoRotateSpeedFast;
    }
    if (Input::GetKeyUp("left shift")) {
        faster = false;
        autoRotateSpeed = originalAutoRotateSpeed;
        autoRotateOn = rkeyActive;  // on only if R had turned it on
    }
    // Set after its use above, so a change of direction acts from the next frame.
    autoRotateValue = autoRotateReverse ? -1.0f : 1.0f;
}

void BikeRotationScript::LateUpdate() {
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    const bool touching = Input::touchCount() > 0;
    if (touching || Input::GetMouseButton(0)) {
        engine::Vector2 d = touching ? Input::GetTouch(0).deltaPosition * 0.25f : Input::mouseDelta();
        velocityX += -d.x * xSpeed * 0.05f;
        velocityY += -d.y * ySpeed * 0.02f;
    }
    rotationYAxis += velocityX;
    rotationXAxis -= velocityY;
    float wrapped = rotationXAxis;
    // Wrapping comes before the clamp: 370 becomes 10 and stays within the default limits, where a
    // bare clamp would give 80.
    if (wrapped < -360) wrapped += 360;
    if (wrapped > 360) wrapped -= 360;
    rotationXAxis = Mathf::Clamp(wrapped, yMinLimit, yMaxLimit);
    const float targetYaw = target->transform()->eulerAngles().y;
    transform()->SetRotation(isLevelSelection ? engine::Quaternion::Euler(-94, -90, rotationYAxis + targetYaw)
                                              : engine::Quaternion::Euler(rotationXAxis, rotationYAxis + targetYaw, 0));
    // At 60 frames per second and a smoothTime of 2, about 3% of the velocity goes each frame; at
    // the cap of 1 it drops to zero at once.
    const float decay = Mathf::Min(dt * smoothTime, 1);
    velocityX = Mathf::Lerp(velocityX, 0, decay);
    velocityY = Mathf::Lerp(velocityY, 0, decay);
}
