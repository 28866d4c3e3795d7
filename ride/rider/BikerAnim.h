#pragma once
// The riding rider: turns the control record into the animator's "lean" and "moveAlong"
// values (the rider's weight sideways and fore-aft), blends in the reverse and standstill
// layers by the bike's speed, keeps the hands on the handlebar and the head toward the look
// point, and on a crash hides the rider and throws the ragdoll (jointed bodies on the same
// bones) in the rider's last pose, every part with the bike's motion where it was.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

class BikeController;
class controlHub;

class BikerAnim : public engine::Behaviour, public engine::AnimatorIKHandler {
public:
    engine::Ref<engine::Animator> myAnimator;  // the rider's own animator when not set
    float IK_rightWeight = 1, IK_leftWeight = 1;  // hand IK weights, 0..1
    float bikerLeanAngle = 0;  // "lean", -1..1
    float bikerMoveAlong = 0;  // "moveAlong", -1 (back) .. 1 (forward)
    float reverseSpeed = 0;    // "reverseSpeed", 0..1
    engine::Ref<engine::GameObject> lookPoint;  // the head looks there; the bike's "lookPoint" when not set
    engine::Ref<engine::GameObject> camPoint;
    float distanceToPoi = 0;
    // The grips; "Frame/steeringWheel/IK_rightHandTarget" (and left) of the bike when not set.
    engine::Ref<engine::GameObject> IK_rightHandTarget, IK_leftHandTarget;
    engine::Prefab ragDoll;
    bool ragdollLaunched = false;
    engine::Ref<engine::GameObject> fakeCharPhysJoint;  // the rider copies its local rotation
    engine::Ref<engine::GameObject> bikeRideOn;         // the bike (found above the rider)
    engine::Ref<BikeController> bikeController;
    engine::Ref<engine::GameObject> ctrlHub;
    engine::Ref<controlHub> outsideControls;
    // Each part of the ragdoll leaves with the bike's velocity where it is plus this throw (m/s, world).
    engine::Vector3 throwVelocity{0, 2.0f, 0};
    float throwForward = 1.5f;  // (m/s) along the bike's heading

    // The bones whose pose the ragdoll takes over, by path below the rider.
    static const std::array<const char*, 11> kRagdollBones;
    // Animator layers.
    static constexpr int kMoveAlongLayer = 1;
    static constexpr int kReverseLayer = 2;
    static constexpr int kStandstillLayer = 3;
    // (km/h) below this the reverse and standstill layers blend in.
    static constexpr float kSlowSpeed = 15;

    void Start() override;
    void Update() override;
    void OnAnimatorIK(engine::Animator& animator, int layerIndex) override;

    engine::GameObject* ragdoll() const { return ragdoll_.get(); }

    template <typename F> static void Reflect(F& f) {
        f("myAnimator", &BikerAnim::myAnimator);
        f("IK_rightWeight", &BikerAnim::IK_rightWeight);
        f("IK_leftWeight", &BikerAnim::IK_leftWeight);
        f("lookPoint", &BikerAnim::lookPoint);
        f("camPoint", &BikerAnim::camPoint);
        f("distanceToPoi", &BikerAnim::distanceToPoi);
        f("IK_rightHandTarget", &BikerAnim::IK_rightHandTarget);
        f("IK_leftHandTarget", &BikerAnim::IK_leftHandTarget);
        f("ragDoll", &BikerAnim::ragDoll);
        f("fakeCharPhysJoint", &BikerAnim::fakeCharPhysJoint);
        f("throwVelocity", &BikerAnim::throwVelocity);
        f("throwForward", &BikerAnim::throwForward);
    }

private:
    void UpdateLean(const controlHub& record, float dt);
    void UpdateReverse();
    void LaunchRagdoll();
    void ShowRider(bool shown);
    engine::Ref<engine::GameObject> ragdoll_;
};
