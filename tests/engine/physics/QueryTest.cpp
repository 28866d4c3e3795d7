#include <gtest/gtest.h>

#include "PhysicsTestRig.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

namespace {

using namespace engine;
using namespace physics_rig;

// Along +z from the origin: a trigger at z 2 (layer 9), a box at z 5 (layer 8), a sphere
// at z 8 (layer 0).
struct Lane {
    Lane() {
        GameObject* t = GameObject::Create("Trigger");
        t->transform()->SetPosition({0, 0, 2});
        t->AddComponent<BoxCollider>()->isTrigger = true;
        t->SetLayer(9);
        GameObject* b = GameObject::Create("Wall");
        b->transform()->SetPosition({0, 0, 5});
        b->AddComponent<BoxCollider>();
        b->SetLayer(8);
        GameObject* s = GameObject::Create("Ball");
        s->transform()->SetPosition({0, 0, 8});
        s->AddComponent<SphereCollider>();
    }
};

TEST(Queries, RaycastHonoursMasksAndTriggers) {
    Engine e;
    Lane lane;
    struct Case {
        LayerMask mask;
        QueryTriggerInteraction triggers;
        const char* expected;  // nullptr: no hit
        float distance;
    };
    const Case cases[] = {
        {LayerMask::Everything(), QueryTriggerInteraction::Collide, "Trigger", 1.5f},
        {LayerMask::Everything(), QueryTriggerInteraction::Ignore, "Wall", 4.5f},
        {~LayerMask::FromLayer(8), QueryTriggerInteraction::Ignore, "Ball", 7.5f},
        {LayerMask::FromLayer(9), QueryTriggerInteraction::Ignore, nullptr, 0},
        {LayerMask::Nothing(), QueryTriggerInteraction::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr) << c.mask.value;
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
        EXPECT_EQ(hit.isTrigger(), std::string(c.expected) == "Trigger");
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 1.4f, hit));  // too short
    EXPECT_FALSE(Physics::Raycast({0, 0, 5}, {0, 0, 1}, 2.4f, hit, LayerMask::Everything(),
                                  QueryTriggerInteraction::Ignore));  // starts inside the wall
}

TEST(Queries, RaycastAllSphereCastAndOverlap) {
    Engine e;
    Lane lane;
    auto all = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].gameObject()->name, "Trigger");
    EXPECT_EQ(all[1].gameObject()->name, "Wall");
    EXPECT_EQ(all[2].gameObject()->name, "Ball");

    RaycastHit hit;
    // Offset by 0.7: the ray misses the 1 m wall, a 0.3 m sphere does not.
    EXPECT_FALSE(Physics::Raycast({0.7f, 0, 0}, {0, 0, 1}, 100, hit, LayerMask::FromLayer(8)));
    ASSERT_TRUE(Physics::SphereCast({0.7f, 0, 0}, 0.3f, {0, 0, 1}, hit, 100, LayerMask::FromLayer(8)));
    EXPECT_EQ(hit.gameObject()->name, "Wall");

    auto near = Physics::OverlapSphere({0, 0, 3.5f}, 1.1f);
    ASSERT_EQ(near.size(), 2u);
    auto solid = Physics::OverlapSphere({0, 0, 3.5f}, 1.1f, LayerMask::Everything(), QueryTriggerInteraction::Ignore);
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0]->gameObject()->name, "Wall");
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 20}, 1).empty());
}

TEST(Queries, RaycastFindsTheChildColliderOfABody) {
    Engine e;
    GameObject* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* a = GameObject::Create("Front", body->transform());
    a->transform()->SetLocalPosition({0, 0, 3});
    a->AddComponent<CapsuleCollider>();
    a->SetLayer(8);
    GameObject* b = GameObject::Create("Back", body->transform());
    b->transform()->SetLocalPosition({0, 0, -3});
    b->AddComponent<SphereCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.gameObject()->name, "Back");
    EXPECT_EQ(hit.rigidbody(), body->GetComponent<Rigidbody>());
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, 100, hit, LayerMask::FromLayer(8)));
    EXPECT_EQ(hit.gameObject()->name, "Front");
    EXPECT_NEAR(hit.distance, 12.5f, 1e-3f);
}

TEST(Queries, StaticTriangleMeshIsHitAndCarriesABody) {
    Engine e;
    GameObject* floor = GameObject::Create("Floor");
    auto* mesh = floor->AddComponent<MeshCollider>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    Steps(e, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 3, 1}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.distance, 3, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    Rigidbody* box = DynamicBox("Box", {0, 2, 0});
    Steps(e, 100);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.05f);
}

}  // namespace

