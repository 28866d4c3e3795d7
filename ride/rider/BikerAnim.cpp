/*
 * Poses the rider from the control record and the bike's state, and swaps him for a ragdoll in a
 * crash. Start fills in references that were left unset. Each Update eases the lean and fore-aft
 * values, launches the ragdoll if the bike has crashed, then sets the standstill and reverse
 * layers from the speed. The IK callback ties hands and gaze to points on the bike.
 * ragdollLaunched links a crash to the later restart that shows the rider again.
 */
#include "ride/rider/BikerAnim.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "ride/bike/BikeController.h"
#include "ride/controls/controlHub.h"

using engine::GameObject;
using engine::Mathf;
using engine::Vector3;

// Paths from the root, looked up on both the rider and the doll, so the two skeletons must share
// these names. Entry 0 must stay the hips, since LaunchRagdoll places the doll by it.
const std::array<const char*, 11> BikerAnim::kRagdollBones = {
    "Armature/mixamorig:Hips",
    "Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2",
    "Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/mixamorig:Head",
    "Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/mixamorig:LeftArm",
    "Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/"
    "mixamorig:LeftArm/mixamorig:LeftForeArm",
    "Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:RightShoulder/mixamorig:RightArm",
    "Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:RightShoulder/"
    "mixamorig:RightArm/mixamorig:RightForeArm",
    "Armature/mixamorig:Hips/mixamorig:LeftUpLeg",
    "Armature/mixamorig:Hips/mixamorig:LeftUpLeg/mixamorig:LeftLeg",
    "Armature/mixamorig:Hips/mixamorig:RightUpLeg",
    "Armature/mixamorig:Hips/mixamorig:RightUpLeg/mixamorig:RightLeg",
};

