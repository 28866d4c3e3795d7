#pragma once
// The gift box beside the bike in the garage: it drops into place, and a touch on its lid
// opens it for a rewarded video worth coinVideo coins. It acts only while the garage is shown.
#include "ads/vocabulary/AdEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/math/Vector2.h"
#include "engine/physics/ContactListener.h"

namespace engine {
class Animator;
}

class GiftControler : public engine::Behaviour, public engine::ContactListener {
public:
    static constexpr const char* kLidTag = "GiftButton";
    static constexpr float kDropDelay = 2;     // (s) before the gift gets a body and drops
    static constexpr float kDropMass = 0.01f;  // (kg)
    static constexpr float kPickDistance = 100;  // (m)

    int coinVideo = 500;  // (coins) per video
    engine::LayerMask whattoHit = engine::LayerMask::Everything();
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> effOpen;  // the opening effect, shown when it plays
    bool isCheckAnim = false;                 // an opening is under way
    float timer = 2;                          // (s) until the gift turns to face the camera
    bool checkDown = false;                   // the landing effect has played

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // Opens the gift when the ray through a screen point hits its lid; false otherwise.
    bool TryOpen(engine::Vector2 screen);
    void OnGiftAd(Base::Ads::AdEvent event);

    template <typename F> static void Reflect(F& f) {
        f("coinVideo", &GiftControler::coinVideo);
        f("whattoHit", &GiftControler::whattoHit);
        f("anim", &GiftControler::anim);
        f("effOpen", &GiftControler::effOpen);
    }

private:
    void ResetState();
    void PlayEffect();
};
