#pragma once
// Lays skid marks behind a sliding rear wheel (power slide) and a hard-braked front wheel:
// each physics step with the wheel on the ground and the bike moving, a mark from the
// template joins the last point to the new one.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/WheelHit.h"

class BikeController;

class BikeSkid : public engine::Behaviour {
public:
    engine::Ref<BikeController> linkToBike;  // found at start
    engine::Prefab skidMarkDecal;            // one mark
    engine::WheelHit hit;
    engine::Vector3 skidMarkPos;
    engine::Quaternion rotationToLastSkidmark;
    engine::Vector3 lastSkidMarkPos;         // zero until the first mark
    engine::Vector3 relativePos;

    void Start() override;
    void FixedUpdate() override;

    template <typename F> static void Reflect(F& f) { f("skidMarkDecal", &BikeSkid::skidMarkDecal); }

private:
    void Lay(engine::Vector3 scale);
};
