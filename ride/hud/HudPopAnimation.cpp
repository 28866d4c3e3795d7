/*
 * Shrinks the object, tweens it back to the scale it had at Start with an overshoot, and starts
 * the punch only when that tween completes.
 */
#include "ride/hud/HudPopAnimation.h"

#include "engine/anim/TransformTweens.h"
#include "engine/core/Transform.h"

void HudPopAnimation::Start() {
    engine::Transform* t = transform();
    const engine::Vector3 full = t->localScale();
    t->SetLocalScale(full * startScale);
    engine::TweenLocalScale(t, full, popSeconds).SetEase(engine::Ease::OutBack).OnComplete([t, full, amount = punch] {
        engine::TweenPunchScale(t, full * amount, 0.4f, 4);
    });
}
