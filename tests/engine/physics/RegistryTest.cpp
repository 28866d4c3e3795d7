/*
 * Checks that a JSON template becomes a live object tree with its physics components set up. The
 * component types are registered first, then the builder turns the description into objects, and
 * the test reads the fields back and checks that both colliders found their body. No step is run.
 */
#include <gtest/gtest.h>

#include "PhysicsTestRig.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/physics/PhysicsModule.h"

namespace {

using namespace engine;

TEST(PhysicsRegistry, TemplatesBuildBodiesCollidersAndWheels) {
    // The template names its components by text, so the types are registered before Build meets
    // those names.
    RegisterPhysicsComponents();
    Engine e;
    Json desc = Json::parse(R"({
        "name": "Rig", "position": [0, 3, 0],
        "components": [
            {"type": "Rigidbody", "mass": 200, "drag": 0.5, "interpolation": "Interpolate"},
            {"type": "BoxCollider", "size": [1, 0.5, 2], "material": {"friction": 0.2, "bounciness": 0.1}}
        ],
        "children": [
            {"name": "Wheel", "components": [
                {"type": "WheelCollider", "radius": 0.3, "suspensionSpring": {"spring": 20000, "damper": 3000, "targetPosition": 0.4},
                 "sidewaysFriction": {"stiffness": 0.5}}
            ]}
        ]
    })");
    GameObject* rig = ObjectBuilder::Build(desc, "test", nullptr);
    ASSERT_NE(rig, nullptr);
    auto* rb = rig->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 200);
    // The enum is given by its name in the JSON.
    EXPECT_EQ(rb->interpolation, RigidbodyInterpolation::Interpolate);
    auto* box = rig->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_FLOAT_EQ(box->material.friction, 0.2f);
    auto* wheel = rig->GetComponentInChildren<WheelCollider>();
    ASSERT_NE(wheel, nullptr);
    // The wheel sits on a child object, and its body is the one found on the parent.
    EXPECT_EQ(wheel->attachedRigidbody(), rb);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring.targetPosition, 0.4f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction.stiffness, 0.5f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction.extremumSlip, 0.2f);  // untouched fields keep defaults
}

}  // namespace
