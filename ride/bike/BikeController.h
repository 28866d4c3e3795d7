#pragma once
// Drives the player's motorbike on two wheel colliders. Each physics step it reads the
// control record and turns it into motor and brake torques, centre-of-mass moves (the
// rider's weight: wheelies under full power, nose-down under front braking, manual shift),
// looser sideways grip under the rear brake (power slides), lean torque, gear changes and
// flip counting, and keeps the visual wheels, swing arm and fork in line with the physics.
// The bike faces +x along the course: pitch shows in the rotation's x component, which the
// lean limit and the flip counter read. The static `crashed` (set by the rider's trigger)
// turns it into a passive wreck.
// It publishes what it measures and writes nothing above it: its speed, engine speed, gear
// and the wheels' ground contact are its public state (the HUD, the sound and the tools read
// them); a landing and each flip are raised as events, which the live session hears (the
// jump is free again, the flip counts and shows). A lean that reaches the lean limit lets go
// on the control record.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "flow/RideOutcome.h"

class controlHub;
namespace engine {
class MeshRenderer;
}

enum class FlipDirection { Front, Back };

class BikeController : public engine::Behaviour {
public:
    // A touch-down after both wheels were in the air, while the ride is on.
    static engine::Event<>& Landed();
    // A full turn counted (front: nose down first, as the x component of the rotation sees it).
    static engine::Event<FlipDirection>& Flipped();

    // Tuning and parts, as the bike's template sets them (see Reflect).
    engine::Ref<engine::WheelCollider> coll_frontWheel;  // object "coll_front_wheel"
    engine::Ref<engine::WheelCollider> coll_rearWheel;   // object "coll_rear_wheel"
    engine::Ref<engine::GameObject> meshFrontWheel;      // visual wheels
    engine::Ref<engine::GameObject> meshRearWheel;
    float crashAngle01 = 0, crashAngle02 = 0, crashAngle03 = 0, crashAngle04 = 0;
    engine::Ref<engine::GameObject> CoM;  // marker (its transform) copied to the body's centre of mass
    float normalCoM = 0;             // rest height of the marker (m, local)
    float CoMWhenCrahsed = 0;
    engine::Ref<engine::GameObject> rearPendulumn;        // swing arm
    engine::Ref<engine::GameObject> steeringWheel;        // handlebar
    engine::Ref<engine::GameObject> suspensionFront_down;  // lower fork
    // Maximum steer angle (degrees) by speed (km/h).
    engine::AnimationCurve wheelbarRestrictCurve = engine::AnimationCurve::Linear(0, 20, 100, 1);
    float frontBrakePower = 0;       // template value, x 30 at start (N·m)
    float EngineTorque = 0;          // template value, x 20 at start (N·m)
    float airRes = 1;                // air resistance factor
    float MaxEngineRPM = 0;          // shift-up point (rpm)
    float EngineRedline = 0;         // rev limiter (rpm)
    float MinEngineRPM = 0;          // shift-down point (rpm)
    std::vector<float> GearRatio;    // by gear index
    float groundedWeightFactor = 20; // lean torque rate on the ground
    float inAirRotationSpeed = 10;   // lean torque rate in the air
    engine::Ref<engine::GameObject> exhaust;
    engine::Ref<engine::GameObject> thruster;
    engine::Ref<engine::GameObject> charactor;     // riding rider
    engine::Ref<engine::GameObject> charactorWin;  // victory pose
    float isTime = 0.2f;             // (s) from the finish's ground contact to the victory pose; counts down
    engine::LayerMask whatToHit;     // what the wheel rays hit

    // What it measured in the last physics step: the HUD, the sound and the tools read these.
    float bikeSpeed = 0;             // (km/h) to one decimal
    float EngineRPM = 0;             // (rpm)
    std::int32_t CurrentGear = 0;
    bool isFrontWheelInAir = true;   // this step's ground ray found nothing solid
    bool isRearWheelInAir = true;
    bool onGround = true;            // a wheel touched ground last step
    float timer = 0;                 // (s) with both wheels in the air
    float hek = 0;                   // x component of the world rotation (the pitch the flips read)
    static flow::CrashedFlag crashed;  // the bike is wrecked (set by the rider's trigger; a face of flow::ride)

