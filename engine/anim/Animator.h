#pragma once
// Plays an AnimatorController on the object's child bones. Each frame (AnimatorSystem,
// after Update) every layer advances its state, takes the first transition whose
// conditions hold (any-state transitions first; triggers used by it are consumed), cross-
// fades, and the layers are blended in order by weight (a higher layer overrides only the
// bones its clips move, within its mask). Then components on the object that implement
// AnimatorIKHandler get OnAnimatorIK for each layer marked ikPass, and the hands are put
// on their targets (two-bone IK) and the head turned toward the look-at point.
// A disabled animator leaves the pose as it is; enabling it again starts from the
// default states. Play and CrossFade take effect at the next animator step.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;     // "" when there is no such state
    float normalizedTime = 0;  // keeps growing past 1 while a state plays on (loops)
    float length = 0;          // (s) of its clip
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

enum class AvatarIKGoal { LeftHand, RightHand };

// Paths of a limb's bones below the animator, e.g. ".../LeftArm", ".../LeftForeArm", ".../LeftHand".
struct IKChain {
    std::string upper, middle, end;
    template <typename F> static void Reflect(F& f) {
        f("upper", &IKChain::upper);
        f("middle", &IKChain::middle);
        f("end", &IKChain::end);
    }
};

class Animator;
class AnimatorIKHandler {
public:
    virtual ~AnimatorIKHandler() = default;
    virtual void OnAnimatorIK(Animator& animator, int layerIndex) = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// What an animator does while nothing it moves is drawn. AlwaysAnimate: everything, as when
// seen. CullUpdateTransforms: the state machine runs on (time, transitions, parameters, state
// hooks) but the pose is neither sampled nor written and the IK pass is skipped, so the bones
// keep their last pose until a renderer at or below the animator's object is drawn again (the
// frame after, the pose is written; the very first step always writes it). For purely visual
// animation: in a headless run nothing is drawn at all.
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };

class Animator : public Behaviour {
public:
    std::string controller;  // name under assets/animations/controllers/
    float speed = 1;         // playback speed of every layer
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    IKChain leftHand, rightHand;
    std::string head;                // path of the head bone, for look-at
    Vector3 headForward{0, 0, 1};    // the head's looking direction in its own space
    float lookAtClampDegrees = 70;   // the head turns at most this far

    Animator();
    ~Animator() override;

    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* runtimeController() const { return controller_.get(); }

    // Parameters; an unknown name logs one warning per name.
    void SetFloat(std::string_view name, float v);
    void SetInteger(std::string_view name, int v);
    void SetBool(std::string_view name, bool v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool GetBool(std::string_view name) const;

    // layer -1: the first layer that has the state.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    void CrossFade(std::string_view state, float durationSeconds, int layer = -1);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    bool HasState(int layer, std::string_view state) const;

    int layerCount() const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight);

    // A hook on a state made in code; the animator owns it.
    template <typename T> T* AddBehaviour(std::string_view state, int layer = 0) {
        auto b = std::make_unique<T>();
        T* raw = b.get();
        if (!AttachBehaviour(state, layer, std::move(b))) return nullptr;
        return raw;
    }
    // Raised with the state and the layer index, next to the state behaviours.
    Event<const AnimatorStateInfo&, int> onStateEnter, onStateExit;

    // One step of dt seconds (the AnimatorSystem calls it each frame).
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    template <typename F> static void Reflect(F& f) {
        f("controller", &Animator::controller);
        f("speed", &Animator::speed);
        f("cullingMode", &Animator::cullingMode);
        f("leftHand", &Animator::leftHand);
        f("rightHand", &Animator::rightHand);
        f("head", &Animator::head);
        f("headForward", &Animator::headForward);
        f("lookAtClampDegrees", &Animator::lookAtClampDegrees);
    }

private:
    struct Runtime;
    bool AttachBehaviour(std::string_view state, int layer, std::unique_ptr<StateMachineBehaviour> b);
    std::shared_ptr<const AnimatorController> controller_;
    void Bind();
    void Enter(int layer, int state, bool next);
    void Exit(int layer, int state);
    float StateSpeed(int layer, int state) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    int FindState(int layer, std::string_view name) const;
    int Param(std::string_view name, AnimatorParameterType type) const;
    bool PoseWanted() const;
    void Evaluate();
    void SolveIK();
    AnimatorStateInfo Info(int layer, int state, float time) const;
    std::unique_ptr<Runtime> rt_;
};

}  // namespace engine

KS_ENUM_NAMES(engine::AnimatorUpdateMode, "Normal", "UnscaledTime");
KS_ENUM_NAMES(engine::AnimatorCullingMode, "AlwaysAnimate", "CullUpdateTransforms");