namespace {

constexpr float kLeanRate = 8;         // (1/s) "lean" following the steering
constexpr float kLeanShiftRate = 6;    // following the sideways weight shift
constexpr float kLeanReturnRate = 6;   // back to 0 with no input
constexpr float kMoveBackRate = 3;     // "moveAlong" under the brake and the weight shift
constexpr float kMoveReturnRate = 2;   // back to 0 with no input
constexpr float kUprightDegrees = 10;  // the standstill pose shows only on a level bike
constexpr float kLookAtWeight = 0.5f;

// Toward the input at `rate` per second, never past it.
float Follow(float value, float input, float rate, float dt) {
    // Moves the value when it lies short of the input: input 1, value 0.5, rate 8 and dt 0.02 give
    // 0.66. An input of 0 changes nothing here; UpdateLean handles the return to 0.
    if (input < 0 && value > input) return std::max(input, value - rate * dt);
    if (input > 0 && value < input) return std::min(input, value + rate * dt);
    return value;
}

// DeltaAngle takes the short way round, so 355 degrees counts as 5 off level and passes.
bool NearZeroDegrees(float e) { return std::abs(Mathf::DeltaAngle(0, e)) <= kUprightDegrees; }

GameObject* FindOn(GameObject* root, const char* path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void BikerAnim::Start() {
    if (!myAnimator) myAnimator = GetComponent<engine::Animator>();
    if (!bikeController) bikeController = GetComponentInParent<BikeController>();
    // Needs the controller found just above, and the path lookups below search under this object.
    if (!bikeRideOn && bikeController) bikeRideOn = bikeController->gameObject();
    if (!ctrlHub) ctrlHub = GameObject::Find("GameScenario");
    if (!outsideControls) outsideControls = controlHub::Find();
    GameObject* bike = bikeRideOn.get();
    if (!IK_leftHandTarget) IK_leftHandTarget = FindOn(bike, "Frame/steeringWheel/IK_leftHandTarget");
    if (!IK_rightHandTarget) IK_rightHandTarget = FindOn(bike, "Frame/steeringWheel/IK_rightHandTarget");
    if (!lookPoint) lookPoint = FindOn(bike, "lookPoint");
    if (!myAnimator || !bikeController)
        engine::Log::Warning("BikerAnim: '" + name() + "' has no animator or no bike above it");
}

void BikerAnim::Update() {
    if (fakeCharPhysJoint) transform()->SetLocalEulerAngles(fakeCharPhysJoint->transform()->localEulerAngles());
    controlHub* record = outsideControls.get();
    if (record) UpdateLean(*record, engine::Time::deltaTime());

    // crashed may stay true for many frames; ragdollLaunched limits the launch to the first.
    if (bikeController && BikeController::crashed && !ragdollLaunched) LaunchRagdoll();
    if (bikeController) UpdateReverse();
}

void BikerAnim::UpdateLean(const controlHub& record, float dt) {
    // Steering and weight shift are applied in turn, so when both point the same way their rates
    // add up within a frame.
    bikerLeanAngle = Follow(bikerLeanAngle, record.Horizontal, kLeanRate, dt);
    bikerLeanAngle = Follow(bikerLeanAngle, record.HorizontalMassShift, kLeanShiftRate, dt);
    // Throttle does not push the value, it caps it: with Vertical 0.4, a value of 0.7 drops to 0.4
    // and -0.2 stays.
    if (record.Vertical > 0) bikerMoveAlong = std::min(bikerMoveAlong, record.Vertical);
    if (record.Vertical < 0) bikerMoveAlong = Follow(bikerMoveAlong, record.Vertical, kMoveBackRate, dt);
    if (record.VerticalMassShift != 0)
        bikerMoveAlong += (record.VerticalMassShift > 0 ? 1.0f : -1.0f) * kMoveBackRate * dt;

    // A wreck ignores restarts (the ragdoll is thrown once per crash); a restart of a bike
    // that is riding again brings the rider back.
    if (record.restartBike && ragdollLaunched && !BikeController::crashed) {
        ragdollLaunched = false;
        ShowRider(true);
    }
    // Waits until both inputs are released, or it would work against the steps above.
    if (record.Horizontal == 0 && record.HorizontalMassShift == 0)
        bikerLeanAngle = Mathf::MoveTowards(bikerLeanAngle, 0, kLeanReturnRate * dt);
    if (record.Vertical == 0 && record.VerticalMassShift == 0)
        bikerMoveAlong = Mathf::MoveTowards(bikerMoveAlong, 0, kMoveReturnRate * dt);
    // The weight shift step has no bound of its own, and the fore-aft value becomes a layer weight
    // below, so both are clamped first.
    bikerLeanAngle = Mathf::Clamp(bikerLeanAngle, -1.0f, 1.0f);
    bikerMoveAlong = Mathf::Clamp(bikerMoveAlong, -1.0f, 1.0f);
    if (myAnimator) {
        myAnimator->SetFloat("lean", bikerLeanAngle);
        myAnimator->SetFloat("moveAlong", bikerMoveAlong);
        // The fore-aft pose weighs as much as the weight shift.
        myAnimator->SetLayerWeight(kMoveAlongLayer, std::abs(bikerMoveAlong));
    }
}

void BikerAnim::UpdateReverse() {
    engine::Animator* animator = myAnimator.get();
    if (!animator) return;
    float speed = bikeController->bikeSpeed;
    if (speed <= kSlowSpeed && !bikeController->isReverseOn) {
        reverseSpeed = 0;
        animator->SetFloat("reverseSpeed", 0);
        Vector3 e = bikeController->transform()->localEulerAngles();
        // The weight grows as the bike slows: 0.5 at half of kSlowSpeed, 1 at rest. On a steeper
        // tilt it keeps its last value.
        if (NearZeroDegrees(e.x) && NearZeroDegrees(e.z))
            animator->SetLayerWeight(kStandstillLayer, (kSlowSpeed - speed) / kSlowSpeed);
    } else if (speed <= kSlowSpeed) {
        // Reverse is on here, since the branch above took the slow bikes without it.
        animator->SetLayerWeight(kStandstillLayer, 0);
        animator->SetLayerWeight(kReverseLayer, 1);
        reverseSpeed = bikeController->bikeSpeed / 3;
        animator->SetFloat("reverseSpeed", reverseSpeed);
        // Capped after the parameter is set, so playback stays at normal speed or below while the
        // animator's "reverseSpeed" gets the uncapped quotient.
        reverseSpeed = std::min(reverseSpeed, 1.0f);
        animator->speed = reverseSpeed;
    } else {
        reverseSpeed = 0;
        animator->SetFloat("reverseSpeed", 0);
        animator->SetLayerWeight(kStandstillLayer, 0);
        animator->SetLayerWeight(kReverseLayer, 0);
        // Undoes the playback speed set while reversing, which would otherwise carry over into
        // riding.
        animator->speed = 1;
    }
}

void BikerAnim::OnAnimatorIK(engine::Animator& animator, int) {
    // A missing target skips that hand and leaves its weights as they were.
    auto place = [&](engine::AvatarIKGoal goal, GameObject* target, float weight) {
        if (!target) return;
        animator.SetIKPositionWeight(goal, weight);
        animator.SetIKRotationWeight(goal, weight);
        animator.SetIKPosition(goal, target->transform()->position());
        animator.SetIKRotation(goal, target->transform()->rotation());
    };
    place(engine::AvatarIKGoal::RightHand, IK_rightHandTarget.get(), IK_rightWeight);
    place(engine::AvatarIKGoal::LeftHand, IK_leftHandTarget.get(), IK_leftWeight);
    if (lookPoint) {
        animator.SetLookAtWeight(kLookAtWeight);
        animator.SetLookAtPosition(lookPoint->transform()->position());
    }
}

void BikerAnim::LaunchRagdoll() {
    // Set before the checks, so a rider without a template or hips warns once per crash instead of
    // every frame.
    ragdollLaunched = true;
    engine::Transform* hips = transform()->Find(kRagdollBones[0]);
    if (!ragDoll || !hips) {
        engine::Log::Warning("BikerAnim: '" + name() + "' has no ragdoll template or no hips");
        return;
    }
    // Saved from the rider and applied to the doll by the same index, so the doll starts in his
    // pose. A bone he lacks gives identity.
    std::array<engine::Quaternion, kRagdollBones.size()> pose;
    for (std::size_t i = 0; i < kRagdollBones.size(); ++i) {
        engine::Transform* bone = transform()->Find(kRagdollBones[i]);
        pose[i] = bone ? bone->localRotation() : engine::Quaternion::identity();
    }
    // Switches off the rider's own colliders before the doll appears in the same place.
    ShowRider(false);
    Vector3 at = hips->position();
    GameObject* doll = engine::Instantiate(ragDoll, at, hips->rotation());
    if (!doll) return;
    ragdoll_ = doll;
    for (std::size_t i = 0; i < kRagdollBones.size(); ++i)
        if (engine::Transform* bone = doll->transform()->Find(kRagdollBones[i])) bone->SetLocalRotation(pose[i]);
    // Thrown off: every part keeps the bike's motion where it was, and a little more.
    engine::Rigidbody* bikeBody = bikeController->m_body.get();
    if (!bikeBody) return;
    const Vector3 push = throwVelocity + bikeController->transform()->forward() * throwForward;
    for (engine::Rigidbody* part : doll->GetComponentsInChildren<engine::Rigidbody>()) {
        // The velocity is taken at each part's position, so on a tumbling bike the parts start
        // with different velocities.
        part->SetVelocity(bikeBody->GetPointVelocity(part->transform()->position()) + push);
        part->SetAngularVelocity(bikeBody->angularVelocity());
    }
}

void BikerAnim::ShowRider(bool shown) {
    for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(true)) r->SetEnabled(shown);
    // Covers colliders on this object itself, whereas the renderers are also switched on its
    // children.
    for (engine::Collider* c : gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(shown);
}
