#pragma once
// Two-bone inverse kinematics (shoulder, elbow, hand): turns the upper and middle bones so
// that the end reaches the target, bending in the plane the limb already bends in.
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

// weight 0 leaves the limb as it is, 1 reaches the (reachable part of the) target.
void SolveTwoBoneIK(Transform& upper, Transform& middle, Transform& end, Vector3 target, float weight);

}  // namespace engine
