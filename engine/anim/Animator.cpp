/*
 * Plays an AnimatorController on a transform hierarchy. Bind turns the controller into a Runtime
 * holding parameter values, layers and the bones its clips name. Setters, Play and CrossFade
 * record values and requests; Step acts on them layer by layer, advancing clocks and fades and
 * running hooks. Evaluate then mixes the pose and SolveIK bends it towards the goals, in that
 * order because IK corrects the transforms just written. Layers, states and parameters are found
 * by their index in the controller's lists, so controller and runtime must belong together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/TwoBoneIK.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Everything tied to one binding of a controller. Bind builds it anew, so parameters return to
// their defaults, no state is active and IK weights are 0. The layers, states and params lists run
// parallel to the controller's; the pose and touched lists have one entry per binding.
struct Animator::Runtime {
    bool posed = false;  // a pose has been written since the controller was bound
    struct Binding {
        Ref<GameObject> object;
        std::string path;
        TransformPose rest;
        Vector3 restEuler;
        bool animates[3] = {false, false, false};
    };
    struct StateRt {
        // These pointers lead into the clips' own track lists and stay valid only while the
        // controller keeps those clips alive and unchanged.
        std::vector<std::pair<int, const ClipTrack*>> tracks;  // binding, track
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct LayerRt {
        std::vector<StateRt> states;
        std::vector<char> allows;  // per binding: inside the mask
        // -1 means no state. During a cross-fade current remains the outgoing state and next is
        // the incoming one.
        int current = -1, next = -1;
        // Clocks are in seconds and not wrapped: a looping 1 s clip stands at 2.5 after two and a
        // half rounds.
        float time = 0, nextTime = 0, fade = 0, fadeDuration = 0;
        float weight = 1;
        // A request from Play or CrossFade, carried out by the next Step; a later request for the
        // layer replaces it. pendingTime is a fraction of the clip's length, not seconds.
        int pending = -1;
        float pendingTime = 0, pendingFade = 0;
    };
    struct Goal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0, rotationWeight = 0;
        Ref<GameObject> upper, middle, end;
    };
    std::vector<Binding> bindings;
    std::vector<LayerRt> layers;
    std::vector<float> params;
    // pose gathers the result over the layers, while a and b hold the samples of the current and
    // next state of the layer being evaluated. Keeping them here spares Evaluate an allocation per
    // frame.
    std::vector<TransformPose> pose, a, b;
    std::vector<char> touchedA, touchedB;
    Goal goals[2];
    Ref<GameObject> head;
    Vector3 lookAt;
    float lookWeight = 0;
    // Keys of warnings already logged, so a wrong name used every frame is reported once per
    // binding. The "bone " and "state " prefixes separate them from parameter names.
    mutable std::set<std::string, std::less<>> warned;
};

namespace {

TransformPose Blend(const TransformPose& x, const TransformPose& y, float t) {
    return {Vector3::LerpUnclamped(x.position, y.position, t), Quaternion::Slerp(x.rotation, y.rotation, t),
            Vector3::LerpUnclamped(x.scale, y.scale, t)};
}

// A state without a clip counts as 1 s long. The lower bound keeps divisions by the length defined
// when a clip made in code has length 0.
float ClipLength(const AnimatorStateDef& s) { return s.clip ? std::max(1e-4f, s.clip->length) : 1.0f; }

// Logs a std::exception from a hook, so one failing hook does not stop the others or the rest of
// the step. Exceptions of other types pass through.
template <typename F> void Guard(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Animator: ") + what + " failed: " + e.what());
    }
}

}  // namespace

// Defined here because destroying rt_ needs the complete Runtime type.
Animator::Animator() = default;
Animator::~Animator() = default;

int Animator::layerCount() const { return rt_ ? static_cast<int>(rt_->layers.size()) : 0; }

// Without a game object the controller is only stored, and Awake binds it. Otherwise it is bound
// at once, and the old runtime goes with its parameter values, states and attached hooks.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller_ = std::move(c);
    if (gameObject()) Bind();
}

void Animator::Awake() {
    // A controller set in code takes precedence over the asset name.
    if (!controller_ && !controller.empty()) {
        controller_ = AnimatorController::Load(controller);
        if (!controller_) Log::Error("Animator: " + gameObject()->name + " cannot load controller \"" + controller + "\"");
    }
    if (controller_ && !rt_) Bind();
}

void Animator::OnEnable() {
    if (auto* s = AnimatorSystem::Current()) s->Add(this);
}

void Animator::OnDisable() {
    if (auto* s = AnimatorSystem::Current()) s->Remove(this);
    if (!rt_) return;
    // With the states cleared, the next Step enters the default state again unless a request is
    // pending. No exit hooks run, and parameters, layer weights and IK goals keep their values.
    for (auto& l : rt_->layers) {
        l.current = l.next = -1;
        l.time = l.nextTime = 0;
    }
}

// The local transforms the bones have at this moment become the rest pose, which Evaluate uses
// wherever a clip gives no value. The bones should therefore stand in their rest pose when this
// runs.
void Animator::Bind() {
    auto rt = std::make_unique<Runtime>();
    const AnimatorController& c = *controller_;
    for (const AnimatorParameter& p : c.parameters) rt->params.push_back(p.defaultValue);
    // One binding per path, shared by all layers and states, so that their samples land in the
    // same slot and can be blended. A missing bone gives -1 and its tracks are dropped.
    auto bindingFor = [&](const std::string& path) -> int {
        for (std::size_t i = 0; i < rt->bindings.size(); ++i)
            if (rt->bindings[i].path == path) return static_cast<int>(i);
        Transform* t = path.empty() ? transform() : transform()->Find(path);
        if (!t) {
            if (rt->warned.insert("bone " + path).second)
                Log::Warning("Animator: " + gameObject()->name + " has no bone \"" + path + "\"");
            return -1;
        }
        Runtime::Binding b;
        b.object = t->gameObject();
        b.path = path;
        b.rest = {t->localPosition(), t->localRotation(), t->localScale()};
        b.restEuler = t->localEulerAngles();
        rt->bindings.push_back(b);
        return static_cast<int>(rt->bindings.size() - 1);
    };
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const AnimatorLayerDef& def = c.layers[li];
        Runtime::LayerRt lr;
        lr.weight = li == 0 ? 1.0f : def.defaultWeight;
        for (const AnimatorStateDef& s : def.states) {
            Runtime::StateRt sr;
            if (s.clip)
                for (const ClipTrack& track : s.clip->tracks()) {
                    int bi = bindingFor(track.path);
                    if (bi < 0) continue;
                    // Collected over all states: if one clip turns this bone, Evaluate writes its
                    // rotation in every state, so a state without that track does not leave the
                    // bone where the previous one put it.
                    for (int g = 0; g < 3; ++g) rt->bindings[static_cast<std::size_t>(bi)].animates[g] |= track.Animates(g);
                    sr.tracks.push_back({bi, &track});
                }
            for (std::size_t k = 0; k < s.behaviours.size(); ++k)
                if (auto hook = StateMachineBehaviour::Create(s.behaviours[k], "controller " + c.name + " state \"" + s.name + "\""))
                    sr.behaviours.push_back(std::move(hook));
            lr.states.push_back(std::move(sr));
        }
        rt->layers.push_back(std::move(lr));
    }
    // A second pass, because a mask needs an entry for every binding and later layers may have
    // added some.
    for (std::size_t li = 0; li < c.layers.size(); ++li) {
        const auto& mask = c.layers[li].mask;
        auto& allows = rt->layers[li].allows;
        allows.assign(rt->bindings.size(), mask.empty() ? 1 : 0);
        for (std::size_t bi = 0; bi < rt->bindings.size() && !mask.empty(); ++bi)
            for (const std::string& m : mask) {
                const std::string& p = rt->bindings[bi].path;
                // An entry covers a bone and everything below it: "Armature/Spine" admits
                // "Armature/Spine/Head" but not "Armature/Spine2", since the next character must
                // be a slash.
                if (p == m || (p.size() > m.size() && p.compare(0, m.size(), m) == 0 && p[m.size()] == '/'))
                    allows[bi] = 1;
            }
    }
    auto find = [&](const std::string& path) -> Ref<GameObject> {
        // An unset name yields no bone and no warning; SolveIK skips a hand that lacks one of its
        // three bones.
        if (path.empty()) return nullptr;
        Transform* t = transform()->Find(path);
        if (!t) {
            Log::Warning("Animator: " + gameObject()->name + " has no bone \"" + path + "\" for IK");
            return nullptr;
        }
        return t->gameObject();
    };
    const IKChain* chains[2] = {&leftHand, &rightHand};
    for (int g = 0; g < 2; ++g) {
        rt->goals[g].upper = find(chains[g]->upper);
        rt->goals[g].middle = find(chains[g]->middle);
        rt->goals[g].end = find(chains[g]->end);
    }
    rt->head = find(head);
    const std::size_t n = rt->bindings.size();
    rt->pose.resize(n);
    rt->a.resize(n);
    rt->b.resize(n);
    rt->touchedA.resize(n);
    rt->touchedB.resize(n);
    rt_ = std::move(rt);
}

// Gives the parameter's index, or -1 when the name is unknown or the type differs. A Trigger also
// passes as Bool, so GetBool can tell whether one is still waiting.
int Animator::Param(std::string_view name, AnimatorParameterType type) const {
    if (controller_)
        for (std::size_t i = 0; i < controller_->parameters.size(); ++i)
            if (controller_->parameters[i].name == name) {
                if (controller_->parameters[i].type == type ||
                    (type == AnimatorParameterType::Bool && controller_->parameters[i].type == AnimatorParameterType::Trigger))
                    return static_cast<int>(i);
                break;
            }
    if (rt_ && rt_->warned.insert(std::string(name)).second)
        Log::Warning("Animator: " + (gameObject() ? gameObject()->name : std::string()) + " has no parameter \"" +
                     std::string(name) + "\" of that type");
    return -1;
}

void Animator::SetFloat(std::string_view n, float v) {
    if (int i = Param(n, AnimatorParameterType::Float); i >= 0) rt_->params[static_cast<std::size_t>(i)] = v;
}
void Animator::SetInteger(std::string_view n, int v) {
    // All types share one float list, so integers beyond 16,777,216 may be rounded.
    if (int i = Param(n, AnimatorParameterType::Int); i >= 0) rt_->params[static_cast<std::size_t>(i)] = static_cast<float>(v);
}
void Animator::SetBool(std::string_view n, bool v) {
    if (int i = Param(n, AnimatorParameterType::Bool); i >= 0) rt_->params[static_cast<std::size_t>(i)] = v ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view n) {
    // Stays set over any number of frames until a transition that tests it fires in Step, or until
    // it is reset by a call.
    if (int i = Param(n, AnimatorParameterType::Trigger); i >= 0) rt_->params[static_cast<std::size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view n) {
    if (int i = Param(n, AnimatorParameterType::Trigger); i >= 0) rt_->params[static_cast<std::size_t>(i)] = 0;
}
float Animator::GetFloat(std::string_view n) const {
    int i = Param(n, AnimatorParameterType::Float);
    return i >= 0 ? rt_->params[static_cast<std::size_t>(i)] : 0.0f;
}
int Animator::GetInteger(std::string_view n) const {
    int i = Param(n, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(rt_->params[static_cast<std::size_t>(i)]) : 0;
}
bool Animator::GetBool(std::string_view n) const {
    int i = Param(n, AnimatorParameterType::Bool);
    return i >= 0 && rt_->params[static_cast<std::size_t>(i)] != 0;
}

int Animator::FindState(int layer, std::string_view name) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return -1;
    const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool Animator::HasState(int layer, std::string_view state) const { return FindState(layer, state) >= 0; }

// A cross-fade without duration, which Step turns into a hard switch. CrossFade sets pendingTime
// to 0, so the start point must be written after it: 0.5 in a 2 s clip starts at 1 s.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CrossFade(state, 0, layer);
    if (!rt_) return;
    for (auto& l : rt_->layers)
        if (l.pending >= 0 && l.pendingFade <= 0) l.pendingTime = normalizedTime;
}

void Animator::CrossFade(std::string_view state, float duration, int layer) {
    if (!rt_) return;
    // A negative layer means the first layer that has the state; otherwise only the given layer is
    // tried.
    for (int l = layer < 0 ? 0 : layer; l < layerCount(); ++l) {
        int s = FindState(l, state);
        if (s >= 0) {
            auto& lr = rt_->layers[static_cast<std::size_t>(l)];
            lr.pending = s;
            lr.pendingTime = 0;
            lr.pendingFade = std::max(0.0f, duration);
            return;
        }
        if (layer >= 0) break;
    }
    if (rt_->warned.insert("state " + std::string(state)).second)
        Log::Warning("Animator: " + gameObject()->name + " has no state \"" + std::string(state) + "\"");
}

AnimatorStateInfo Animator::Info(int layer, int state, float time) const {
    AnimatorStateInfo info;
    if (!controller_ || state < 0) return info;
    const AnimatorStateDef& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    info.name = s.name;
    info.length = ClipLength(s);
    // Not wrapped: 3 s into a 2 s clip gives 1.5, one full round and a half.
    info.normalizedTime = time / info.length;
    info.speed = s.speed;
    info.loop = s.clip && s.clip->loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const auto& l = rt_->layers[static_cast<std::size_t>(layer)];
    return Info(layer, l.current, l.time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const auto& l = rt_->layers[static_cast<std::size_t>(layer)];
    return Info(layer, l.next, l.nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && rt_->layers[static_cast<std::size_t>(layer)].next >= 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (controller_)
        for (std::size_t i = 0; i < controller_->layers.size(); ++i)
            if (controller_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? rt_->layers[static_cast<std::size_t>(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The first layer is the base of the pose and keeps weight 1, so requests for it are ignored.
    if (layer > 0 && layer < layerCount()) rt_->layers[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// Goals and weights last until they are set again, so a handler must lower the weight to release a
// hand.
void Animator::SetIKPosition(AvatarIKGoal g, Vector3 p) {
    if (rt_) rt_->goals[static_cast<int>(g)].position = p;
}
void Animator::SetIKPositionWeight(AvatarIKGoal g, float w) {
    if (rt_) rt_->goals[static_cast<int>(g)].positionWeight = std::clamp(w, 0.0f, 1.0f);
}
void Animator::SetIKRotation(AvatarIKGoal g, Quaternion r) {
    if (rt_) rt_->goals[static_cast<int>(g)].rotation = r;
}
void Animator::SetIKRotationWeight(AvatarIKGoal g, float w) {
    if (rt_) rt_->goals[static_cast<int>(g)].rotationWeight = std::clamp(w, 0.0f, 1.0f);
}
void Animator::SetLookAtPosition(Vector3 p) {
    if (rt_) rt_->lookAt = p;
}
void Animator::SetLookAtWeight(float w) {
    if (rt_) rt_->lookWeight = std::clamp(w, 0.0f, 1.0f);
}

// Takes ownership of the hook, which lives in the runtime and is lost at the next Bind. A negative
// layer is not searched here as in CrossFade; it fails.
bool Animator::AttachBehaviour(std::string_view state, int layer, std::unique_ptr<StateMachineBehaviour> b) {
    int s = FindState(layer, state);
    if (!rt_ || s < 0) {
        Log::Warning("Animator: no state \"" + std::string(state) + "\" on layer " + std::to_string(layer) + " for a hook");
        return false;
    }
    rt_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s)].behaviours.push_back(std::move(b));
    return true;
}

// The index changes before the hooks run, so they see the new state when they query the animator.
// For a hard switch the caller must set lr.time beforehand, because info reports it; for a fade
// the incoming clock is reset here.
void Animator::Enter(int layer, int state, bool next) {
    auto& lr = rt_->layers[static_cast<std::size_t>(layer)];
    if (next) {
        lr.next = state;
        lr.nextTime = 0;
    } else {
        lr.current = state;
    }
    AnimatorStateInfo info = Info(layer, state, next ? lr.nextTime : lr.time);
    for (auto& h : lr.states[static_cast<std::size_t>(state)].behaviours)
        Guard("a state enter hook", [&] { h->OnStateEnter(*this, info, layer); });
    onStateEnter.Invoke(info, layer);
}

// Leaves indices and clocks alone: call it before changing them, so that the hooks get the time
// the state had reached. A negative state is ignored, which lets a layer's first switch call it
// unchecked.
void Animator::Exit(int layer, int state) {
    if (state < 0) return;
    auto& lr = rt_->layers[static_cast<std::size_t>(layer)];
    AnimatorStateInfo info = Info(layer, state, state == lr.current ? lr.time : lr.nextTime);
    for (auto& h : lr.states[static_cast<std::size_t>(state)].behaviours)
        Guard("a state exit hook", [&] { h->OnStateExit(*this, info, layer); });
    onStateExit.Invoke(info, layer);
}

float Animator::StateSpeed(int layer, int state) const {
    const AnimatorStateDef& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    // A state speed of 1.5 with its parameter at 2 plays at 3; an unknown parameter name leaves
    // 1.5.
    float v = s.speed;
    if (!s.speedParameter.empty())
        for (std::size_t i = 0; i < controller_->parameters.size(); ++i)
            if (controller_->parameters[i].name == s.speedParameter) v *= rt_->params[i];
    return v;
}

// All conditions must hold. A transition without conditions passes, so exit time alone can drive
// it, while a condition on an unknown parameter fails.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        float v = 0;
        bool found = false;
        for (std::size_t i = 0; i < controller_->parameters.size(); ++i)
            if (controller_->parameters[i].name == c.parameter) {
                v = rt_->params[i];
                found = true;
            }
        if (!found) return false;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            // Values are floats, so equality is tested on the rounded numbers: 2.4 equals 2.
            case ConditionMode::Equals: ok = std::lround(v) == std::lround(c.threshold); break;
            case ConditionMode::NotEqual: ok = std::lround(v) != std::lround(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Each layer takes one of three paths: carry out a pending request, enter the default state, or
// advance its clocks and test transitions. dt is scaled by speed first, so fades slow down along
// with the clips.
void Animator::Step(float dt) {
    if (!controller_ || !rt_) return;
    dt *= speed;
    const AnimatorController& c = *controller_;
    for (int l = 0; l < layerCount(); ++l) {
        auto& lr = rt_->layers[static_cast<std::size_t>(l)];
        const AnimatorLayerDef& def = c.layers[static_cast<std::size_t>(l)];
        if (lr.pending >= 0) {
            int target = lr.pending;
            lr.pending = -1;
            // Without a current state there is nothing to fade from, so the request becomes a hard
            // switch. In both branches a fade under way is dropped and its incoming state gets its
            // exit first.
            if (lr.current < 0 || lr.pendingFade <= 0) {
                if (lr.next >= 0) Exit(l, lr.next);
                lr.next = -1;
                Exit(l, lr.current);
                lr.time = lr.pendingTime * ClipLength(def.states[static_cast<std::size_t>(target)]);
                Enter(l, target, false);
            } else {
                if (lr.next >= 0) Exit(l, lr.next);
                lr.fade = 0;
                lr.fadeDuration = lr.pendingFade;
                Enter(l, target, true);
            }
        } else if (lr.current < 0) {
            // An unknown default name gives -1, which is raised to 0, the layer's first state.
            int first = def.defaultState.empty() ? 0 : std::max(0, FindState(l, def.defaultState));
            lr.time = 0;
            Enter(l, first, false);
        } else {
            lr.time += dt * StateSpeed(l, lr.current);
            if (lr.next >= 0) {
                lr.nextTime += dt * StateSpeed(l, lr.next);
                lr.fade += dt;
                // The incoming state takes over with the clock it has run since the fade began, so
                // its motion continues without a jump. Its enter hooks ran at the start of the
                // fade and are not repeated.
                if (lr.fade >= lr.fadeDuration) {
                    Exit(l, lr.current);
                    lr.current = lr.next;
                    lr.time = lr.nextTime;
                    lr.next = -1;
                }
            }
            // Transitions are tested only while no fade runs, including the step in which one
            // ends. Only Play or CrossFade can replace a running fade.
            if (lr.next < 0) {
                const AnimatorStateDef& cur = def.states[static_cast<std::size_t>(lr.current)];
                // Since the clock is not wrapped, an exit time of 0.75 in a 2 s clip is reached at
                // 1.5 s and stays reached in later rounds.
                float normalized = lr.time / ClipLength(cur);
                const AnimatorTransition* fire = nullptr;
                // Any-state transitions come first, and within a list the first match wins, so
                // list order is priority.
                for (const auto* list : {&def.anyState, &cur.transitions}) {
                    for (const AnimatorTransition& t : *list) {
                        // Without this an any-state transition whose condition stays true would
                        // keep restarting the state it leads to.
                        if (list == &def.anyState && t.to == cur.name) continue;
                        if (t.hasExitTime && normalized < t.exitTime) continue;
                        if (ConditionsHold(t) && FindState(l, t.to) >= 0) {
                            fire = &t;
                            break;
                        }
                    }
                    if (fire) break;
                }
                if (fire) {
                    // Only triggers tested by the chosen transition are used up. Layers share the
                    // parameters, so a later layer already sees such a trigger as 0.
                    for (const AnimatorCondition& cond : fire->conditions)
                        for (std::size_t i = 0; i < c.parameters.size(); ++i)
                            if (c.parameters[i].name == cond.parameter && c.parameters[i].type == AnimatorParameterType::Trigger)
                                rt_->params[i] = 0;
                    int to = FindState(l, fire->to);
                    if (fire->duration <= 0) {
                        Exit(l, lr.current);
                        lr.time = 0;
                        Enter(l, to, false);
                    } else {
                        lr.fade = 0;
                        lr.fadeDuration = fire->duration;
                        Enter(l, to, true);
                    }
                }
            }
        }
        if (!rt_ || lr.current < 0) continue;
        AnimatorStateInfo info = Info(l, lr.current, lr.time);
        for (auto& h : lr.states[static_cast<std::size_t>(lr.current)].behaviours)
            Guard("a state update hook", [&] { h->OnStateUpdate(*this, info, l); });
    }
    // States, clocks and update hooks go on while the pose is skipped, so an animator coming back
    // into view is at the right moment. IK handlers are not called meanwhile.
    if (!rt_ || !PoseWanted()) return;
    Evaluate();
    SolveIK();
    if (rt_) rt_->posed = true;
}

namespace {

// The visible parts may hang below the animator's own object, so the subtree is searched until one
// drawn object turns up.
bool DrawnAtOrBelow(const Transform& t) {
    if (t.gameObject()->drawnLately()) return true;
    for (const Transform* child : t.children())
        if (DrawnAtOrBelow(*child)) return true;
    return false;
}

}  // namespace

bool Animator::PoseWanted() const {
    // The first pose after a bind is written even if nothing was drawn.
    return cullingMode == AnimatorCullingMode::AlwaysAnimate || !rt_->posed || DrawnAtOrBelow(*transform());
}

// Starts from rest, stacks the layers in rt.pose from the first up, and touches the transforms
// only at the end.
void Animator::Evaluate() {
    Runtime& rt = *rt_;
    const std::size_t n = rt.bindings.size();
    for (std::size_t i = 0; i < n; ++i) rt.pose[i] = rt.bindings[i].rest;
    auto sample = [&](int layer, int state, float time, std::vector<TransformPose>& out, std::vector<char>& touched) {
        std::fill(touched.begin(), touched.end(), 0);
        if (state < 0) return;
        const AnimatorStateDef& def = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
        if (!def.clip) return;
        float len = ClipLength(def);
        // Subtracting whole rounds also handles negative times: -0.25 s in a 1 s clip becomes
        // 0.75. A clip that does not loop holds its first or last moment.
        float t = def.clip->loop ? time - std::floor(time / len) * len : std::clamp(time, 0.0f, len);
        for (auto& [bi, track] : rt.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].tracks) {
            const auto& b = rt.bindings[static_cast<std::size_t>(bi)];
            out[static_cast<std::size_t>(bi)] = AnimationClip::Sample(*track, t, b.rest, b.restEuler);
            touched[static_cast<std::size_t>(bi)] = 1;
        }
    };
    for (int l = 0; l < layerCount(); ++l) {
        auto& lr = rt.layers[static_cast<std::size_t>(l)];
        float w = l == 0 ? 1.0f : lr.weight;
        if (w <= 0 || lr.current < 0) continue;
        sample(l, lr.current, lr.time, rt.a, rt.touchedA);
        sample(l, lr.next, lr.nextTime, rt.b, rt.touchedB);
        // The incoming state's share: 0.05 s into a 0.2 s fade gives 0.25.
        float f = lr.next >= 0 && lr.fadeDuration > 0 ? std::clamp(lr.fade / lr.fadeDuration, 0.0f, 1.0f) : 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            if (!lr.allows[i]) continue;
            bool ta = rt.touchedA[i], tb = lr.next >= 0 && rt.touchedB[i];
            // A bone that neither state of an upper layer moves keeps the result of the layers
            // beneath.
            if (!ta && !tb && l > 0) continue;
            // On the first layer a bone the state does not move goes back to rest.
            const TransformPose& below = l == 0 ? rt.bindings[i].rest : rt.pose[i];
            // If only one of the two states moves the bone, the other side of the blend is the
            // pose below, so the fade eases the bone in or out.
            TransformPose pa = ta ? rt.a[i] : below;
            TransformPose layered = lr.next >= 0 ? Blend(pa, tb ? rt.b[i] : below, f) : pa;
            rt.pose[i] = l == 0 ? layered : Blend(rt.pose[i], layered, w);
        }
    }
    // Only channels that some clip animates are written, so code may move a bone's position while
    // the clips merely rotate it.
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* go = rt.bindings[i].object.get();
        if (!go) continue;
        Transform* t = go->transform();
        if (rt.bindings[i].animates[0]) t->SetLocalPosition(rt.pose[i].position);
        if (rt.bindings[i].animates[1]) t->SetLocalRotation(rt.pose[i].rotation);
        if (rt.bindings[i].animates[2]) t->SetLocalScale(rt.pose[i].scale);
    }
}

// Handlers of all IK layers run first and set the goals; the hands and then the head are solved
// once from the final values.
void Animator::SolveIK() {
    bool any = false;
    for (int l = 0; l < layerCount(); ++l) {
        if (!controller_->layers[static_cast<std::size_t>(l)].ikPass) continue;
        any = true;
        for (auto& c : gameObject()->components())
            if (auto* h = CachedCast<AnimatorIKHandler>(c.get()); h && c->isActiveAndEnabled())
                Guard("OnAnimatorIK", [&] { h->OnAnimatorIK(*this, l); });
        if (!rt_) return;
    }
    if (!any) return;
    for (auto& g : rt_->goals) {
        GameObject *u = g.upper.get(), *m = g.middle.get(), *e = g.end.get();
        if (!u || !m || !e) continue;
        // Position comes before rotation, because bending the limb turns the end bone with it and
        // would spoil a rotation applied earlier.
        if (g.positionWeight > 0) SolveTwoBoneIK(*u->transform(), *m->transform(), *e->transform(), g.position, g.positionWeight);
        if (g.rotationWeight > 0)
            e->transform()->SetRotation(Quaternion::Slerp(e->transform()->rotation(), g.rotation, g.rotationWeight));
    }
    if (GameObject* h = rt_->head.get(); h && rt_->lookWeight > 0) {
        Transform* t = h->transform();
        Vector3 dir = rt_->lookAt - t->position();
        // A target practically at the head's own position gives no direction to look in.
        if (dir.sqrMagnitude() > 1e-8f) {
            Quaternion turn = Quaternion::FromToRotation(t->rotation() * headForward, dir);
            // The turn is limited first and weighted afterwards: a target 90 degrees away with a
            // limit of 60 and a weight of 0.5 turns the head by 30.
            turn = Quaternion::RotateTowards(Quaternion::identity(), turn, lookAtClampDegrees);
            t->SetRotation(Quaternion::Slerp(Quaternion::identity(), turn, rt_->lookWeight) * t->rotation());
        }
    }
}

}  // namespace engine
