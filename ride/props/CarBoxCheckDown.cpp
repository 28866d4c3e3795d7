/*
 * Sorts what enters the bike's trigger by tag and gives crates, balls and sounding objects their
 * own reaction; other tags are ignored.
 */
#include "ride/props/CarBoxCheckDown.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "ride/bike/BikeBody.h"
#include "ride/props/LevelContent.h"

void CarBoxCheckDown::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (go->CompareTag(level::kTagBreakable)) {
        // The delayed call keeps a Ref and tests it, since the crate may be gone when the call
        // runs.
        engine::Ref<engine::GameObject> crate = go;
        Invoke(
            [crate] {
                if (!crate) return;
                // A crate that already has a body keeps it, mass included, so a second touch adds
                // none.
                if (!crate->GetComponent<engine::Rigidbody>()) crate->AddComponent<engine::Rigidbody>()->mass = kCrateMass;
                engine::Destroy(crate.get(), kCrateLifetime);
            },
            kBreakDelay);
    } else if (go->CompareTag(level::kTagJumpingBall)) {
        props::BounceOffBall(gameObject(), go, kBallPush);
    } else if (go->CompareTag(level::kTagSoundActivate)) {
        auto* sound = go->GetComponent<engine::AudioSource>();
        if (sound && sound->clip) sound->Play();
    }
}
