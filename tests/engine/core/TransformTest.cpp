#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

using namespace engine;

namespace transform_test {

void Near(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class Transforms : public testing::Test {
protected:
    Engine engine;
};

TEST_F(Transforms, WorldValuesFollowTheParentChain) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* arm = GameObject::Create("arm", root)->transform();
    root->SetPosition({10, 0, 0});
    root->SetRotation(Quaternion::Euler(0, 90, 0));
    root->SetLocalScale({2, 2, 2});
    arm->SetLocalPosition({0, 0, 1});
    Near(arm->position(), {12, 0, 0});  // forward of the root is +x, scaled by 2
    Near(arm->forward(), {1, 0, 0});
    Near(arm->lossyScale(), {2, 2, 2});
    Near(arm->InverseTransformPoint(arm->position()), {0, 0, 0});
    Near(root->TransformDirection({0, 0, 1}), {1, 0, 0});
    Near(root->InverseTransformDirection({1, 0, 0}), {0, 0, 1});
    std::uint64_t before = arm->changeVersion();
    root->SetPosition({0, 0, 0});
    EXPECT_GT(arm->changeVersion(), before);  // a parent's move is a move of the child
    Near(arm->position(), {2, 0, 0});
    arm->SetPosition({5, 5, 5});
    Near(arm->position(), {5, 5, 5});
}

// World values below a change are derived again however the changes and reads interleave
// (a change stops marking where it meets a transform already waiting to be derived), and
// every change, reparenting included, is a new version for the whole subtree.
TEST_F(Transforms, ChangesReachEveryTransformBelowThemAndMoveTheirVersions) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* mid = GameObject::Create("mid", root)->transform();
    Transform* leaf = GameObject::Create("leaf", mid)->transform();
    Transform* other = GameObject::Create("other")->transform();
    mid->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 1, 0});
    Near(leaf->position(), {1, 1, 0});
    // Two moves with only the middle read in between: the leaf, never read, still follows.
    root->SetPosition({10, 0, 0});
    Near(mid->position(), {11, 0, 0});
    root->SetPosition({20, 0, 0});
    mid->SetLocalPosition({2, 0, 0});
    Near(leaf->position(), {22, 1, 0});
    Near(mid->position(), {22, 0, 0});

    std::uint64_t seen = leaf->changeVersion();
    mid->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_GT(leaf->changeVersion(), seen);
    Near(leaf->position(), {21, 0, 0});
    // Reparented under a transform that never changed: still a new version below.
    seen = leaf->changeVersion();
    const std::uint64_t midSeen = mid->changeVersion();
    mid->SetParent(other, false);
    EXPECT_GT(leaf->changeVersion(), seen);
    EXPECT_GT(mid->changeVersion(), midSeen);
    Near(leaf->position(), {1, 0, 0});
    // Reading does not move versions; moving a sibling's parent does not move this one.
    seen = leaf->changeVersion();
    leaf->position();
    root->SetPosition({0, 0, 0});
    EXPECT_EQ(leaf->changeVersion(), seen);
    // A version read before the world values are derived is the one read after, and a
    // derived transform still sees the next change of its grandparent.
    other->SetLocalPosition({0, 0, 3});
    seen = leaf->changeVersion();
    Near(leaf->position(), {1, 0, 3});
    EXPECT_EQ(leaf->changeVersion(), seen);
    other->SetLocalScale({2, 2, 2});
    EXPECT_GT(leaf->changeVersion(), seen);
}

