/*
 * Runs the bike as one physics step in a fixed order over shared state: the centre-of-mass marker,
 * the wheels' torques and springs, and the control record. Start must succeed first, as it checks
 * the parts that FixedUpdate dereferences and stores the springs' rest values. Each step measures
 * ground contact and speed, then applies the controls, and later sections overwrite what earlier
 * ones set. Marker moves reach the body only through CopyCoM. The weight shift is carried over, so
 * throttle and brake use the one from the step before.
 */
#include "ride/bike/BikeController.h"

#include <algorithm>
#include <cmath>

#include "data/GameConfiguration.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "ride/session/GameManager.h"
#include "ride/controls/controlHub.h"

using engine::Quaternion;
using engine::Vector3;

flow::CrashedFlag BikeController::crashed;

namespace {

// A landing after this long in the air shakes the phone (s).
constexpr float kHardLandingAirTime = 1.5f;

}  // namespace

void BikeController::Start() {
    checkJump = false;
    auto& world = engine::PhysicsWorld::Get();
    int motorcycle = engine::Layers::NameToLayer("Motorcycle");
    int ragdoll = engine::Layers::NameToLayer("Ragdoll");
    if (motorcycle >= 0) {
        if (ragdoll >= 0) world.IgnoreLayerCollision(motorcycle, ragdoll, true);
        world.IgnoreLayerCollision(motorcycle, motorcycle, true);
    }

    ctrlHub = engine::GameObject::Find("GameScenario");
    outsideControls = ctrlHub ? ctrlHub->GetComponent<controlHub>() : nullptr;
    m_body = GetComponent<engine::Rigidbody>();
    // FixedUpdate uses these four without null checks, so a bike lacking one is switched off here.
    if (!m_body || !coll_frontWheel || !coll_rearWheel || !CoM) {
        engine::Log::Error("BikeController: '" + name() + "' lacks its body, wheels or centre-of-mass marker");
        SetEnabled(false);
        return;
    }
    m_body->centerOfMass = CoM->transform()->localPosition();
    SetWheelColor(meshFrontWheel.get(), kIdleColor);
    SetWheelColor(meshRearWheel.get(), kIdleColor);
    m_body->interpolation = engine::RigidbodyInterpolation::Interpolate;

    // Scaled in place, so a second Start on the same bike would multiply again. A template value
    // of 100 becomes 3000 for the brake and 2000 for the engine.
    frontBrakePower *= 30;
    EngineTorque *= 20;

    // Rest values that the spring steps return to; they must be read before the first FixedUpdate
    // changes the springs. The casts drop fractions.
    normalRearSuspSpring = static_cast<std::int32_t>(coll_rearWheel->suspensionSpring.spring);
    normalFrontSuspSpring = static_cast<std::int32_t>(coll_frontWheel->suspensionSpring.spring);
    baseDistance = coll_frontWheel->transform()->localPosition().z - coll_rearWheel->transform()->localPosition().z;

    crashed = false;
    ResetPose();
}

// Stands the bike upright where it is: 0.1 m higher, heading kept, pitch and roll cleared, without
// motion or torque.
void BikeController::ResetPose() {
    engine::Transform* t = transform();
    t->SetPosition(t->position() + Vector3{0, 0.1f, 0});
    t->SetRotation(Quaternion::Euler(0, t->eulerAngles().y, 0));
    m_body->SetVelocity({});
    m_body->SetAngularVelocity({});
    CoM->transform()->SetLocalPosition({0, normalCoM, 0});
    SetAllTorques(0);
    CopyCoM();
}

engine::Event<>& BikeController::Landed() {
    static engine::Event<> event;
    return event;
}

engine::Event<FlipDirection>& BikeController::Flipped() {
    static engine::Event<FlipDirection> event;
    return event;
}

// An unknown gear gives 0, and a wheel rolling backwards gives a negative value. A wheel at 500
// rpm with ratio 9 gives 4500.
float BikeController::RpmInGear(int gear) const {
    if (gear < 0 || gear >= static_cast<int>(GearRatio.size())) return 0;
    return coll_rearWheel->rpm() * GearRatio[static_cast<std::size_t>(gear)];
}