    // Per-step state.
    float stiffPowerGain = 0;        // slide factor: rear sideways grip is 1 - this
    float tmpMassShift = 0;          // fore-aft weight shift (m) = VerticalMassShift / 12.5
    std::int32_t normalFrontSuspSpring = 0;  // spring stiffness at start (N/m)
    std::int32_t normalRearSuspSpring = 0;
    bool forgeBlocked = true;        // the fork was compressed by front braking
    float baseDistance = 0;          // wheelbase along the bike (m)
    float tempMaxWheelAngle = 0;
    engine::Vector3 wheelCCenter;
    engine::RaycastHit hit;
    bool isReverseOn = false;
    bool ESP = false;
    bool flip = false;               // flip counter armed (the bike was level)
    bool checkJump = false;
    engine::Ref<engine::GameObject> lastBall;  // the ball that last threw the bike up (props::BounceOffBall)
    float lastBallTime = -1e9f;                // (s) game time of that throw
    engine::Ref<engine::GameObject> ctrlHub;  // "GameScenario"
    engine::Ref<controlHub> outsideControls;
    engine::Ref<engine::Rigidbody> m_body;

    // Wheel mesh colours: idle, driven, braking.
    static constexpr engine::Color kIdleColor{0, 0, 0, 1};
    static constexpr engine::Color kDriveColor{0, 1, 0, 1};
    static constexpr engine::Color kBrakeColor{1, 0, 0, 1};

    void Start() override;
    void FixedUpdate() override;

    // The rpm of the rear wheel times the ratio of a gear.
    float RpmInGear(int gear) const;

    template <typename F> static void Reflect(F& f) {
        f("coll_frontWheel", &BikeController::coll_frontWheel);
        f("coll_rearWheel", &BikeController::coll_rearWheel);
        f("meshFrontWheel", &BikeController::meshFrontWheel);
        f("meshRearWheel", &BikeController::meshRearWheel);
        f("crashAngle01", &BikeController::crashAngle01);
        f("crashAngle02", &BikeController::crashAngle02);
        f("crashAngle03", &BikeController::crashAngle03);
        f("crashAngle04", &BikeController::crashAngle04);
        f("CoM", &BikeController::CoM);
        f("normalCoM", &BikeController::normalCoM);
        f("CoMWhenCrahsed", &BikeController::CoMWhenCrahsed);
        f("rearPendulumn", &BikeController::rearPendulumn);
        f("steeringWheel", &BikeController::steeringWheel);
        f("suspensionFront_down", &BikeController::suspensionFront_down);
        f("wheelbarRestrictCurve", &BikeController::wheelbarRestrictCurve);
        f("frontBrakePower", &BikeController::frontBrakePower);
        f("EngineTorque", &BikeController::EngineTorque);
        f("airRes", &BikeController::airRes);
        f("MaxEngineRPM", &BikeController::MaxEngineRPM);
        f("EngineRedline", &BikeController::EngineRedline);
        f("MinEngineRPM", &BikeController::MinEngineRPM);
        f("GearRatio", &BikeController::GearRatio);
        f("groundedWeightFactor", &BikeController::groundedWeightFactor);
        f("inAirRotationSpeed", &BikeController::inAirRotationSpeed);
        f("exhaust", &BikeController::exhaust);
        f("thruster", &BikeController::thruster);
        f("charactor", &BikeController::charactor);
        f("charactorWin", &BikeController::charactorWin);
        f("isTime", &BikeController::isTime);
        f("whatToHit", &BikeController::whatToHit);
    }

private:
    void WheelStep(engine::WheelCollider& wheel, engine::GameObject* mesh, float dt);
    void ShiftGears(float rpmBeforeShift);
    void CopyCoM();
    void ResetPose();
    void SetAllTorques(float value);
    void SetWheelColor(engine::GameObject* mesh, engine::Color c);

    std::vector<engine::MeshRenderer*> renderers_;  // scratch of SetWheelColor
};