// The local matrix is kept while the local values stay (a parent's move, the same value
// written again) and made again for each real change; the world rotation and the world
// matrix are derived each on its own, whichever is read first.
TEST_F(Transforms, KeptLocalAndWorldValuesFollowEveryKindOfChange) {
    Transform* root = GameObject::Create("root")->transform();
    Transform* arm = GameObject::Create("arm", root)->transform();
    Transform* hand = GameObject::Create("hand", arm)->transform();
    arm->SetLocalPosition({1, 0, 0});
    hand->SetLocalPosition({0, 1, 0});
    Near(hand->position(), {1, 1, 0});
    struct Step {
        const char* what;
        std::function<void()> change;
        Vector3 hand;
        Vector3 handForward;
    };
    const Step steps[] = {
        {"same position again", [&] { arm->SetLocalPosition({1, 0, 0}); }, {1, 1, 0}, {0, 0, 1}},
        {"same rotation again", [&] { arm->SetLocalRotation(Quaternion::identity()); }, {1, 1, 0}, {0, 0, 1}},
        {"the root moves", [&] { root->SetPosition({0, 0, 5}); }, {1, 1, 5}, {0, 0, 1}},
        {"the arm turns", [&] { arm->SetLocalRotation(Quaternion::Euler(0, 0, 90)); }, {0, 0, 5}, {0, 0, 1}},
        {"the arm turns back by its euler angles", [&] { arm->SetLocalEulerAngles({0, 0, 0}); }, {1, 1, 5}, {0, 0, 1}},
        {"the arm grows", [&] { arm->SetLocalScale({2, 2, 2}); }, {1, 2, 5}, {0, 0, 1}},
        {"the same scale again", [&] { arm->SetLocalScale({2, 2, 2}); }, {1, 2, 5}, {0, 0, 1}},
        {"the root turns", [&] { root->SetRotation(Quaternion::Euler(0, 90, 0)); }, {0, 2, 4}, {1, 0, 0}},
        {"the arm moves in world space", [&] { arm->SetPositionAndRotation({0, 0, 0}, Quaternion::identity()); },
         {0, 2, 0}, {0, 0, 1}},
    };
    enum Reads { PositionFirst, RotationFirst, RotationOnly };
    for (Reads reads : {PositionFirst, RotationFirst, RotationOnly}) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.what) + ", reads " + std::to_string(reads));
            step.change();
            if (reads != PositionFirst) Near(hand->forward(), step.handForward);
            if (reads == RotationOnly) continue;
            Near(hand->position(), step.hand);
            Near(hand->forward(), step.handForward);
        }
        root->SetPositionAndRotation({}, Quaternion::identity());
        arm->SetLocalScale({1, 1, 1});
        arm->SetLocalPosition({1, 0, 0});
        arm->SetLocalRotation(Quaternion::identity());
        Near(hand->position(), {1, 1, 0});
    }
}

TEST_F(Transforms, SetParentKeepsOrResetsTheWorldPose) {
    Transform* a = GameObject::Create("a")->transform();
    Transform* b = GameObject::Create("b")->transform();
    a->SetPosition({1, 0, 0});
    b->SetPosition({0, 3, 0});
    b->SetParent(a, true);
    Near(b->position(), {0, 3, 0});
    Near(b->localPosition(), {-1, 3, 0});
    b->SetParent(nullptr, true);
    b->SetLocalPosition({0, 1, 0});
    b->SetParent(a, false);
    Near(b->position(), {1, 1, 0});
}

TEST_F(Transforms, ChildOrderAndPaths) {
    Transform* root = GameObject::Create("Armature")->transform();
    Transform* hips = GameObject::Create("mixamorig:Hips", root)->transform();
    Transform* spine = GameObject::Create("Spine", hips)->transform();
    Transform* leg = GameObject::Create("Leg", hips)->transform();
    EXPECT_EQ(root->Find("mixamorig:Hips/Spine"), spine);
    EXPECT_EQ(root->Find("mixamorig:Hips/Nope"), nullptr);
    EXPECT_EQ(hips->GetChild(1), leg);
    leg->SetAsFirstSibling();
    EXPECT_EQ(hips->GetChild(0), leg);
    EXPECT_EQ(spine->GetSiblingIndex(), 1);
    EXPECT_TRUE(spine->IsChildOf(*root));
    EXPECT_FALSE(root->IsChildOf(*spine));
}

TEST_F(Transforms, LookAtAndRotate) {
    Transform* t = GameObject::Create("cam")->transform();
    t->SetPosition({0, 0, -10});
    t->LookAt(Vector3{10, 0, -10});
    Near(t->forward(), {1, 0, 0});
    t->Rotate({0, -90, 0});
    Near(t->forward(), {0, 0, 1});
    t->SetEulerAngles({0, 0, 30});
    EXPECT_NEAR(t->eulerAngles().z, 30.0f, 1e-3);
    t->RotateAround({0, 0, 0}, Vector3::up(), 180);
    Near(t->position(), {0, 0, 10}, 1e-3f);
}

TEST(Events, HandlersMayUnsubscribeAndSubscribeWhileRaised) {
    Event<int> e;
    std::vector<std::string> seen;
    EventToken second = 0;
    EventToken first = e.Subscribe([&](int v) {
        seen.push_back("first" + std::to_string(v));
        e.Unsubscribe(first);          // itself
        e.Unsubscribe(second);         // one not yet called: not called any more
        e.Subscribe([&](int w) { seen.push_back("late" + std::to_string(w)); });
    });
    second = e.Subscribe([&](int) { seen.push_back("second"); });
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first1"}));
    e.Invoke(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"first1", "late2"}));
    e.Unsubscribe(12345);  // unknown: ignored
    e.Clear();
    EXPECT_TRUE(e.Empty());
}

}  // namespace transform_test
