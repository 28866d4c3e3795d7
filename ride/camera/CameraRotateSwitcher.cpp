/*
 * Shows the follow camera until the session reports completion, then runs the orbit from Update.
 * Each such frame copies the follow camera's pose, switches the cameras, advances and smooths the
 * angles, and places the orbit camera around the target. Repeating the switch every frame gives
 * the same outcome.
 */
#include "ride/camera/CameraRotateSwitcher.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "ride/session/GameManager.h"

using engine::Mathf;

void CameraRotateSwitcher::Start() {
    if (backCamera) backCamera->SetEnabled(true);
    if (aroundCamera) aroundCamera->SetEnabled(false);
    currentCamera = backCamera;
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody>()) body->constraints = body->constraints | engine::RigidbodyConstraints::FreezeRotation;
}

void CameraRotateSwitcher::Update() {
    GameManager* session = GameManager::instance;
    if (!session || !session->isCompleted || !backCamera || !aroundCamera) return;
    engine::Transform* back = backCamera->transform();
    engine::Transform* around = aroundCamera->transform();
    around->SetPosition(back->position());
    around->SetRotation(back->rotation());
    backCamera->SetEnabled(false);
    backCamera->gameObject()->SetActive(false);
    aroundCamera->SetEnabled(true);
    aroundCamera->gameObject()->SetActive(true);
    currentCamera = aroundCamera;

    // With xSpeed 5 this is about -0.714 degrees a frame, so a full turn takes 504 frames whatever
    // the frame rate.
    x += xSpeed / -7.0f;
    y = Mathf::Clamp(y + ySpeed / 10000.0f, yMinLimit, yMaxLimit);
    const float dt = engine::Time::deltaTime();
    // SmoothDamp carries its speed from frame to frame in xVelocity and yVelocity, so these must
    // outlive the call.
    xSmooth = Mathf::SmoothDamp(xSmooth, x, xVelocity, smoothTime, dt);
    ySmooth = Mathf::SmoothDamp(ySmooth, y, yVelocity, smoothTime, dt);
    const engine::Quaternion rotation = engine::Quaternion::Euler(ySmooth, xSmooth, 0);
    around->SetLocalRotation(rotation);
    if (!cameraTarget) return;
    engine::Vector3 position = rotation * engine::Vector3{0, 0, -6} + cameraTarget->transform()->position();
    // This is the follow camera's height, copied earlier in the same frame.
    position.y = around->position().y;  // the camera keeps its own height
    around->SetPosition(position);
}
