#include <gtest/gtest.h>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <random>

#include "PhysicsTestRig.h"
#include "engine/physics/HullShape.h"
#include "engine/physics/MeshCollider.h"

namespace {

using namespace engine;
using namespace physics_rig;

// A course's ground piece: a slab under a sloped top (x -20..20, z -4..4, y -2 up to 0..4).
std::vector<btVector3> Ramp() {
    return {{-20, -2, -4}, {20, -2, -4}, {20, 4, -4}, {-20, 0, -4},
            {-20, -2, 4},  {20, -2, 4},  {20, 4, 4},  {-20, 0, 4}};
}

TEST(HullShape, FacesOfSolidHullsOnlyAndTheirCornersAsGiven) {
    struct Case {
        const char* what;
        std::vector<btVector3> points;
        int planes;
    };
    const Case cases[] = {
        {"ramp", Ramp(), 6},
        {"wedge", {{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {0, 1, 1}}, 5},
        {"cube with a point inside", {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}, {-1, -1, 1},
                                      {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}, {0.2f, 0.1f, 0}}, 6},
        {"flat sheet", {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, 0},
        {"three points", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 0},
    };
    for (const Case& c : cases) {
        HullShape hull(c.points);
        EXPECT_EQ(hull.planeCount(), c.planes) << c.what;
        EXPECT_EQ(hull.HasPlanes(), c.planes > 0) << c.what;
        // The corners stay where they were given (the hull computer's grid would move them).
        for (int i = 0; i < hull.getNumPoints(); ++i) {
            bool given = false;
            for (const btVector3& p : c.points) given = given || p == hull.getUnscaledPoints()[i];
            EXPECT_TRUE(given) << c.what << " corner " << i;
        }
    }
}

// The nearest point of the core against Bullet's own signed distance, for points all around a
// ramp: inside, above faces, off edges and corners.
TEST(HullShape, ClosestPointAgreesWithBulletsSignedDistance) {
    HullShape hull(Ramp());
    HullShape reference(Ramp());
    reference.setMargin(0);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-24, 24), y(-5, 8), z(-7, 7);
    int inside = 0, outside = 0;
    for (int i = 0; i < 400; ++i) {
        const btVector3 p(x(random), y(random), z(random));
        btGjkEpaSolver2::sResults r;
        const btScalar expected = btGjkEpaSolver2::SignedDistance(p, 0, &reference, btTransform::getIdentity(), r);
        btVector3 point, normal;
        btScalar gap;
        ASSERT_TRUE(hull.ClosestPoint(p, 100, point, normal, gap)) << i;
        EXPECT_NEAR(gap, expected, 2e-3f) << "point " << p.x() << " " << p.y() << " " << p.z();
        EXPECT_NEAR(normal.length(), 1, 1e-4f);
        // The point lies on the surface and the normal leads from it to p.
        EXPECT_NEAR((p - point).dot(normal), gap, 2e-3f);
        (gap < 0 ? inside : outside)++;
        if (gap > 1) {
            EXPECT_FALSE(hull.ClosestPoint(p, gap - 0.5f, point, normal, gap));
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_GT(outside, 200);
}

// A face that parts a box from the hull really does: never claimed where Bullet's own distance
// says they touch, and found for a box plainly above the top.
TEST(HullShape, FaceSeparatesOnlyWhatIsApart) {
    HullShape hull(Ramp());
    btBoxShape box(btVector3(0.5f, 0.3f, 1.0f));
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-23, 23), y(-4, 8), z(-6, 6), angle(-3.2f, 3.2f);
    int parted = 0;
    for (int i = 0; i < 600; ++i) {
        btTransform pose(btQuaternion(angle(random), angle(random), angle(random)), btVector3(x(random), y(random), z(random)));
        btGjkEpaSolver2::sResults r;
        const bool apart = btGjkEpaSolver2::Distance(&box, pose, &hull, btTransform::getIdentity(), btVector3(0, 1, 0), r);
        const btScalar distance = apart ? r.distance : -1;
        for (btScalar within : {0.0f, 0.05f}) {
            if (!hull.FaceSeparates(box, pose, within)) continue;
            EXPECT_GT(distance, within - 1e-3f) << "box at " << pose.getOrigin().x() << " " << pose.getOrigin().y() << " "
                                                << pose.getOrigin().z();
            parted += within == 0;
        }
    }
    EXPECT_GT(parted, 200);
    // Above the sloped top at x 5: the box's lower uphill corner (x 5.5) meets the grown top
    // (2.55 + 0.04 / cos 5.7°) with the box's centre at y 2.89.
    btTransform above(btQuaternion::getIdentity(), btVector3(5, 2.89f + 0.3f, 0));
    EXPECT_TRUE(hull.FaceSeparates(box, above, 0.2f));
    EXPECT_FALSE(hull.FaceSeparates(box, above, 0.35f));
    above.setOrigin(btVector3(5, 2.89f - 0.02f, 0));
    EXPECT_FALSE(hull.FaceSeparates(box, above, 0));
}

// The sloped ground the courses are made of: a ball and a crate come to rest on the face at
// their size plus the hull's margin, a ball rolls down the slope, and a wheel's trigger sphere is told when it
// meets the ground and when it leaves it.
TEST(HullShape, SpheresRestRollAndTriggerOnHulls) {
    Engine e;
    GameObject* ground = GameObject::Create("Ground");
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->convex = true;
    mesh->vertices = {{-20, -2, -4}, {20, -2, -4}, {20, 0, -4}, {-20, 0, -4},
                      {-20, -2, 4},  {20, -2, 4},  {20, 0, 4},  {-20, 0, 4}};
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform()->SetPosition({0, 0, 20});
    auto* slope = ramp->AddComponent<MeshCollider>();
    slope->convex = true;
    for (const btVector3& p : Ramp()) slope->vertices.push_back({p.x(), p.y(), p.z()});

    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>();
    GameObject* roller = GameObject::Create("Roller");
    roller->transform()->SetPosition({10, 4, 20});
    roller->AddComponent<SphereCollider>()->radius = 0.5f;
    Rigidbody* rolling = roller->AddComponent<Rigidbody>();

    GameObject* wheel = GameObject::Create("Wheel");
    wheel->transform()->SetPosition({-5, 3, 0});
    auto* sphere = wheel->AddComponent<SphereCollider>();
    sphere->radius = 0.4f;
    sphere->isTrigger = true;
    Rigidbody* carrier = wheel->AddComponent<Rigidbody>();
    carrier->isKinematic = true;
    auto* log = wheel->AddComponent<Recorder>();

    Rigidbody* crate = DynamicBox("Crate", {8, 3, 0}, 1, {1, 1, 1});

    Steps(e, 150);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f + 0.04f, 0.01f);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f + 0.04f, 0.02f);  // a box lands and rests on a hull too
    EXPECT_NEAR(crate->transform()->position().x, 8, 0.05f);
    EXPECT_NEAR(ball->transform()->position().x, 0, 0.01f);
    EXPECT_LT(rolling->velocity().x, -1.0f);  // down the slope, towards -x
    EXPECT_EQ(log->log, "");
    for (float h : {1.0f, 0.3f, 0.3f, 2.0f}) {
        carrier->MovePosition({-5, h, 0});
        Steps(e, 2);
    }
    EXPECT_EQ(log->log, "TriggerEnter:Ground TriggerExit:Ground ");
}

}  // namespace
