#pragma once
// The garage turntable: the bike model turns by itself (R toggles it, Left Shift turns it
// fast while held) and by dragging, with the drag's speed dying away.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class BikeRotationScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;  // its yaw is added to the turntable's
    bool autoRotateOn = false;
    bool autoRotateReverse = false;
    float autoRotateSpeed = 1;       // (degrees per second, into the velocity)
    float originalAutoRotateSpeed = 0;
    float autoRotateSpeedFast = 5;
    float autoRotateValue = 1;       // 1 or -1 (reverse)
    float distance = 1.5f;
    float xSpeed = 1;
    float ySpeed = 1;
    float yMinLimit = -20;           // (degrees)
    float yMaxLimit = 80;            // (degrees)
    float distanceMin = 1;
    float distanceMax = 3;
    float smoothTime = 2;            // decay rate of the drag velocity (1/s)
    float autoTimer = 5;
    float rotationYAxis = 0;         // (degrees)
    float rotationXAxis = 0;         // (degrees)
    float velocityX = 0;
    float velocityY = 0;
    bool faster = false;
    bool rkeyActive = false;
    bool isLevelSelection = false;   // the level map's lying pose

    template <typename F> static void Reflect(F& f) {
        f("target", &BikeRotationScript::target);
        f("autoRotateOn", &BikeRotationScript::autoRotateOn);
        f("autoRotateReverse", &BikeRotationScript::autoRotateReverse);
        f("autoRotateSpeed", &BikeRotationScript::autoRotateSpeed);
        f("autoRotateSpeedFast", &BikeRotationScript::autoRotateSpeedFast);
        f("xSpeed", &BikeRotationScript::xSpeed);
        f("ySpeed", &BikeRotationScript::ySpeed);
        f("yMinLimit", &BikeRotationScript::yMinLimit);
        f("yMaxLimit", &BikeRotationScript::yMaxLimit);
        f("smoothTime", &BikeRotationScript::smoothTime);
        f("isLevelSelection", &BikeRotationScript::isLevelSelection);
    }

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};
