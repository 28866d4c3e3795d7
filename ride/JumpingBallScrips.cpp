/*
 * Filters new collisions by tag and hands the touched object to the push shared with the launch
 * pad.
 */
#include "ride/JumpingBallScrips.h"

#include "engine/physics/PhysicsTypes.h"
#include "ride/BikeBody.h"
#include "ride/LevelContent.h"

void JumpingBallScrips::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject && collision.gameObject->CompareTag(level::kTagPlayerPart))
        props::PushBikeUp(collision.gameObject, kPushUp);
}
