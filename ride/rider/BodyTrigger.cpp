/*
 * Turns what the rider touches, and how low the rider or the bike has sunk, into the course of the
 * ride. OnTriggerEnter picks a reaction by the touched object's tag: Finish for the goal, a prop
 * or effect for the known tags, Crash for the rest; FixedUpdate adds the fall. Finish and Crash
 * share one shape: record the outcome in flow::ride, mark the session completed so that its clock
 * stops, hide the HUD, and bring up the panel after kPanelDelay. The finish flag keeps either from
 * starting again once the ride is over.
 */
#include "ride/rider/BodyTrigger.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "ride/bike/BikeController.h"
#include "ride/controls/controlHub.h"
#include "ride/session/GameManager.h"
#include "ride/props/LevelContent.h"
#include "ride/rider/RideLinks.h"

using engine::GameObject;
using engine::Vector3;

flow::EndedFlag BodyTrigger::finish;

namespace {

// A push straight up for the next physics step (N).
constexpr float kPunchForce = 10000.0f * 10.0f;
// Seconds from the end of the ride to its panel.
constexpr float kPanelDelay = 4.0f;

// Null in gives null out, so calls can be nested: FirstChild(FirstChild(x)) is null when either
// level has no child.
GameObject* FirstChild(GameObject* o) {
    return o && o->transform()->childCount() > 0 ? o->transform()->GetChild(0)->gameObject() : nullptr;
}

GameObject* Parent(GameObject* o) {
    return o && o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr;
}

void DisableBox(GameObject* o) {
    if (auto* box = o->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void HideHud(GameManager* session) {
    if (session && session->HUDPanel) session->HUDPanel->SetActive(false);
}

void Play(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->Play();
}

// Keeps a copy of the renderer's look and gives it the tube's see-through material (the
// session's, or the shared one of that name without a session).
void SwapToTransparent(engine::MeshRenderer* renderer, std::shared_ptr<engine::Material>& keep,
                       const std::shared_ptr<engine::Material>& sessions, const char* name) {
    // The copy is taken before the swap, because afterwards the renderer can only give back the
    // see-through material.
    if (!renderer || !renderer->sharedMaterial()) return;
    keep = std::make_shared<engine::Material>(*renderer->sharedMaterial());
    renderer->SetSharedMaterial(sessions ? sessions : engine::Material::Shared(name));
}

}  // namespace

// The end flag is static and would carry the last ride's end into this one, so it is cleared
// first.
void BodyTrigger::Start() {
    finish = false;
    if (BikeController* bike = GetComponentInParent<BikeController>()) bike_ = bike->gameObject();
    // Without a pit floor the line stays so low that no position comes below it.
    fallLine_ = -1e30f;
    GameObject* pit = GameObject::Find(level::kPitFloor);
    if (auto* floor = pit ? pit->GetComponent<engine::BoxCollider>() : nullptr) {
        // The top face of the box in the pit's own space: a centre height of 1 and a size of 4
        // give 3. TransformPoint then brings it to world space, where kFallHeight is added.
        const Vector3 top = floor->center + Vector3{0, floor->size.y * 0.5f, 0};
        fallLine_ = pit->transform()->TransformPoint(top).y + level::kFallHeight;
    }
}

void BodyTrigger::FixedUpdate() {
    if (finish) return;
    float lowest = transform()->position().y;
    if (bike_) lowest = std::min(lowest, bike_->transform()->position().y);
    if (lowest < fallLine_) Crash();
}

// Tags with an empty branch, such as tutorial, boost, cam or fly, are listed so that touching them
// is not taken for a crash. An object with an unlisted tag reaches the last branch, so a new kind
// of harmless trigger needs a branch here.
void BodyTrigger::OnTriggerEnter(engine::Collider& other) {
    GameObject* obj = other.gameObject();
    if (!obj) return;
    const std::string& tag = obj->tag;
    GameManager* session = GameManager::instance.get();
    BikeController* bike = GetComponentInParent<BikeController>();

    if (tag == "Complete") {
        if (!finish) Finish(*obj);
    } else if (tag == "punch") {
        ride_links::PlayAnimator(FirstChild(obj), "Take 001");
        if (bike && bike->m_body) bike->m_body->AddForce(Vector3::up() * kPunchForce);
    } else if (tag == "animatorEnabler") {
        ride_links::EnableAnimator(obj);
    } else if (tag == "DontFail") {
        DisableBox(obj);
    } else if (tag == "tube") {
        SwapToTransparent(obj->GetComponent<engine::MeshRenderer>(), tubeOpeque,
                          session ? session->tubeTransparent : nullptr, "tubeTransparent");
    } else if (tag == "tube1") {
        // Here the renderer is searched from the touched object up through its parents, while a
        // plain tube carries its own. OnTriggerExit has to use the same lookups to restore the
        // right renderer.
        SwapToTransparent(obj->GetComponentInParent<engine::MeshRenderer>(), tubeOpeque,
                          session ? session->tubeTransparent1 : nullptr, "tubeTransparent1");
    } else if (tag == "tutorial") {
    } else if (tag == "rotater") {
        for (engine::Transform* child : obj->transform()->children())
            ride_links::EnableByType(child->gameObject(), "torque", true);
        DisableBox(obj);
        ride_links::ShakeCamera(1, 3, 0, 5);
    } else if (tag == "rotateroff") {
        if (GameObject* target = FirstChild(Parent(obj))) {
            auto* body = target->GetComponent<engine::Rigidbody>();
            // The body is kinematic while its torque component is switched off, then goes back to
            // the simulation.
            if (body) body->isKinematic = true;
            ride_links::EnableByType(target, "torque", false);
            if (body) body->isKinematic = false;
        }
    } else if (tag == "rotater2") {
        ride_links::EnableByType(FirstChild(obj), "torque", true);
    } else if (tag == "rotatenow") {
        ride_links::EnableAnimator(FirstChild(obj));
    } else if (tag == "boost" || tag == "rigidoff") {
    } else if (tag == "spikes") {
        ride_links::EnableAnimator(obj);
    } else if (tag == "heliTakeAway") {
        ride_links::EnableAnimator(Parent(Parent(obj)));
    } else if (tag == "cam" || tag == "gravity") {
    } else if (tag == "stones") {
        DisableBox(obj);
        ride_links::ShakeCamera(1, 2, 0, 5);
        if (!obj->GetComponent<engine::Rigidbody>()) {
            auto* body = obj->AddComponent<engine::Rigidbody>();
            // The mass is set before the push because the speed gained is impulse over mass: 10000
            // / 1000 starts the stones downward at 10 m/s. A body that is already there means they
            // were released before.
            body->mass = 1000;
            body->AddForce(Vector3::down() * 10000.0f, engine::ForceMode::Impulse);
        }
    } else if (tag == "rotateBike") {
        engine::Destroy(obj);
        if (bike) {
            // Keeps only the y and w parts and negates y, so a bike turned purely by 90 degrees
            // about the vertical (y 0.707, w 0.707) ends up at -90.
            engine::Quaternion q = bike->transform()->rotation();
            bike->transform()->SetRotation({0, -q.y, 0, q.w});
        }
    } else if (tag == "TNT") {
        ride_links::SetFlag(obj, "TNTScripts", "isDestroy", true);
    } else if (tag == "SoundActivate") {
    } else if (tag == "CheckStart") {
        // GameManager::Start clears this for a fresh ride but not for a revive.
        GameConfiguration::checkStart = true;
    } else if (tag == "Checkpoint" || tag == "fly") {
    } else if (!finish) {
        Crash();
    }
}

void BodyTrigger::OnTriggerExit(engine::Collider& other) {
    GameObject* obj = other.gameObject();
    // The kept material is empty until a tube has been entered, so there is nothing to restore
    // before that.
    if (!obj || !tubeOpeque) return;
    engine::MeshRenderer* renderer = nullptr;
    if (obj->tag == "tube")
        renderer = obj->GetComponent<engine::MeshRenderer>();
    else if (obj->tag == "tube1")
        renderer = obj->GetComponentInParent<engine::MeshRenderer>();
    if (renderer && renderer->sharedMaterial()) renderer->SetSharedMaterial(tubeOpeque);
}

void BodyTrigger::AfterPanelDelay(std::function<void()> action) {
    BikeController* bike = GetComponentInParent<BikeController>();
    // This component carries the call itself when there is no active bike.
    if (bike && bike->isActiveAndEnabled()) bike->Invoke(std::move(action), kPanelDelay);
    else Invoke(std::move(action), kPanelDelay);
}

void BodyTrigger::Finish(GameObject& finishObject) {
    GameManager* session = GameManager::instance.get();
    // The finish holds the brake and lets go of the throttle, whatever the rider holds.
    if (controlHub* record = controlHub::Find()) {
        record->held.brake = true;
        record->held.throttle = false;
    }
    HideHud(session);
    // Written before the delay starts, so touches during the 4 s find the ride already over.
    flow::ride.outcome = flow::Outcome::Finished;
    if (session) session->isCompleted = true;
    if (GameObject* effect = FirstChild(FirstChild(&finishObject))) effect->SetActive(true);
    if (session) {
        Play(session->CompleteSound);
        Play(session->FireWorkSound);
        session->isFinished = true;
    }
    engine::Preferences::SetInt(PrefKeys::NumberComplete, engine::Preferences::GetInt(PrefKeys::NumberComplete) + 1);
    // The bike waits out the delay: the rider that touched the finish makes way for its
    // victory pose, and a delayed call of an inactive object never comes.
    AfterPanelDelay([] {
        // The session is looked up again when the delay is over, since the one seen at the touch
        // may be gone by then.
        if (GameManager* s = GameManager::instance.get()) s->levelComplete();
    });
}

void BodyTrigger::Crash() {
    if (GameConfiguration::soundonoff && audioS) {
        auto* sound = audioS->GetComponent<engine::AudioSource>();
        if (sound && !sound->isPlaying()) {
            sound->Play();
            // The one-second delay leaves the sound time to be heard before its object goes.
            engine::Destroy(audioS.get(), 1.0f);
        }
    }
    flow::ride.outcome = flow::Outcome::Crashed;
    GameManager* session = GameManager::instance.get();
    if (session) session->isCompleted = true;
    HideHud(session);
    AfterPanelDelay([] {
        Base::Ads::AdsManager::ShowBanner();
        Base::Ads::AdsManager::ShowMrec(Base::Ads::BannerPos::LeftCenter, {24, 12});
        GameManager* s = GameManager::instance.get();
        if (s && s->LevelFailedPanel) s->LevelFailedPanel->SetActive(true);
    });
}
