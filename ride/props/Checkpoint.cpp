#include "ride/props/Checkpoint.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "ride/bike/BikeController.h"
#include "ride/props/FlagHoist.h"
#include "ride/session/GameManager.h"

engine::Ref<engine::GameObject> Checkpoint::moto;
std::int32_t Checkpoint::scoreAtLastPoint = 0;

bool Checkpoint::SameColor(engine::Color a, engine::Color b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

void Checkpoint::Start() {
    GameManager* session = GameManager::instance.get();
    moto = session ? session->playerBike.get() : nullptr;
}

void Checkpoint::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject() || other.gameObject()->tag != tagToCheck) return;
    GameManager* session = GameManager::instance.get();
    engine::MeshRenderer* renderer = objectToChangeColor.get();
    bool fresh = !renderer || !SameColor(renderer->color, activatedColor);
    if (fresh && session) session->initAnimSpine(session->chekpointAnimSpine);
    // A flag on a hoist goes up its pole the first time, as it turns to the activated colour.
    if (fresh && renderer)
        if (auto* hoist = renderer->gameObject()->GetComponent<FlagHoist>()) hoist->Raise();
    GameManager::lastPointPosition = transform()->position();
    // The renderer's colour field only seeds its material: the material is what is drawn.
    if (renderer) {
        renderer->color = activatedColor;
        renderer->ownMaterial()->color = activatedColor;
    }
    if (session && session->chechkpointsound) session->chechkpointsound->Play();
}
