/*
 * Completes the level when its trigger meets the finish, in two steps: flag and sound at once,
 * levelComplete after the delay.
 */
#include "ride/rider/MyControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "ride/session/GameManager.h"

namespace {
constexpr float kCompleteDelay = 3.0f;  // (s) from the finish to the completed panel
}

void MyControl::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject() || other.gameObject()->tag != "Complete") return;
    GameManager* session = GameManager::instance.get();
    if (!session) return;
    session->isFinished = true;
    if (session->CompleteSound) session->CompleteSound->Play();
    Invoke(
        [] {
            // Looked up anew, since the session may have gone during the delay.
            if (GameManager* s = GameManager::instance.get()) s->levelComplete();
        },
        kCompleteDelay);
}
