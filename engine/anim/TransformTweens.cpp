/*
 * Builds tweens that move, scale and turn a transform by pairing a getter and a setter of one
 * property and handing both to Tween::To. The plain shortcuts share one helper that also sets the
 * transform as target, while the punch builds its own timer. The lambdas hold the raw transform
 * pointer, and the tween system checks the game object's lifetime before each step.
 */
#include "engine/anim/TransformTweens.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

template <typename Get, typename Set, typename T>
Tween On(Transform* t, Get get, Set set, T end, float seconds) {
    // An empty handle reads as inactive, so settings chained on it do nothing and callers may pass
    // null.
    if (!t) return {};
    return Tween::To(get, set, end, seconds).SetTarget(t);
}

// One axis of the world position, the other two left as they are while it plays.
Tween Axis(Transform* t, int axis, float value, float seconds) {
    return On(
        t, [t, axis] { return t->position()[axis]; },
        [t, axis](float v) {
            // Read afresh at each step, so an X tween and a Y tween on one transform can run
            // together without undoing each other.
            Vector3 p = t->position();
            p[axis] = v;
            t->SetPosition(p);
        },
        value, seconds);
}

}  // namespace

Tween TweenPosition(Transform* t, Vector3 end, float seconds) {
    return On(t, [t] { return t->position(); }, [t](Vector3 p) { t->SetPosition(p); }, end, seconds);
}
Tween TweenPositionX(Transform* t, float x, float seconds) { return Axis(t, 0, x, seconds); }
Tween TweenPositionY(Transform* t, float y, float seconds) { return Axis(t, 1, y, seconds); }
Tween TweenPositionZ(Transform* t, float z, float seconds) { return Axis(t, 2, z, seconds); }

Tween TweenLocalPosition(Transform* t, Vector3 end, float seconds) {
    return On(t, [t] { return t->localPosition(); }, [t](Vector3 p) { t->SetLocalPosition(p); }, end,
              seconds);
}

Tween TweenLocalScale(Transform* t, Vector3 end, float seconds) {
    return On(t, [t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, end, seconds);
}
Tween TweenLocalScale(Transform* t, float uniformEnd, float seconds) {
    return TweenLocalScale(t, Vector3{uniformEnd, uniformEnd, uniformEnd}, seconds);
}

Tween TweenRotation(Transform* t, Quaternion end, float seconds) {
    return On(t, [t] { return t->rotation(); }, [t](Quaternion q) { t->SetRotation(q); }, end, seconds);
}
Tween TweenRotation(Transform* t, Vector3 endEulerDegrees, float seconds) {
    return TweenRotation(t, Quaternion::Euler(endEulerDegrees), seconds);
}
Tween TweenLocalRotation(Transform* t, Quaternion end, float seconds) {
    return On(t, [t] { return t->localRotation(); }, [t](Quaternion q) { t->SetLocalRotation(q); }, end,
              seconds);
}
Tween TweenLocalRotation(Transform* t, Vector3 endEulerDegrees, float seconds) {
    return TweenLocalRotation(t, Quaternion::Euler(endEulerDegrees), seconds);
}

// The punch is a damped sine on a 0..1 timer: it needs the rest scale, read when it starts.
Tween TweenPunchScale(Transform* t, Vector3 punch, float seconds, int vibrato) {
    if (!t) return {};
    struct State {
        Vector3 rest;
        bool started = false;
    };
    // The setter lambda is not mutable, so it writes the rest scale through a shared pointer.
    // Later loops swing around that same scale.
    auto state = std::make_shared<State>();
    // Each unit of vibrato is half a sine cycle: 10 gives 5 full cycles, and values below 1 count
    // as 1.
    const float cycles = static_cast<float>(std::max(1, vibrato)) * 0.5f;
    return Tween::To(
               [] { return 0.0f; },
               [t, state, punch, cycles](float p) {
                   if (!state->started) {
                       state->rest = t->localScale();
                       state->started = true;
                   }
                   // The factor 1 - p damps the swing. With vibrato 10, p = 0.05 gives sin(pi / 2)
                   // * 0.95, so 0.95 of the punch.
                   float wave = std::sin(p * cycles * 2.0f * Mathf::PI) * (1.0f - p);
                   t->SetLocalScale(state->rest + punch * wave);
               },
               1.0f, seconds)
        .SetEase(Ease::Linear)
        .SetTarget(t);
}

}  // namespace engine