void BikeController::CopyCoM() { m_body->centerOfMass = CoM->transform()->localPosition(); }

void BikeController::SetAllTorques(float value) {
    coll_frontWheel->motorTorque = value;
    coll_frontWheel->brakeTorque = value;
    coll_rearWheel->motorTorque = value;
    coll_rearWheel->brakeTorque = value;
}

void BikeController::SetWheelColor(engine::GameObject* mesh, engine::Color c) {
    if (!mesh) return;
    mesh->GetComponentsInChildren(renderers_, true);
    for (auto* r : renderers_) r->color = c;
}

// Casts a ray from the wheel's centre down its own axis, as long as the suspension travel plus the
// radius. Both the mesh position and the in-air flag come from this ray. A trigger as the hit
// counts as no ground, and the mesh then hangs at full travel.
void BikeController::WheelStep(engine::WheelCollider& wheel, engine::GameObject* mesh, float dt) {
    engine::Transform* wt = wheel.transform();
    wheelCCenter = wt->TransformPoint(wheel.center);
    Vector3 up = wt->up();
    bool grounded = engine::PhysicsWorld::Get().Raycast(wheelCCenter, -up, wheel.suspensionDistance + wheel.radius, hit,
                                                        whatToHit, engine::QueryTriggerInteraction::Collide);
    grounded = grounded && hit.collider && !hit.collider->isTrigger;
    if (mesh) {
        engine::Transform* mt = mesh->transform();
        mt->SetPosition(grounded ? hit.point + up * wheel.radius : wheelCCenter - up * wheel.suspensionDistance);
        Vector3 e = mt->localEulerAngles();
        mt->SetLocalEulerAngles({e.x, wheel.steerAngle - e.z, e.z});
        // Rpm to degrees: at 600 rpm and a step of 0.02 s the wheel turns 72 degrees.
        mt->Rotate(Vector3{1, 0, 0}, dt * wheel.rpm() / 60.0f * 360.0f, engine::Space::Self);
    }
    bool inAir = !grounded;
    // The name decides which flag is written; a wheel with neither word in its name would leave
    // its flag at the starting value, in the air.
    if (wheel.name().find("front") != std::string::npos)
        isFrontWheelInAir = inAir;
    else if (wheel.name().find("rear") != std::string::npos)
        isRearWheelInAir = inAir;
}

// Shifting up takes the lowest gear below MaxEngineRPM, shifting down the highest gear above
// MinEngineRPM; if none fits, the gear stays. With ratios 9, 6 and 4, a limit of 8000 and the
// wheel at 1000 rpm, gear 0 gives 9000 and gear 1 gives 6000, so gear 1 is chosen. EngineRPM
// follows in the next step.
void BikeController::ShiftGears(float rpmBeforeShift) {
    int gears = static_cast<int>(GearRatio.size());
    if (EngineRPM >= MaxEngineRPM) {
        for (int i = 0; i < gears; ++i)
            if (RpmInGear(i) < MaxEngineRPM) {
                CurrentGear = i;
                break;
            }
    }
    if (rpmBeforeShift <= MinEngineRPM) {
        for (int j = gears - 1; j >= 0; --j)
            if (RpmInGear(j) > MinEngineRPM) {
                CurrentGear = j;
                break;
            }
    }
}

