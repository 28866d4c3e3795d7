/*
 * Sums the running shakes into one camera offset per frame. Callers reach the enabled shaker
 * through the static ShakeOnce, which queues a shake; LateUpdate ages the queue, drops finished
 * shakes and applies the sum.
 */
#include "ride/camera/CameraShaker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

engine::Ref<CameraShaker> CameraShaker::instance;

void CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds) {
    if (CameraShaker* s = instance.get()) s->Shake(magnitude, roughness, fadeInSeconds, fadeOutSeconds);
}

void CameraShaker::Shake(float magnitude, float roughness, float fadeInSeconds, float fadeOutSeconds) {
    shakes_.push_back({magnitude, roughness, fadeInSeconds, fadeOutSeconds, 0});
}

void CameraShaker::OnEnable() { instance = this; }
void CameraShaker::OnDisable() {
    // Another shaker may have been enabled since and taken the slot, and it must keep it.
    if (instance.get() == this) instance = nullptr;
}

void CameraShaker::LateUpdate() {
    engine::Transform* t = transform();
    // Taking back last frame's offset first keeps shakes from piling up into a lasting drift.
    t->SetLocalPosition(t->localPosition() - offset_);
    offset_ = {};
    float dt = engine::Time::deltaTime();
    for (std::size_t i = 0; i < shakes_.size();) {
        ShakeState& s = shakes_[i];
        s.age += dt;
        float amount;
        // Fade-in 0.1 and fade-out 1 give 1 - 0.5 / 1 = 0.5 at age 0.6. A zero fade-in never
        // reaches the division.
        if (s.age < s.fadeIn)
            amount = s.age / s.fadeIn;
        else if (s.fadeOut > 0)
            amount = 1 - (s.age - s.fadeIn) / s.fadeOut;
        else
            amount = 0;
        if (amount <= 0) {
            // The next shake slides into slot i, so i is not advanced.
            shakes_.erase(shakes_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        float p = s.age * s.roughness * 6.2831853f;
        offset_ += engine::Vector3{std::sin(p * 1.0f) + 0.5f * std::sin(p * 2.3f), std::sin(p * 1.7f + 1.0f),
                                   0} * (0.1f * s.magnitude * amount);
        ++i;
    }
    t->SetLocalPosition(t->localPosition() + offset_);
}