namespace {

// A course's ground: a long, thin box. Rays down onto it must hit the top face where they
// cross it, wherever along the box they are cast (wheel rays read the suspension from this).
TEST(Queries, RayHitsALongBoxOnItsFace) {
    Engine e;
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition({0, -1.0f, 0});
    ground->AddComponent<BoxCollider>()->size = {400, 1, 20};
    e.RunFrames(1, 0.02);  // the size takes effect in the world's step
    struct Case {
        Vector3 from;
        Vector3 dir;
    };
    const Case cases[] = {
        {{1.0f, 0.49f, 0}, {0, -1, 0}},     {{-1.0f, 0.49f, 0}, {0, -1, 0}},  {{0.99f, 0.4f, 0}, {0, -1, 0}},
        {{37.3f, 0.3f, 2.5f}, {0, -1, 0}},  {{-150, 0.2f, -8}, {0, -1, 0}},   {{5, 0.5f, 0}, {0.2f, -1, 0}},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.from, c.dir, 2.0f, hit)) << c.from.x;
        EXPECT_NEAR(hit.point.y, -0.5f, 1e-3f) << "ray from x " << c.from.x;
        Vector3 d = c.dir.normalized();
        float expected = (c.from.y + 0.5f) / -d.y;
        EXPECT_NEAR(hit.distance, expected, 1e-3f) << "ray from x " << c.from.x;
        EXPECT_NEAR(hit.point.x, c.from.x + d.x * expected, 1e-3f) << "ray from x " << c.from.x;
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        std::vector<RaycastHit> all = Physics::RaycastAll(c.from, c.dir, 2.0f);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_NEAR(all[0].point.y, -0.5f, 1e-3f) << "all, ray from x " << c.from.x;
    }
}

}  // namespace

namespace {

// A course's ground piece as the level generator makes it: a slab under a sloped top, eight
// corners, taken as a convex hull. Rays meet its faces exactly (grown by the hull's 4 cm margin,
// where Bullet's collisions put the surface), from above, below and the sides.
TEST(Queries, RayMeetsAConvexHullOnItsFaces) {
    Engine e;
    GameObject* ground = GameObject::Create("Ramp");
    ground->transform()->SetPosition({10, 0, 0});
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->convex = true;
    // x from -20 to 20, z from -4 to 4; bottom at y -2, top rising from 0 (x -20) to 4 (x 20).
    mesh->vertices = {{-20, -2, -4}, {20, -2, -4}, {20, 4, -4}, {-20, 0, -4},
                      {-20, -2, 4},  {20, -2, 4},  {20, 4, 4},  {-20, 0, 4}};
    Steps(e, 1);
    const float margin = 0.04f;
    const Vector3 slope = Vector3(-4, 40, 0).normalized();  // the top face's normal
    struct Case {
        const char* what;
        Vector3 from, dir;
        Vector3 normal;
        float distance;  // < 0: no hit
    };
    auto topDistance = [&](float x, float y) {  // straight down onto the sloped top
        float top = 2 + (x - 10) * 0.1f;
        return (y - top) - margin / slope.y;
    };
    const Case cases[] = {
        {"down onto the slope", {10, 5, 1}, {0, -1, 0}, slope, topDistance(10, 5)},
        {"down near its high end", {29.5f, 6, -3.9f}, {0, -1, 0}, slope, topDistance(29.5f, 6)},
        {"up from below", {0, -6, 0}, {0, 1, 0}, {0, -1, 0}, 4 - margin},
        {"from the side", {10, 1, -9}, {0, 0, 1}, {0, 0, -1}, 5 - margin},
        {"into the low end", {-15, -1, 0}, {1, 0, 0}, {-1, 0, 0}, 5 - margin},
        {"past the end", {31, 6, 0}, {0, -1, 0}, {}, -1},
        {"parallel beside it", {10, 1, 5}, {1, 0, 0}, {}, -1},
        {"from inside", {10, 0, 0}, {0, -1, 0}, {}, -1},
    };
    for (const Case& c : cases) {
        RaycastHit hit;
        const bool got = Physics::Raycast(c.from, c.dir, 20, hit);
        if (c.distance < 0) {
            EXPECT_FALSE(got) << c.what;
            continue;
        }
        ASSERT_TRUE(got) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
        EXPECT_NEAR(Vector3::Distance(hit.point, c.from + c.dir.normalized() * c.distance), 0, 1e-4f) << c.what;
        EXPECT_NEAR(Vector3::Dot(hit.normal, c.normal), 1, 1e-5f) << c.what;
        EXPECT_EQ(hit.collider, mesh) << c.what;
    }
}

// A hull on a moving body is a child of its compound: the hit names that child, and a flat
// "convex" mesh (no volume, so no faces to clip against) is still hit through Bullet's test.
TEST(Queries, RayMeetsHullChildrenAndFlatHulls) {
    Engine e;
    GameObject* body = GameObject::Create("Cart");
    body->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* front = GameObject::Create("Nose");
    front->transform()->SetParent(body->transform(), false);
    front->transform()->SetLocalPosition({0, 0, 3});
    auto* nose = front->AddComponent<MeshCollider>();
    nose->convex = true;
    nose->vertices = {{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {0, 1, 1}};
    body->AddComponent<BoxCollider>();
    GameObject* sheet = GameObject::Create("Sheet");
    sheet->transform()->SetPosition({0, -5, 0});
    auto* flat = sheet->AddComponent<MeshCollider>();
    flat->convex = true;
    flat->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    Steps(e, 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, 20, hit));
    EXPECT_EQ(hit.collider, nose);
    EXPECT_NEAR(hit.distance, 6 - 0.04f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0.2f, -5, 3}, {0, 1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, nose);
    EXPECT_NEAR(hit.distance, 4 - 0.04f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.collider, flat);
    EXPECT_NEAR(hit.distance, 5, 0.1f);
}

}  // namespace
