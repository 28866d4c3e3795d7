#pragma once
// The rider's trigger volume: whatever it touches decides the ride. The finish (tag
// "Complete") completes the level, a set of tagged level objects start props and effects,
// and any other tag is a crash (the bike becomes a wreck, the rider a ragdoll, and the
// failed panel opens 4 s later). So is a fall: the bike or the rider coming down to within
// level::kFallHeight of the level's pit floor, wherever it is (a bike that missed a gap may
// never touch anything again). The static `finish` is true from the end of the ride (by
// finish or crash) until the scene reloads.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactListener.h"
#include "flow/RideOutcome.h"


namespace engine {
class AudioSource;
class Material;
}  // namespace engine

class BodyTrigger : public engine::Behaviour, public engine::ContactListener {
public:
    static flow::EndedFlag finish;  // the ride is over, a finish or a crash (a face of flow::ride)
    engine::Ref<engine::GameObject> audioS;  // impact sound (its object is destroyed after use)
    std::shared_ptr<engine::Material> tubeOpeque;  // the tube's own material while inside it
    bool nextLevel = false;
    bool isZoomCamera = false;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <typename F> static void Reflect(F& f) {
        f("audioS", &BodyTrigger::audioS);
        f("nextLevel", &BodyTrigger::nextLevel);
        f("isZoomCamera", &BodyTrigger::isZoomCamera);
    }

private:
    // Runs the action after the panel delay, on the bike (which outlives the rider's pose).
    void AfterPanelDelay(std::function<void()> action);
    void Finish(engine::GameObject& finishObject);
    void Crash();

    engine::Ref<engine::GameObject> bike_;
    float fallLine_ = -1e30f;  // (m) world height; none without a pit floor
};
