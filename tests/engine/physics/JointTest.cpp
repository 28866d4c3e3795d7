#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestRig.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsModule.h"

namespace {

using namespace engine;
using namespace physics_rig;

// A bar 1 m long along x, its object's origin at its middle.
Rigidbody* Bar(const std::string& name, Vector3 middle, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetPosition(middle);
    g->AddComponent<BoxCollider>()->size = {1, 0.1f, 0.1f};
    auto* rb = g->AddComponent<Rigidbody>();
    rb->mass = 2;
    return rb;
}

// The angle (degrees) by which b's rotation has turned away from a's, about any axis.
float TurnBetween(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }

// How far apart the anchor is on the two bodies (m).
float Gap(const Joint& j) {
    Vector3 onOwn = j.transform()->TransformPoint(j.anchor);
    Vector3 onOther = j.connectedBody ? j.connectedBody->transform()->TransformPoint(j.connectedAnchor())
                                      : j.connectedAnchor();
    return (onOwn - onOther).magnitude();
}

TEST(Joint, AChainHangsTogetherUnderGravity) {
    // Two bars hinged end to end, the first to the world at its left end, both level at first:
    // they swing down and the anchors stay together on both sides.
    Engine e;
    Rigidbody* upper = Bar("Upper", {0.5f, 5, 0});
    Rigidbody* lower = Bar("Lower", {1.5f, 5, 0});
    auto* top = upper->gameObject()->AddComponent<HingeJoint>();
    top->anchor = {-0.5f, 0, 0};
    top->axis = {0, 0, 1};
    auto* knee = lower->gameObject()->AddComponent<CharacterJoint>();
    knee->connectedBody = upper;
    knee->anchor = {-0.5f, 0, 0};
    knee->swing1Limit = knee->swing2Limit = 80;
    knee->twistLimit = 5;
    // The joint holds from the next step on.
    EXPECT_FALSE(top->IsHolding());
    float worst = 0;
    for (int i = 0; i < 100; ++i) {  // 2 s
        Steps(e, 1);
        worst = std::max({worst, Gap(*top), Gap(*knee)});
    }
    EXPECT_TRUE(top->IsHolding());
    EXPECT_TRUE(knee->IsHolding());
    // The solver gives a little while they swing fast, and closes it again.
    EXPECT_LT(worst, 0.05f);
    Steps(e, 150);
    EXPECT_LT(std::max(Gap(*top), Gap(*knee)), 0.005f);
    // They swung: the lower bar's far end is well below the hinge.
    EXPECT_LT(lower->transform()->TransformPoint({0.5f, 0, 0}).y, 4.0f);
    EXPECT_NEAR(top->connectedAnchor().x, 0, 1e-5f);
    EXPECT_NEAR(knee->connectedAnchor().x, 0.5f, 1e-5f) << "the anchor on the upper bar, in its own space";
}

TEST(Joint, HingeLimitsHoldAndTheAngleIsRightHanded) {
    struct Case {
        float min, max;
        float expected;  // where the bar comes to rest (degrees)
    };
    // A level bar hinged at its left end about +z falls clockwise seen from +z: negative.
    const Case cases[] = {{-30, 30, -30}, {-60, 10, -60}, {-10, 45, -10}};
    // A level bar hinged to the world at its left end about +z.
    auto hingedBar = [](Rigidbody*& bar) {
        bar = Bar("Bar", {0.5f, 5, 0});
        bar->angularDrag = 2;
        auto* hinge = bar->gameObject()->AddComponent<HingeJoint>();
        hinge->anchor = {-0.5f, 0, 0};
        hinge->axis = {0, 0, 1};
        return hinge;
    };
    for (const Case& c : cases) {
        Engine e;
        Rigidbody* bar = nullptr;
        HingeJoint* hinge = hingedBar(bar);
        hinge->useLimits = true;
        hinge->limits = {c.min, c.max};
        Steps(e, 150);  // 3 s
        EXPECT_NEAR(hinge->angle(), c.expected, 2.0f) << c.min << " " << c.max;
        // The bar itself turned so, about the hinge's axis.
        float turned = bar->transform()->eulerAngles().z;
        EXPECT_NEAR(Mathf::DeltaAngle(0, turned), c.expected, 2.0f) << c.min << " " << c.max;
        EXPECT_LT(Gap(*hinge), 0.02f);
    }
    // Without limits it hangs straight down.
    Engine e;
    Rigidbody* bar = nullptr;
    HingeJoint* hinge = hingedBar(bar);
    bar->drag = 3;
    Steps(e, 250);
    EXPECT_NEAR(hinge->angle(), -90, 3.0f);
}

TEST(Joint, CharacterSwingAndTwistStayWithinTheirLimits) {
    // A bar hanging from the world at its top (twist axis along the bar, swing axis z),
    // pushed sideways or twisted, first with a kick and then steadily: each freedom reaches its
    // own limit and passes it by no more than the solver's give. Swing1 is about the swing
    // axis, swing2 about the third axis (x).
    struct Case {
        const char* what;
        Vector3 push;   // force at the centre (N)
        Vector3 twist;  // torque (N·m)
        float limit;    // of the freedom pushed (degrees)
    };
    const Case cases[] = {
        {"swing1, about z", {200, 0, 0}, {}, 12},
        {"swing2, about x", {0, 0, 200}, {}, 35},
        {"twist, about the bar", {}, {0, 1, 0}, 15},
    };
    for (const Case& c : cases) {
        Engine e;
        GameObject* g = GameObject::Create("Pendulum");
        g->transform()->SetPosition({0, 5, 0});
        g->AddComponent<BoxCollider>()->size = {0.1f, 1, 0.1f};
        auto* rb = g->AddComponent<Rigidbody>();
        rb->mass = 2;
        rb->maxAngularVelocity = 50;
        auto* joint = g->AddComponent<CharacterJoint>();
        joint->anchor = {0, 0.5f, 0};
        joint->axis = {0, -1, 0};
        joint->swingAxis = {0, 0, 1};
        joint->swing1Limit = 12;
        joint->swing2Limit = 35;
        joint->twistLimit = 15;
        joint->limitStiffness = 0.8f;
        const Quaternion rest = g->transform()->rotation();
        Steps(e, 1);
        float worst = 0;
        for (int i = 0; i < 60; ++i) {
            rb->AddForce(c.push);
            rb->AddTorque(c.twist);
            Steps(e, 1);
            worst = std::max(worst, TurnBetween(rest, g->transform()->rotation()));
        }
        EXPECT_GT(worst, c.limit - 2) << c.what << ": the push reached the limit";
        EXPECT_LT(worst, c.limit + 5) << c.what;
        EXPECT_NEAR(TurnBetween(rest, g->transform()->rotation()), c.limit, 3) << c.what << ": held there";
        EXPECT_LT(Gap(*joint), 0.02f) << c.what;
    }
}

TEST(Joint, FrictionHoldsUpToItsTorque) {
    // A level bar hinged at one end weighs 2 kg × 9.81 m/s² × 0.5 m = 9.8 N·m about the hinge:
    // more friction holds it level, less lets it fall; the same for a ball joint.
    struct Case {
        bool ball;
        float friction;
        bool holds;
    };
    const Case cases[] = {{false, 15, true}, {false, 5, false}, {true, 15, true}, {true, 5, false}};
    for (const Case& c : cases) {
        Engine e;
        Rigidbody* bar = Bar("Bar", {0.5f, 5, 0});
        Joint* joint;
        if (c.ball) {
            auto* ball = bar->gameObject()->AddComponent<CharacterJoint>();
            ball->swing1Limit = ball->swing2Limit = 80;
            joint = ball;
        } else {
            joint = bar->gameObject()->AddComponent<HingeJoint>();
            joint->axis = {0, 0, 1};
        }
        joint->anchor = {-0.5f, 0, 0};
        joint->friction = c.friction;
        Steps(e, 50);
        const float drop = 5 - bar->transform()->TransformPoint({0.5f, 0, 0}).y;
        if (c.holds)
            EXPECT_LT(drop, 0.05f) << (c.ball ? "ball " : "hinge ") << c.friction;
        else
            EXPECT_GT(drop, 0.3f) << (c.ball ? "ball " : "hinge ") << c.friction;
        EXPECT_LT(Gap(*joint), 0.02f);
    }
}

TEST(Joint, ARestPoseIsTakenWhenEnabledAndAPosedBodyIsPulledBack) {
    // The joint is made with the bars end to end; the lower one is then put 0.4 m away (as a
    // ragdoll is posed): the next steps bring its anchor back to the upper bar's.
    Engine e;
    Rigidbody* upper = Bar("Upper", {0, 5, 0});
    upper->isKinematic = true;
    Rigidbody* lower = Bar("Lower", {1, 5, 0});
    lower->useGravity = false;
    auto* joint = lower->gameObject()->AddComponent<CharacterJoint>();
    joint->connectedBody = upper;
    joint->anchor = {-0.5f, 0, 0};
    Steps(e, 1);
    ASSERT_TRUE(joint->IsHolding());
    lower->transform()->SetPosition({1, 5.4f, 0});
    EXPECT_GT(Gap(*joint), 0.3f);
    Steps(e, 30);
    EXPECT_LT(Gap(*joint), 0.01f);
    EXPECT_NEAR(joint->connectedAnchor().x, 0.5f, 1e-5f) << "the rest pose stayed";
}

TEST(Joint, LetsGoWhileABodyIsAwayAndHoldsAgainWhenItReturns) {
    Engine e;
    Rigidbody* upper = Bar("Upper", {0, 5, 0});
    upper->isKinematic = true;
    Rigidbody* lower = Bar("Lower", {1, 5, 0});
    auto* joint = lower->gameObject()->AddComponent<HingeJoint>();
    joint->connectedBody = upper;
    joint->anchor = {-0.5f, 0, 0};
    joint->axis = {0, 0, 1};
    Steps(e, 5);
    ASSERT_TRUE(joint->IsHolding());
    upper->SetEnabled(false);
    Steps(e, 25);
    EXPECT_FALSE(joint->IsHolding());
    EXPECT_LT(lower->transform()->position().y, 4.5f) << "it fell free";
    upper->SetEnabled(true);
    Steps(e, 1);
    EXPECT_TRUE(joint->IsHolding());

    // The connected object destroyed: the joint holds nothing and nothing breaks.
    Destroy(upper->gameObject());
    Steps(e, 5);
    EXPECT_FALSE(joint->IsHolding());
    EXPECT_EQ(PhysicsWorld::Get().jointCount(), 1);
    joint->SetEnabled(false);
    EXPECT_EQ(PhysicsWorld::Get().jointCount(), 0);
}

TEST(Joint, JoinedBodiesMeetOnlyWithEnableCollision) {
    // Two boxes half inside each other, joined loosely, in no gravity: apart they are pushed,
    // joined they stay as they are.
    for (bool collide : {false, true}) {
        Engine e;
        PhysicsWorld::Get().SetGravity({});
        Rigidbody* a = DynamicBox("A", {0, 5, 0});
        Rigidbody* b = DynamicBox("B", {0.5f, 5, 0});
        auto* joint = b->gameObject()->AddComponent<CharacterJoint>();
        joint->connectedBody = a;
        joint->anchor = {-0.25f, 0, 0};
        joint->enableCollision = collide;
        Steps(e, 20);
        const float overlapTurn = TurnBetween(a->transform()->rotation(), b->transform()->rotation());
        const float speed = (a->velocity() - b->velocity()).magnitude() + a->angularVelocity().magnitude();
        if (collide)
            EXPECT_GT(speed + overlapTurn, 0.05f) << "the overlap pushed them";
        else
            EXPECT_LT(speed + overlapTurn, 1e-3f);
    }
}

TEST(Joint, ABodyUnderAnotherKeepsItsOwnPoseWhenThatOneMoves) {
    // A hinged bar whose object is a child of a falling box: the box's fall moves the bar's
    // transform, but the bar is held by its hinge and stays, awake or resting.
    Engine e;
    Rigidbody* box = DynamicBox("Box", {0, 10, 0});
    Rigidbody* bar = Bar("Bar", {3, 5, 0}, box->transform());
    bar->transform()->SetPosition({3, 5, 0});
    bar->useGravity = false;
    auto* hinge = bar->gameObject()->AddComponent<HingeJoint>();
    hinge->anchor = {-0.5f, 0, 0};
    hinge->axis = {0, 0, 1};
    Steps(e, 50);
    EXPECT_LT(box->transform()->position().y, 6.0f);
    EXPECT_NEAR(bar->transform()->position().y, 5, 1e-3f);
    bar->Sleep();
    Steps(e, 10);
    EXPECT_NEAR(bar->transform()->position().y, 5, 1e-3f);
    EXPECT_NEAR(bar->transform()->position().x, 3, 1e-3f);
}

TEST(Joint, TemplatesBuildJointsWithTheirConnectedBody) {
    RegisterPhysicsComponents();
    Engine e;
    Json desc = Json::parse(R"({
        "name": "Arm", "position": [0, 5, 0],
        "children": [
            {"name": "Upper", "components": [
                {"type": "Rigidbody", "isKinematic": true}, {"type": "BoxCollider", "size": [1, 0.1, 0.1]}]},
            {"name": "Lower", "position": [1, 0, 0], "components": [
                {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [1, 0.1, 0.1]},
                {"type": "HingeJoint", "connectedBody": "Upper", "anchor": [-0.5, 0, 0], "axis": [0, 0, 1],
                 "useLimits": true, "limits": {"min": -20, "max": 20}}]}
        ]
    })");
    GameObject* arm = ObjectBuilder::Build(desc, "test", nullptr);
    ASSERT_NE(arm, nullptr);
    auto* hinge = arm->transform()->Find("Lower")->gameObject()->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->connectedBody.get(), arm->transform()->Find("Upper")->gameObject()->GetComponent<Rigidbody>());
    EXPECT_FLOAT_EQ(hinge->limits.min, -20);
    Steps(e, 100);
    EXPECT_NEAR(hinge->angle(), -20, 2.0f);
}

}  // namespace
