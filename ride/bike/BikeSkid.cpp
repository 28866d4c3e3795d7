/*
 * Tests the rear wheel, then the front, in each physics step. A wheel that passes leaves its
 * ground contact in hit, which Lay reads to place a mark and turn it towards the previous point.
 * Both wheels share hit and that last point.
 */
#include "ride/bike/BikeSkid.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectBuilder.h"
#include "ride/bike/BikeController.h"

using engine::Vector3;

void BikeSkid::Start() { linkToBike = GetComponent<BikeController>(); }

void BikeSkid::Lay(Vector3 scale) {
    skidMarkPos = hit.point + Vector3{0, 0.02f, 0};
    // Without an earlier point there is no direction to face, so the first call only records its
    // position.
    if (lastSkidMarkPos != Vector3{}) {
        relativePos = lastSkidMarkPos - skidMarkPos;
        rotationToLastSkidmark = engine::Quaternion::LookRotation(relativePos);
        if (engine::GameObject* mark = engine::Instantiate(skidMarkDecal, skidMarkPos, rotationToLastSkidmark))
            mark->transform()->SetLocalScale(scale);
    }
    lastSkidMarkPos = skidMarkPos;
}

void BikeSkid::FixedUpdate() {
    BikeController* bike = linkToBike.get();
    if (!bike || !skidMarkDecal || !bike->coll_rearWheel || !bike->coll_frontWheel) return;
    engine::WheelCollider& rear = *bike->coll_rearWheel;
    engine::WheelCollider& front = *bike->coll_frontWheel;
    // GetGroundHit is tested last, so hit is filled just before Lay reads it.
    if (rear.sidewaysFriction.stiffness < 0.5f && bike->bikeSpeed > 1 && rear.GetGroundHit(hit)) Lay({1, 1, 1});
    if (front.brakeTorque >= bike->frontBrakePower && bike->bikeSpeed > 1 && front.GetGroundHit(hit))
        Lay({0.6f, 0.6f, 0.6f});
}
