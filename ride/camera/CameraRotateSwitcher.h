#pragma once
// Swaps the follow camera for an orbit camera once the ride has ended and circles the bike
// with it (5/7 of a degree per frame with the defaults). The orbit never switches back within
// a session.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
}

class CameraRotateSwitcher : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> backCamera;    // the follow camera
    engine::Ref<engine::Camera> aroundCamera;  // the orbit camera
    engine::Ref<engine::GameObject> cameraTarget;  // the bike (set at session start)
    engine::Ref<engine::Camera> currentCamera;
    float dist = 3;
    float height = 1;
    float distance = 6;        // (m) orbit radius
    float xSpeed = 5;          // yaw step per frame = xSpeed / -7 (degrees)
    float ySpeed = 5;          // pitch step per frame = ySpeed / 10000 (degrees)
    float yMinLimit = -90;     // (degrees)
    float yMaxLimit = 90;      // (degrees)
    float distanceMin = 2;
    float distanceMax = 10;
    float x = 0;               // (degrees) orbit yaw
    float y = 0;               // (degrees) orbit pitch
    float smoothTime = 0.2f;   // (s)
    float xSmooth = 0;
    float ySmooth = 0;
    float xVelocity = 0;
    float yVelocity = 0;
    float currentTargetAngle = 0;
    bool isRota = false;
    bool isCompleteFirst = false;  // never set: the pose is copied every frame

    template <typename F> static void Reflect(F& f) {
        f("backCamera", &CameraRotateSwitcher::backCamera);
        f("aroundCamera", &CameraRotateSwitcher::aroundCamera);
        f("cameraTarget", &CameraRotateSwitcher::cameraTarget);
        f("dist", &CameraRotateSwitcher::dist);
        f("height", &CameraRotateSwitcher::height);
        f("distance", &CameraRotateSwitcher::distance);
        f("xSpeed", &CameraRotateSwitcher::xSpeed);
        f("ySpeed", &CameraRotateSwitcher::ySpeed);
        f("yMinLimit", &CameraRotateSwitcher::yMinLimit);
        f("yMaxLimit", &CameraRotateSwitcher::yMaxLimit);
        f("distanceMin", &CameraRotateSwitcher::distanceMin);
        f("distanceMax", &CameraRotateSwitcher::distanceMax);
        f("smoothTime", &CameraRotateSwitcher::smoothTime);
    }

    void Start() override;
    void Update() override;
};
