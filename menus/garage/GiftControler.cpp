/*
 * Runs a gift box that drops under physics and opens for a rewarded video. Update hands each press
 * to TryOpen, which starts the animation and asks for the video; OnGiftAd pays the coins on
 * success and then closes the box. isCheckAnim spans this whole sequence, so presses during it
 * open nothing.
 */
#include "menus/garage/GiftControler.h"

#include "ads/AdsManager.h"
#include "ads/Placements.h"
#include "data/GameConfiguration.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "menus/home/MainMenu.h"

using Base::Ads::AdEvent;

void GiftControler::ResetState() {
    checkDown = false;
    timer = 2;
    isCheckAnim = false;
}

void GiftControler::Start() {
    ResetState();
    Invoke(
        [this] {
            // The box hangs still until it has a body; the test avoids adding a second one.
            if (!gameObject()->GetComponent<engine::Rigidbody>())
                gameObject()->AddComponent<engine::Rigidbody>()->mass = kDropMass;
        },
        kDropDelay);
}

void GiftControler::PlayEffect() {
    if (!effOpen) return;
    // Switching off first makes the effect start anew even if it is still active from the last
    // time.
    effOpen->SetActive(false);
    effOpen->SetActive(true);
}

void GiftControler::Update() {
    // While the garage is hidden, the countdown is put back to 2 each frame and cannot run out.
    if (MainMenu::Instance && !(MainMenu::Instance->garagePanel && MainMenu::Instance->garagePanel->activeInHierarchy()))
        ResetState();
    timer -= engine::Time::deltaTime();
    // Written on every frame from here on, so collisions cannot leave the box turned.
    if (timer <= 0) transform()->SetEulerAngles({0, 90, 0});
    if (engine::Input::GetMouseButtonDown(0)) TryOpen(engine::Input::mousePosition());
}

bool GiftControler::TryOpen(engine::Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || isCheckAnim) return false;
    const engine::Ray ray = camera->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(ray.origin, ray.direction, kPickDistance, hit, whattoHit)) return false;
    engine::GameObject* go = hit.gameObject();
    if (!go || go->tag != kLidTag) return false;
    isCheckAnim = true;
    Invoke([this] { PlayEffect(); }, 1);
    if (anim) anim->Play("open");
    // Set before the video is requested, since OnGiftAd pays whatever amount is held there.
    GameConfiguration::videoAdsCoins = coinVideo;
    engine::Ref<GiftControler> self(this);
    Base::Ads::AdsManager::ShowVideoReward(
        [self](AdEvent event, Base::Ads::AdType) {
            if (self) self->OnGiftAd(event);
        },
        gameObject()->name, ads::item::RideLevel());
    return true;
}

void GiftControler::OnGiftAd(AdEvent event) {
    if (event != AdEvent::ShowSuccess) return;
    GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + GameConfiguration::videoAdsCoins);
    // The box closes 2 s after the reward and can be opened again 3 s later.
    Invoke(
        [this] {
            if (anim) anim->Play("close");
            Invoke([this] { isCheckAnim = false; }, 3);
        },
        2);
}

void GiftControler::OnCollisionEnter(const engine::Collision&) {
    if (checkDown) return;
    checkDown = true;
    PlayEffect();
}
