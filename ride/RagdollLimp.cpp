/*
 * Poses the limbs of a ragdoll that is a single body. Start resolves the bone paths and records
 * the thrown pose; LateUpdate blends from it to the loose pose by age and adds a swing scaled by
 * the body's spin.
 */
#include "ride/RagdollLimp.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"

void RagdollLimp::Start() {
    body_ = GetComponent<engine::Rigidbody>();
    for (const LimpBone& b : bones) {
        engine::Transform* t = transform()->Find(b.path);
        // A missing bone is skipped, so bound_ can be shorter than bones.
        if (!t) {
            engine::Log::Warning("RagdollLimp: '" + name() + "' has no bone " + b.path);
            continue;
        }
        bound_.push_back({t, t->localRotation(), engine::Quaternion::Euler(b.slack), b.flail});
    }
}

void RagdollLimp::LateUpdate() {
    age_ += engine::Time::deltaTime();
    float slack = slackSeconds > 0 ? engine::Mathf::Clamp01(age_ / slackSeconds) : 1.0f;
    // At 3 rad/s with fullSpin 6 the limbs swing at half amplitude; without a body they do not
    // swing.
    float spin = body_ && fullSpin > 0 ? engine::Mathf::Clamp01(body_->angularVelocity().magnitude() / fullSpin) : 0;
    float swing = std::sin(age_ * flailRate) * spin;
    for (std::size_t i = 0; i < bound_.size(); ++i) {
        const Bound& b = bound_[i];
        // Neighbouring limbs swing out of step.
        float s = (i % 2 == 0) ? swing : -swing;
        // Built from the stored pose, not the current rotation, so swings do not add up from frame
        // to frame.
        engine::Quaternion loose = engine::Quaternion::Slerp(b.from, b.slack, slack);
        b.bone->SetLocalRotation(loose * engine::Quaternion::Euler(b.flail * s));
    }
}
