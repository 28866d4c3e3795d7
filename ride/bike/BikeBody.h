#pragma once
// Props push the bike through its controller's body. These find it from a part of the bike
// (a collider a prop touched) or, failing that, from the live session's bike.
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace props {

// The body of the bike that `part` belongs to; the session's bike when part is null or on no
// bike; null when there is neither.
engine::Rigidbody* BikeBody(engine::GameObject* part);

// Up x magnitude (N) as a force for the next physics step on the bike's body.
void PushBikeUp(engine::GameObject* part, float newtons);

// A bouncing ball throws the bike up once as it rides onto it: the first of the bike's parts
// to touch `ball` (a wheel, the frame, the bike's trigger box) pushes, and that ball pushes
// the bike no more for kBallBounceSeconds. Each part's push alone is a good bounce; all of
// them together would throw a 300 kg bike up at 20 m/s.
inline constexpr float kBallBounceSeconds = 0.5f;
void BounceOffBall(engine::GameObject* part, const engine::GameObject* ball, float newtons);

}  // namespace props
