/*
 * Finds the elbow with the law of cosines, from the two bone lengths and the distance to the
 * target, then turns the bones in order: the upper one brings the elbow into place, the middle one
 * aims the end.
 */
#include "engine/anim/TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void SolveTwoBoneIK(Transform& upper, Transform& middle, Transform& end, Vector3 target, float weight) {
    weight = std::clamp(weight, 0.0f, 1.0f);
    if (weight <= 0) return;
    const Vector3 a = upper.position(), b = middle.position(), c = end.position();
    const Vector3 t = Vector3::Lerp(c, target, weight);
    const float lab = (b - a).magnitude(), lbc = (c - b).magnitude();
    if (lab < 1e-5f || lbc < 1e-5f) return;
    Vector3 toTarget = t - a;
    float dist = toTarget.magnitude();
    if (dist < 1e-5f) return;
    Vector3 dir = toTarget / dist;
    // Keeps the triangle closable: bones of 3 and 2 hold dist between 1.0001 and 4.9999.
    dist = std::clamp(dist, std::fabs(lab - lbc) + 1e-4f, lab + lbc - 1e-4f);
    // The elbow bends toward where it already points, off the shoulder-target line.
    Vector3 bend = Vector3::ProjectOnPlane(b - a, dir);
    if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::ProjectOnPlane(Vector3::up(), dir);
    if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::ProjectOnPlane(Vector3::forward(), dir);
    bend = bend.normalized();
    // Distance along the target line to the point beside the elbow: bones 3 and 2 with dist 4 give
    // (9 - 4 + 16) / 8 = 2.625, and out is then about 1.45.
    const float along = (lab * lab - lbc * lbc + dist * dist) / (2 * dist);
    const float out = std::sqrt(std::max(0.0f, lab * lab - along * along));
    const Vector3 elbow = a + dir * along + bend * out;
    upper.SetRotation(Quaternion::FromToRotation(b - a, elbow - a) * upper.rotation());
    // Read again, since children have moved with the upper bone.
    const Vector3 b2 = middle.position(), c2 = end.position();
    const Vector3 reach = a + dir * dist;
    middle.SetRotation(Quaternion::FromToRotation(c2 - b2, reach - b2) * middle.rotation());
}

}  // namespace engine
