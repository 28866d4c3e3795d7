#pragma once
// On the ragdoll, which is one body: makes it look limp. From the pose it was thrown in, the
// limbs go slack toward a loose pose within `slackSeconds`, and while the body spins they
// flail with it, settling as it comes to rest.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

struct LimpBone {
    std::string path;     // below the ragdoll
    engine::Vector3 slack;  // loose pose (local Euler degrees)
    engine::Vector3 flail;  // swing amplitude at full spin (degrees per axis)
    template <typename F> static void Reflect(F& f) {
        f("path", &LimpBone::path);
        f("slack", &LimpBone::slack);
        f("flail", &LimpBone::flail);
    }
};

class RagdollLimp : public engine::Behaviour {
public:
    std::vector<LimpBone> bones;
    float slackSeconds = 0.6f;   // (s) from the thrown pose to the loose one
    float fullSpin = 6;          // (rad/s) spin at which the limbs flail fully
    float flailRate = 9;         // (rad/s) of the swing

    void Start() override;
    void LateUpdate() override;

    template <typename F> static void Reflect(F& f) {
        f("bones", &RagdollLimp::bones);
        f("slackSeconds", &RagdollLimp::slackSeconds);
        f("fullSpin", &RagdollLimp::fullSpin);
        f("flailRate", &RagdollLimp::flailRate);
    }

private:
    struct Bound {
        engine::Transform* bone;
        engine::Quaternion from, slack;
        engine::Vector3 flail;
    };
    std::vector<Bound> bound_;
    engine::Rigidbody* body_ = nullptr;
    float age_ = 0;
};