void BikeController::FixedUpdate() {
    float dt = engine::Time::deltaTime();
    engine::WheelCollider& front = *coll_frontWheel;
    engine::WheelCollider& rear = *coll_rearWheel;
    engine::Rigidbody& body = *m_body;
    engine::Transform& marker = *CoM->transform();
    GameManager* session = GameManager::instance.get();

    // 1. Ground rays and visual wheels.
    WheelStep(front, meshFrontWheel.get(), dt);
    WheelStep(rear, meshRearWheel.get(), dt);

    // 2. Air time, landings and the victory pose.
    if (isFrontWheelInAir && isRearWheelInAir) {
        onGround = false;
        timer += dt;
    } else {
        if (session && session->isCompleted) {
            isTime -= dt;
            if (isTime <= 0 && !crashed) {
                if (charactor) charactor->SetActive(false);
                if (charactorWin) charactorWin->SetActive(true);
            }
        } else if (!onGround) {
            // onGround still holds the last step's value here, so this fires once per touch-down.
            // The air time must be read before it is cleared below.
            Landed().Invoke();
            if (timer >= kHardLandingAirTime && GameConfiguration::vibraonoff) engine::Application::Vibrate();
        }
        timer = 0;
        onGround = true;
    }

    // 3. A wreck only rolls.
    if (crashed) {
        body.drag = 0.1f;
        body.angularDrag = 0.01f;
        marker.SetLocalPosition({});
        CopyCoM();
        return;
    }
    controlHub* record = outsideControls.get();
    if (!record) return;

    // 4. Engine speed and gears.
    EngineRPM = RpmInGear(CurrentGear);
    // A value over the redline is replaced by MaxEngineRPM, which also meets ShiftGears' test for
    // shifting up.
    if (EngineRPM > EngineRedline) EngineRPM = MaxEngineRPM;
    ShiftGears(EngineRPM);
    ESP = record->ESPMode;

    // 5. Suspension visuals.
    if (rearPendulumn && meshRearWheel) {
        Vector3 e = rearPendulumn->transform()->localEulerAngles();
        rearPendulumn->transform()->SetLocalEulerAngles({meshRearWheel->transform()->localPosition().y * 100 - 8, e.y, e.z});
    }
    if (suspensionFront_down && meshFrontWheel) {
        Vector3 fork = suspensionFront_down->transform()->localPosition();
        fork.y = meshFrontWheel->transform()->localPosition().y - 0.15f;
        suspensionFront_down->transform()->SetLocalPosition(fork);
        Vector3 m = meshFrontWheel->transform()->localPosition();
        // WheelStep sets the whole position anew each step, so this offset does not add up. A fork
        // at -0.3 moves the wheel by -0.02.
        m.z += (fork.y + 0.4f) / -5.0f;
        meshFrontWheel->transform()->SetLocalPosition(m);
    }
    SetWheelColor(meshFrontWheel.get(), kIdleColor);
    SetWheelColor(meshRearWheel.get(), kIdleColor);

    // 6. Air resistance. 7. Speed.
    float speed = body.velocity().magnitude();
    body.drag = speed / 210 * airRes;
    body.angularDrag = speed / 20 + 7;
    // Rounding makes a crawl below 0.05 km/h read as 0, the value at which the reverse switch is
    // accepted.
    bikeSpeed = std::nearbyint(speed * 3.6f * 10) * 0.1f;

    Vector3 euler = transform()->localEulerAngles();
    float V = record->Vertical;

    // 8. Throttle.
    if (V > 0 && !isReverseOn) {
        front.brakeTorque = 0;
        rear.motorTorque = EngineTorque * V;
        SetWheelColor(meshRearWheel.get(), kDriveColor);
        marker.SetLocalPosition({marker.localPosition().x, normalCoM, tmpMassShift});
        CopyCoM();
    }
    if (V > 0 && isReverseOn) {
        // The speed term works against the reverse drive. With EngineTorque 2000 and V at 1 the
        // torque is -200 plus 50 per km/h, so it reaches zero at 4 km/h.
        rear.motorTorque = bikeSpeed * 50 + V * EngineTorque / -10;
        SetWheelColor(meshRearWheel.get(), kDriveColor);
        marker.SetLocalPosition({marker.localPosition().x, normalCoM, tmpMassShift});
        CopyCoM();
    }
    if (V > 0.9f && !isReverseOn) {
        front.brakeTorque = 0;
        rear.motorTorque = EngineTorque * 1.2f;
        SetWheelColor(meshRearWheel.get(), kDriveColor);
        body.angularDrag = 20;
        if (!ESP) {
            Vector3 old = marker.localPosition();
            // The x takes the old z: the wheelie keeps this quirk of the tuning.
            Vector3 m{old.z, old.y, tmpMassShift - (baseDistance / -1.4f + 2)};
            // g grows with the tilt to either side of level, s with speed. At 9 degrees g is 0.3
            // and at 90 km/h s is 0.3; the sum passes 0.5, so the marker drops by 0.5. A smaller
            // sum drops it by s alone.
            float g = 0;
            if (euler.z < 70) g = std::min(euler.z / 30, 0.5f);
            if (euler.z > 290) g = std::min((360 - euler.z) / 30, 0.5f);
            float s = bikeSpeed / 3 / 100;
            m.y = -(baseDistance / -2.8f + 1) - (s + g > 0.5f ? 0.5f : s);
            marker.SetLocalPosition(m);
        }
        CopyCoM();
        if (euler.x > 200) {
            // Adds 500 per degree, up to 20000: an angle of 350 adds 5000, and 320 reaches the
            // full amount. Below full throttle the extra fades by 500 a step.
            float stiff = (360 - euler.x) * 500 + static_cast<float>(normalRearSuspSpring);
            rear.suspensionSpring.spring = std::min(stiff, static_cast<float>(normalRearSuspSpring) + 20000);
        }
    } else if (rear.suspensionSpring.spring > static_cast<float>(normalRearSuspSpring)) {
        rear.suspensionSpring.spring -= 500;
    }

    // 9. Front brake (the axis below zero): weight forward.
    if (V < 0 && !isFrontWheelInAir) {
        front.motorTorque = 0;
        rear.motorTorque = 0;
        if (!ESP) {
            Vector3 m = marker.localPosition();
            if (bikeSpeed > 1) {
                // Repeats each step, so the height creeps up: a brake power of 3000 adds 0.015 a
                // step until the cap of -0.1 holds it.
                m += Vector3{0, frontBrakePower / 200000 + tmpMassShift / 50 - (record->rearBrakeOn ? 0.0025f : 0.0f),
                             0.05f};
            } else if ((euler.z < 45 || euler.z > 315) && (euler.x < 5 || euler.x > 355)) {
                m.y = normalCoM;
            }
            if (m.y >= -0.1f) m.y = -0.1f;
            float bound = body.mass / 1100 + 0.2f;
            if (m.z >= bound) m.y = bound;  // compared with z, written to y, as tuned
            marker.SetLocalPosition(m);
        }
        CopyCoM();
        SetWheelColor(meshFrontWheel.get(), kBrakeColor);
        forgeBlocked = true;
    } else {
        if (forgeBlocked) {
            // On release the fork spring drops to zero and regains 500 a step, which takes 60
            // steps for 30000. forgeBlocked starts true, so the first unbraked step of a ride does
            // the same.
            front.suspensionSpring.spring = 0;
            forgeBlocked = false;
        }
        if (front.suspensionSpring.spring < static_cast<float>(normalFrontSuspSpring))
            front.suspensionSpring.spring += 500;
    }

    // 10. Rear brake and power slides.
    if (record->rearBrakeOn) {
        rear.brakeTorque = frontBrakePower * 0.5f;
        if (euler.x > 180 && euler.x < 350) {
            Vector3 m = marker.localPosition();
            marker.SetLocalPosition({m.x, m.y, tmpMassShift});
        }
        front.sidewaysFriction.stiffness = tmpMassShift * 3 - stiffPowerGain * 0.5f + 1;
        // Grip goes gradually. At 60 km/h the factor grows by 0.019 a step up to 0.7, which leaves
        // the rear a stiffness of 0.3. After release it shrinks by 0.05 a step, so 0.7 takes 14
        // steps to clear.
        stiffPowerGain += 0.025f - bikeSpeed / 10000;
        stiffPowerGain = std::min(stiffPowerGain, 0.9f - bikeSpeed / 300);
        rear.sidewaysFriction.stiffness = 1 - stiffPowerGain;
        SetWheelColor(meshRearWheel.get(), kBrakeColor);
    } else {
        rear.brakeTorque = 0;
        stiffPowerGain = std::max(stiffPowerGain - 0.05f, 0.0f);
        rear.sidewaysFriction.stiffness = 1 - stiffPowerGain;
        front.sidewaysFriction.stiffness = 1 - stiffPowerGain;
    }

    // 11. Reverse at standstill.
    if (record->reverse && bikeSpeed <= 0) {
        // Cleared here so that one request toggles the direction once.
        record->reverse = false;
        isReverseOn = !isReverseOn;
    }

    // 12. Steering.
    tempMaxWheelAngle = wheelbarRestrictCurve.Evaluate(bikeSpeed);
    if (record->Horizontal == 0) {
        front.steerAngle = 0;
    } else {
        front.steerAngle = tempMaxWheelAngle * record->Horizontal;
        if (steeringWheel) {
            Quaternion r = front.transform()->rotation();
            steeringWheel->transform()->SetRotation(r * Quaternion::Euler(0, front.steerAngle, r.z));
        }
    }

    // 13. Manual weight shift.
    if (record->VerticalMassShift != 0) {
        // An input of 1 shifts the marker by 0.08 m.
        tmpMassShift = record->VerticalMassShift / 12.5f;
        Vector3 m = marker.localPosition();
        marker.SetLocalPosition({m.x, m.y, tmpMassShift});
        CopyCoM();
    }
    if (record->HorizontalMassShift != 0) {
        Vector3 m = marker.localPosition();
        marker.SetLocalPosition({record->HorizontalMassShift / 40, m.y, m.z});
        CopyCoM();
    }

    // 14. Coasting.
    if ((V == 0 && !record->rearBrakeOn) || (V < 0 && isFrontWheelInAir)) {
        // SetAllTorques clears the brakes too, so this must follow the brake sections, and the
        // case of V at 0 requires a released rear brake.
        marker.SetLocalPosition({marker.localPosition().x, normalCoM, tmpMassShift});
        SetAllTorques(0);
        CopyCoM();
    }

    // 15. Neutral weight (the body takes it at its next copy).
    if (record->VerticalMassShift == 0) {
        // The body keeps the z copied earlier in this step, while the marker starts the next step
        // from 0. The brake section's 0.05 therefore does not pile up.
        Vector3 m = marker.localPosition();
        marker.SetLocalPosition({m.x, m.y, 0});
        tmpMassShift = 0;
    }
    if (record->HorizontalMassShift == 0) {
        Vector3 m = marker.localPosition();
        marker.SetLocalPosition({0, m.y, m.z});
    }

    // 16. Lean, with the lean limit until the rider passes "CheckStart".
    Quaternion rotation = transform()->rotation();
    if (record->left) {
        float r = isFrontWheelInAir ? inAirRotationSpeed : groundedWeightFactor;
        body.AddTorque({0, 0, r * 100 * dt});
        // For a bike yawed 90 degrees, x is about 0.707 times the sine of half the pitch, so 0.2
        // is near 33 degrees.
        if (!GameConfiguration::checkStart && session && rotation.x <= -0.2f) record->StopLean(ControlAction::LeanLeft);
    }
    if (record->right) {
        float r = isRearWheelInAir ? inAirRotationSpeed : groundedWeightFactor;
        body.AddTorque({0, 0, -r * 100 * dt});
        if (!GameConfiguration::checkStart && session && rotation.x >= 0.2f) record->StopLean(ControlAction::LeanRight);
    }

    // 17. Flips: armed while level, counted past 0.6 either way.
    hek = rotation.x;
    // One count per arming: after a flip the bike must come level again. At a yaw of 90 degrees
    // 0.6 means a pitch of about 116 degrees, and the event is raised there, before the turn is
    // complete.
    if (hek > -0.05f && hek < 0.05f) flip = true;
    if (hek > 0.6f && flip) {
        flip = false;
        Flipped().Invoke(FlipDirection::Back);
    }
    if (hek < -0.6f && flip) {
        flip = false;
        Flipped().Invoke(FlipDirection::Front);
    }

    // 18. Restart.
    if (record->restartBike) {
        // Must come before ResetPose, which lifts the bike from where it stands: a full restart
        // ends at height 1.1.
        if (record->fullRestartBike) transform()->SetPositionAndRotation({0, 1, -11}, Quaternion::identity());
        crashed = false;
        ResetPose();
    }
}
