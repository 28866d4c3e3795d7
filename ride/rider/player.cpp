/*
 * Ends the ride on a solid contact by hiding the HUD and stopping the session's clock through
 * isCompleted, then shows the failed panel and the ads after a delay.
 */
#include "ride/rider/player.h"

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "ride/session/GameManager.h"

namespace {
constexpr float kFailedPanelDelay = 4.0f;  // (s) from the crash to the failed panel
}

void player::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other || other->tag == "punch") return;
    int motorcycle = engine::Layers::NameToLayer("Motorcycle");
    int ragdoll = engine::Layers::NameToLayer("Ragdoll");
    // The bike and the thrown rider's own parts touch this collider without it counting as a
    // crash.
    if (other->layer() == motorcycle || other->layer() == ragdoll) return;
    engine::Log::Info(other->name);
    GameManager* session = GameManager::instance.get();
    if (session) {
        if (session->HUDPanel) session->HUDPanel->SetActive(false);
        session->isCompleted = true;
    }
    // Passing false turns contacts between the two layers back on. A negative index means the
    // layer has no number, so the call is skipped.
    if (motorcycle >= 0 && ragdoll >= 0) engine::Physics::IgnoreLayerCollision(motorcycle, ragdoll, false);
    Invoke(
        [] {
            GameManager* s = GameManager::instance.get();
            if (s && s->LevelFailedPanel) s->LevelFailedPanel->SetActive(true);
            Base::Ads::AdsManager::ShowBanner();
            Base::Ads::AdsManager::ShowMrec(Base::Ads::BannerPos::LeftCenter, {24, 22});
        },
        kFailedPanelDelay);
}
