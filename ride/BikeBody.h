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

}  // namespace props
