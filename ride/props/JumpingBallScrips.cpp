/*
 * Sends both solid contacts and trigger entries to the same bounce, once the other object's tag
 * matches.
 */
#include "ride/props/JumpingBallScrips.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "ride/bike/BikeBody.h"
#include "ride/props/LevelContent.h"

void JumpingBallScrips::OnCollisionEnter(const engine::Collision& collision) {
    // This tag is lower-case "player", unlike the "Player" a checkpoint looks for by default.
    if (collision.gameObject && collision.gameObject->CompareTag(level::kTagPlayerPart))
        props::BounceOffBall(collision.gameObject, gameObject(), kPushUp);
}

void JumpingBallScrips::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject() && other.gameObject()->CompareTag(level::kTagPlayerPart))
        props::BounceOffBall(other.gameObject(), gameObject(), kPushUp);
}
