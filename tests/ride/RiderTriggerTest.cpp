// What the rider's trigger touches decides the ride: the ground or an untagged bar is a crash
// (the rider is thrown off as a ragdoll), the finish completes the level, a "DontFail" object
// never fails it, and checkpoints keep the revive point.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>

#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "menus/home/MainMenu.h"
#include "ride/rider/BikerAnim.h"
#include "ride/props/Checkpoint.h"
#include "ride/props/FlagHoist.h"
#include "ride/props/LevelContent.h"
#include "engine/physics/Joint.h"
#include "tests/ride/BikeFixture.h"

namespace rider_trigger_test {

using bike_fixture::BikeWorld;
using bike_fixture::SpawnBike;
using engine::GameObject;
using engine::Vector3;

// A box across the course at x; its centre height y above the ground's top.
GameObject* Box(const char* name, float x, float y, Vector3 size, const char* tag = "Untagged", bool trigger = false) {
    GameObject* box = GameObject::Create(name);
    box->tag = tag;
    // The ground's top is at y = -0.5. A bar with y = 1.75 and a height of 0.4 is centred at 1.25
    // and spans 1.05 to 1.45 in world height.
    box->transform()->SetPosition({x, -0.5f + y, 0});
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->size = size;
    // A solid box can stop the bike as well as touch the rider, while a trigger lets both pass
    // through and only reports the touch.
    collider->isTrigger = trigger;
    return box;
}

// A bar at the rider's chest height that the bike itself passes under.
GameObject* Bar(float x) { return Box("Bar", x, 1.75f, {0.3f, 0.4f, 4}); }

BikerAnim* RiderOf(BikeController* bike) {
    return bike->GetComponentInChildren<BikerAnim>();
}

// The thrown ragdoll's hips (its root stays where it was thrown from).
engine::Transform* HipsOf(GameObject* doll) { return doll->transform()->Find(BikerAnim::kRagdollBones[0]); }

// How far apart a joint's anchor is on its two bodies (m).
float Gap(const engine::Joint& j) {
    // Each anchor is stored in the local space of its own body, so both are taken to world space
    // before they are compared. The joint must have a connected body.
    Vector3 own = j.transform()->TransformPoint(j.anchor);
    Vector3 other = j.connectedBody->transform()->TransformPoint(j.connectedAnchor());
    return (own - other).magnitude();
}

class RiderRide : public BikeWorld {
protected:
    // Full throttle from rest until x passes `x` or the time is up.
    void RideTo(BikeController* bike, float x, float maxSeconds = 8) {
        // The throttle stays on after the return, so a test that wants the bike to coast must set
        // it back to 0 itself.
        record->Vertical = 0.9f;
        // At 50 ticks a second the default limit is 400 ticks. Running out of time is not
        // reported, because a wrecked bike may never reach x; a test that needs the arrival must
        // check it.
        for (int i = 0; i < maxSeconds * 50 && bike->transform()->position().x < x; ++i) engine_.Tick(0.02);
    }
};

TEST_F(RiderRide, TheRiderDoesNotCrashOnItsOwnBike) {
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 6);
    // Without this check a bike that never moved would pass the rest of the test.
    EXPECT_GT(bike->transform()->position().x, 6.0f);
    EXPECT_FALSE(BikeController::crashed);
    EXPECT_FALSE(BodyTrigger::finish);
    EXPECT_EQ(RiderOf(bike)->ragdoll(), nullptr);
}

TEST_F(RiderRide, UpsideDownTheRiderTouchesTheGroundAndCrashes) {
    BikeController* bike = SpawnBike({0, 1.5f, 0});
    engine_.Tick(0.02);  // the bike starts upright; then it is turned over
    // The 90 degrees keep the bike heading along the course, and the 180 put its wheels up and the
    // rider below. The spawn height of 1.5 leaves room for the turn.
    bike->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 180));
    Run(1.5f);
    EXPECT_TRUE(BikeController::crashed);
    EXPECT_TRUE(BodyTrigger::finish);
    EXPECT_NE(RiderOf(bike)->ragdoll(), nullptr);
}

TEST_F(RiderRide, ABarAtChestHeightKnocksTheRiderOffOnce) {
    BikeController* bike = SpawnBike();
    Run(1);
    Bar(8);
    // The target lies 2 m past the bar, so the rider must have met it before the ride can end by
    // distance.
    RideTo(bike, 10);
    ASSERT_TRUE(BikeController::crashed);
    BikerAnim* rider = RiderOf(bike);
    GameObject* doll = rider->ragdoll();
    ASSERT_NE(doll, nullptr);
    // The rider is hidden: none of its parts draws.
    for (engine::MeshRenderer* r : rider->GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_FALSE(r->enabled()) << r->name();
    // Once per crash, and it comes to rest on the ground.
    Run(3);
    // Comparing the pointer shows that three more seconds with the crash flag set didn't replace
    // the ragdoll with a new one.
    EXPECT_EQ(rider->ragdoll(), doll);
    // The ground's top is at -0.5, so the range allows a slight sinking and hips that lie on top
    // of other parts, but not a fall through the ground.
    EXPECT_GT(HipsOf(doll)->position().y, -0.6f);
    EXPECT_LT(HipsOf(doll)->position().y, 0.6f);
}

// A crash by whatever the trigger touched, at speed on open ground.
TEST_F(RiderRide, CrashThrowsTheRagdollWithTheBikesSpeed) {
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 8);
    BikerAnim* rider = RiderOf(bike);
    // The hips are measured on the rider before the crash, since the ragdoll must appear in the
    // same place.
    Vector3 hipsAtCrash = rider->transform()->Find(BikerAnim::kRagdollBones[0])->position();
    float speedAtCrash = bike->m_body->velocity().x;
    // The later checks scale with this speed and would prove little if the bike were almost
    // standing.
    ASSERT_GT(speedAtCrash, 3.0f);
    // Setting the flag directly leaves out the trigger, so the test covers only how the rider's
    // animation reacts to a crash. A single tick must be enough for the throw.
    BikeController::crashed = true;
    engine_.Tick(0.02);
    GameObject* doll = rider->ragdoll();
    ASSERT_NE(doll, nullptr);
    EXPECT_TRUE(rider->ragdollLaunched);
    // The bike moves on during the tick between the two measurements, for example 0.2 m at 10 m/s,
    // and the half metre leaves room for that.
    EXPECT_LT((HipsOf(doll)->position() - hipsAtCrash).magnitude(), 0.5f);
    // Every part leaves with the bike's speed and the throw.
    const auto parts = doll->GetComponentsInChildren<engine::Rigidbody>();
    // There must be one rigid body for each listed bone; a missing one would stay behind or hang
    // without weight.
    ASSERT_EQ(parts.size(), BikerAnim::kRagdollBones.size());
    for (engine::Rigidbody* part : parts) {
        // The comparison is strict because the throw comes on top of the bike's own speed.
        // Matching that speed alone is not enough.
        EXPECT_GT(part->velocity().x, speedAtCrash) << part->name();
        EXPECT_GT(part->velocity().y, 1.0f) << part->name();
    }
    Run(1.5f);
    // At an unchanged speed the hips would travel 1.5 times speedAtCrash in this time. A third of
    // that is asked for, which leaves the rest to friction and tumbling.
    EXPECT_GT(HipsOf(doll)->position().x, hipsAtCrash.x + speedAtCrash * 0.5f);
    EXPECT_GT(HipsOf(doll)->position().y, -0.6f);
}

TEST_F(RiderRide, RagdollTakesTheRidersPoseAndGoesLimp) {
    BikeController* bike = SpawnBike();
    Run(0.5f);
    BikerAnim* rider = RiderOf(bike);
    // A pose the ragdoll must take over, bone by bone.
    auto pose = [](std::size_t i) { return engine::Quaternion::Euler(4.0f * static_cast<float>(i), 0, 0); };
    // Bone i is turned by 4 * i degrees, so bone 3 gets 12 and bone 8 gets 32. Since no two angles
    // are equal, a pose copied to the wrong bone is noticed.
    for (std::size_t i = 0; i < BikerAnim::kRagdollBones.size(); ++i)
        rider->transform()->Find(BikerAnim::kRagdollBones[i])->SetLocalRotation(pose(i));
    rider->myAnimator->SetEnabled(false);  // keep the pose as set
    BikeController::crashed = true;
    engine_.Tick(0.02);
    GameObject* doll = rider->ragdoll();
    ASSERT_NE(doll, nullptr);
    for (std::size_t i = 0; i < BikerAnim::kRagdollBones.size(); ++i) {
        engine::Transform* bone = doll->transform()->Find(BikerAnim::kRagdollBones[i]);
        ASSERT_NE(bone, nullptr) << BikerAnim::kRagdollBones[i];
        // Local rotations are compared, so the tilt of the bike at the moment of the crash plays
        // no part. The tolerance is a tenth of a degree.
        EXPECT_NEAR(engine::Quaternion::Angle(bone->localRotation(), pose(i)), 0, 0.1f) << BikerAnim::kRagdollBones[i];
    }
    // Limp: the parts fall on their own, the arms and legs leave the thrown pose, and the
    // joints keep every part on the one above it.
    engine::Transform* arm = doll->transform()->Find(BikerAnim::kRagdollBones[3]);
    // The indices 3 and 8 stand for an arm and a shin, so they depend on the order of
    // kRagdollBones and must follow any change to it.
    engine::Transform* shin = doll->transform()->Find(BikerAnim::kRagdollBones[8]);
    // These are copies taken right after the throw; the transforms themselves change during the
    // run that follows.
    const engine::Quaternion armThrown = arm->localRotation(), shinThrown = shin->localRotation();
    Run(1.5f);
    EXPECT_GT(engine::Quaternion::Angle(armThrown, arm->localRotation()), 15.0f);
    EXPECT_GT(engine::Quaternion::Angle(shinThrown, shin->localRotation()), 15.0f);
    const auto joints = doll->GetComponentsInChildren<engine::Joint>();
    // The parts form a tree with the hips as its root, so n bodies need n - 1 joints.
    EXPECT_EQ(joints.size(), BikerAnim::kRagdollBones.size() - 1) << "every part but the hips hangs on another";
    for (engine::Joint* j : joints) {
        EXPECT_TRUE(j->IsHolding()) << j->name();
        // A joint can count as holding and still be stretched, so the distance between its two
        // anchors is limited to 3 cm as well.
        EXPECT_LT(Gap(*j), 0.03f) << j->name();
    }
}

TEST_F(RiderRide, ThrownRagdollComesToRestAndSleeps) {
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 6);
    BikeController::crashed = true;
    engine_.Tick(0.02);
    GameObject* doll = RiderOf(bike)->ragdoll();
    ASSERT_NE(doll, nullptr);
    // The ride gives the ragdoll some speed to lose, and twelve seconds are allowed for sliding,
    // tumbling and falling asleep.
    Run(12);
    for (engine::Rigidbody* part : doll->GetComponentsInChildren<engine::Rigidbody>()) {
        // Sleep is asked of every part, since one that keeps trembling against its joints or the
        // ground would stay awake.
        EXPECT_TRUE(part->IsSleeping()) << part->name();
        // On the ground (its top at y = -0.5), not in it.
        EXPECT_GT(part->transform()->position().y, -0.5f) << part->name();
        EXPECT_LT(part->transform()->position().y, 0.0f) << part->name();
    }
}

TEST_F(RiderRide, RestartWhileWreckedThrowsNoSecondRagdoll) {
    BikeController* bike = SpawnBike();
    Run(0.5f);
    BikerAnim* rider = RiderOf(bike);
    BikeController::crashed = true;
    engine_.Tick(0.02);
    GameObject* doll = rider->ragdoll();
    ASSERT_NE(doll, nullptr);
    // The restart is held for a while and then released, so both the press and the release happen
    // while the bike is wrecked.
    record->restartBike = true;
    Run(0.2f);
    record->restartBike = false;
    Run(0.2f);
    EXPECT_TRUE(BikeController::crashed);  // a wreck ignores restarts
    EXPECT_EQ(rider->ragdoll(), doll);
    EXPECT_TRUE(rider->ragdollLaunched);
}

TEST_F(RiderRide, FinishCompletesAndLaterTouchesDoNothing) {
    GameManager* session = bike_fixture::StandInSession();
    int completedBefore = engine::Preferences::GetInt(PrefKeys::NumberComplete);
    GameObject* finish = Box("Finish", 6, 1.5f, {0.5f, 3, 4}, "Complete", true);
    GameObject* effectHolder = GameObject::Create("Fx", finish->transform());
    GameObject* effect = GameObject::Create("Fireworks", effectHolder->transform());
    effect->SetActive(false);
    Bar(12);
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 7);
    EXPECT_TRUE(BodyTrigger::finish);
    EXPECT_TRUE(session->isCompleted);
    EXPECT_TRUE(session->isFinished);
    EXPECT_TRUE(Held().brake);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::NumberComplete), completedBefore + 1);
    // Past the finish the bar is only a bar.
    RideTo(bike, 14, 4);
    EXPECT_FALSE(BikeController::crashed);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::NumberComplete), completedBefore + 1);
}

TEST_F(RiderRide, TheResultsComeFourSecondsAfterTheFinishThoughTheRiderMakesWayForItsVictoryPose) {
    GameManager* session = bike_fixture::StandInSession();
    MainMenu::CurrentLevel = 3;
    // Level 2 is recorded as the last one done while level 3 is being ridden, so the stored number
    // moves from 2 to 3 exactly when the results are handled.
    engine::Preferences::SetInt(PrefKeys::Levels, 2);
    Box("Finish", 6, 1.5f, {0.5f, 3, 4}, "Complete", true);
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 7);
    ASSERT_TRUE(session->isFinished);
    record->Vertical = 0;
    // The finish is touched shortly before the bike reaches x = 7, so part of the four seconds has
    // already gone. Stopping at 3.5 leaves half a second for that.
    Run(3.5f);
    ASSERT_TRUE(bike->charactor && bike->charactorWin);
    // The wait for the results starts with a touch on the rider's trigger, yet the rider is
    // switched off before it ends. The wait therefore must not depend on that object staying
    // active.
    EXPECT_FALSE(bike->charactor->activeSelf());  // the rider with the trigger is gone
    EXPECT_TRUE(bike->charactorWin->activeSelf());
    // The results record the level as done.
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::Levels, 0), 2);
    Run(1);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::Levels, 0), 3);
}

TEST_F(RiderRide, FinishAfterACrashDoesNothing) {
    GameManager* session = bike_fixture::StandInSession();
    int completedBefore = engine::Preferences::GetInt(PrefKeys::NumberComplete);
    Bar(5);
    Box("Finish", 7, 1.5f, {0.5f, 3, 4}, "Complete", true);
    BikeController* bike = SpawnBike();
    Run(1);
    // The wreck may never get to x = 9, in which case the ride simply uses up its time limit.
    RideTo(bike, 9);
    EXPECT_TRUE(BikeController::crashed);
    Run(2);
    // isFinished is the flag to check here, because isCompleted is also set by a crash and
    // wouldn't tell the two endings apart.
    EXPECT_FALSE(session->isFinished);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::NumberComplete), completedBefore);
}

TEST_F(RiderRide, CrashOpensTheFailedPanelAfterFourSeconds) {
    GameManager* session = bike_fixture::StandInSession();
    GameObject* panel = GameObject::Create("Failed");
    panel->SetActive(false);
    session->LevelFailedPanel = panel;
    Bar(5);
    BikeController* bike = SpawnBike();
    Run(1);
    // The target is only 1 m behind the bar so that the ride ends soon after the crash. A long
    // ride on would eat into the four seconds measured below.
    RideTo(bike, 6);
    ASSERT_TRUE(BikeController::crashed);
    EXPECT_TRUE(session->isCompleted);
    Run(3.5f);
    EXPECT_FALSE(panel->activeSelf());
    Run(1);
    EXPECT_TRUE(panel->activeSelf());
}

// Wherever the bike falls, coming down to within the fall height of the level's pit floor is
// a crash with its failed panel; riding high above the floor is not.
struct FallCase {
    const char* name;
    Vector3 spawn;
    float pitX, pitY;  // the pit floor's centre
    bool crashes;
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class RiderFall : public RiderRide, public testing::WithParamInterface<FallCase> {};

TEST_P(RiderFall, NearThePitFloorTheRideIsACrash) {
    const FallCase& c = GetParam();
    GameManager* session = bike_fixture::StandInSession();
    GameObject* panel = GameObject::Create("Failed");
    panel->SetActive(false);
    session->LevelFailedPanel = panel;
    GameObject* pit = Box(level::kPitFloor, c.pitX, 0, {20, 1, 20});
    pit->transform()->SetPosition({c.pitX, c.pitY, 0});
    BikeController* bike = SpawnBike(c.spawn);
    Run(3);
    EXPECT_EQ(BikeController::crashed, c.crashes) << c.name << ": y " << bike->transform()->position().y;
    EXPECT_EQ(BodyTrigger::finish, c.crashes) << c.name;
    Run(4.5f);
    EXPECT_EQ(panel->activeSelf(), c.crashes) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RiderFall,
    testing::Values(FallCase{"off the end of the ground over the pit", {205, 0.1f, 0}, 205, -8, true},
                    FallCase{"off the end of the ground, the pit floor far behind", {205, 0.1f, 0}, -150, -8, true},
                    FallCase{"set down on the pit floor", {205, -6.8f, 0}, 205, -8, true},
                    FallCase{"on the ground 4.5 m above the pit floor", {0, 0.1f, 0}, 0, -5, false}),
    [](const testing::TestParamInfo<FallCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(RiderRide, DontFailSwitchesItselfOff) {
    // This box has the size and height of the bar that causes crashes elsewhere and is just as
    // solid, so the tag alone makes the difference.
    GameObject* safe = Box("Safe", 5, 1.75f, {0.3f, 0.4f, 4}, "DontFail");
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 8);
    EXPECT_FALSE(BikeController::crashed);
    // Only the collider goes off; the object itself stays, which is why it can still be asked for
    // its component.
    EXPECT_FALSE(safe->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(RiderRide, CheckpointsKeepTheLastOneTouched) {
    GameObject* first = Box("CP1", 4, 1, {0.5f, 2, 4}, "Checkpoint", true);
    GameObject* second = Box("CP2", 9, 1, {0.5f, 2, 4}, "Checkpoint", true);
    for (GameObject* cp : {first, second}) {
        auto* renderer = cp->AddComponent<engine::MeshRenderer>();
        auto* checkpoint = cp->AddComponent<Checkpoint>();
        checkpoint->objectToChangeColor = renderer;
    }
    BikeController* bike = SpawnBike();
    Run(1);
    // Stopping at 6 lies between the checkpoints at 4 and 9, so the first can be checked before
    // the second overwrites the revive point.
    RideTo(bike, 6);
    EXPECT_EQ(GameManager::lastPointPosition, first->transform()->position());
    // A touched checkpoint turns opaque green. The second must not be green yet, or the colour
    // would say nothing about which one was reached.
    EXPECT_TRUE(Checkpoint::SameColor(first->GetComponent<engine::MeshRenderer>()->color, {0, 1, 0, 1}));
    EXPECT_FALSE(Checkpoint::SameColor(second->GetComponent<engine::MeshRenderer>()->color, {0, 1, 0, 1}));
    RideTo(bike, 11);
    EXPECT_EQ(GameManager::lastPointPosition, second->transform()->position());
    EXPECT_FALSE(BikeController::crashed);
}

// A checkpoint's flag, as the level generator builds it (a pennant on a hoist, the renderer the
// checkpoint recolours): ridden through, it turns green and rises up its pole over the next
// frames to rest at the top; touched again once lowered, it stays where it is.
TEST_F(RiderRide, ACheckpointsFlagRisesAndTurnsGreenOnTheFirstTouchOnly) {
    constexpr float kLowered = 0.6f, kRaised = 2.05f, kSpeed = 2.5f;
    GameObject* cp = Box("CP", 4, 1, {0.5f, 2, 4}, "Checkpoint", true);
    GameObject* flag = GameObject::Create("Flag", cp->transform());
    flag->transform()->SetLocalPosition({0, kLowered, 1.86f});
    auto* renderer = flag->AddComponent<engine::MeshRenderer>();
    const engine::Color orange{1, 0.5f, 0, 1};
    renderer->color = orange;
    auto* hoist = flag->AddComponent<FlagHoist>();
    hoist->raisedHeight = kRaised;
    hoist->speed = kSpeed;
    auto* checkpoint = cp->AddComponent<Checkpoint>();
    checkpoint->objectToChangeColor = renderer;
    auto height = [&] { return flag->transform()->localPosition().y; };

    BikeController* bike = SpawnBike();
    Run(1);
    EXPECT_FLOAT_EQ(height(), kLowered) << "nothing raises it before the bike comes";
    EXPECT_TRUE(Checkpoint::SameColor(renderer->color, orange));
    EXPECT_TRUE(Checkpoint::SameColor(renderer->sharedMaterial()->color, orange)) << "drawn orange";
    record->Vertical = 0.9f;
    for (int i = 0; i < 400 && !hoist->rising(); ++i) engine_.Tick(0.02);
    ASSERT_TRUE(hoist->rising()) << "the bike never touched the checkpoint";
    EXPECT_TRUE(Checkpoint::SameColor(renderer->color, {0, 1, 0, 1}));
    EXPECT_TRUE(Checkpoint::SameColor(renderer->sharedMaterial()->color, {0, 1, 0, 1})) << "drawn green";
    EXPECT_LT(height(), kLowered + kSpeed * 0.02f + 1e-4f) << "it rises over frames, not at once";
    engine_.RunFrames(15, 0.02);  // 0.3 s: on its way up at its speed
    EXPECT_NEAR(height(), std::min(kRaised, kLowered + kSpeed * 0.32f), kSpeed * 0.021f);
    EXPECT_LT(height(), kRaised);
    engine_.RunFrames(25, 0.02);
    EXPECT_FLOAT_EQ(height(), kRaised) << "it rests at the top";
    EXPECT_FALSE(hoist->rising());

    // A second touch (the bike back through it) finds the flag already green: no second hoist.
    flag->transform()->SetLocalPosition({0, kLowered, 1.86f});
    engine::Collider* body = nullptr;
    for (auto* c : bike->GetComponentsInChildren<engine::Collider>())
        if (c->gameObject()->tag == "Player") body = c;
    ASSERT_NE(body, nullptr);
    checkpoint->OnTriggerEnter(*body);
    engine_.RunFrames(40, 0.02);
    EXPECT_FALSE(hoist->rising());
    EXPECT_FLOAT_EQ(height(), kLowered);
    EXPECT_TRUE(Checkpoint::SameColor(renderer->color, {0, 1, 0, 1}));
    EXPECT_FALSE(BikeController::crashed);
}

}  // namespace rider_trigger_test

namespace rider_trigger_test {

// Inside a tube the rider sees through it: the session's see-through material while inside,
// the tube's own look back on leaving; "tube1" does the same for a renderer above the trigger.
TEST_F(RiderRide, TubesTurnSeeThroughWhileTheRiderIsInside) {
    GameManager* session = bike_fixture::StandInSession();
    session->tubeTransparent = std::make_shared<engine::Material>();
    session->tubeTransparent->queue = engine::RenderQueue::Transparent;
    // The two tags get separate materials, so comparing addresses shows which of them was put on.
    session->tubeTransparent1 = std::make_shared<engine::Material>();
    BikeController* bike = SpawnBike();
    Run(0.2f);
    BodyTrigger* trigger = RiderOf(bike)->GetComponent<BodyTrigger>();
    ASSERT_NE(trigger, nullptr);
    struct Case {
        const char* tag;
        bool rendererAbove;
        // This points at the session's own shared pointer, so the table takes no share in the
        // material.
        const std::shared_ptr<engine::Material>* seeThrough;
    };
    const Case cases[] = {{"tube", false, &session->tubeTransparent}, {"tube1", true, &session->tubeTransparent1}};
    for (const Case& c : cases) {
        GameObject* tube = GameObject::Create("Tube");
        auto* look = tube->AddComponent<engine::MeshRenderer>();
        look->color = {0.45f, 0.55f, 0.7f, 1};
        // For "tube1" the collider sits on a child and the renderer on its parent; for "tube" both
        // are on the same object.
        GameObject* inside = c.rendererAbove ? GameObject::Create("Inside", tube->transform()) : tube;
        inside->tag = c.tag;
        auto* volume = inside->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        // The trigger methods are called directly, so the tube needs no position on the course and
        // no physics step has to run.
        trigger->OnTriggerEnter(*volume);
        EXPECT_EQ(look->sharedMaterial(), c.seeThrough->get()) << c.tag;
        EXPECT_FALSE(BikeController::crashed) << c.tag << " is no crash";
        trigger->OnTriggerExit(*volume);
        ASSERT_NE(look->sharedMaterial(), nullptr);
        EXPECT_NE(look->sharedMaterial(), c.seeThrough->get()) << c.tag;
        // The tube was given only a colour, not a material of its own. Its look is therefore
        // compared by colour after the exit, not by address.
        EXPECT_EQ(look->sharedMaterial()->color, (engine::Color{0.45f, 0.55f, 0.7f, 1})) << c.tag << ": its own look back";
    }
}

}  // namespace rider_trigger_test

#include <functional>

#include "data/GameConfiguration.h"
#include "engine/anim/Animator.h"
#include "ride/PropsModule.h"
#include "ride/props/TNTScripts.h"
#include "ride/props/torque.h"

namespace rider_trigger_test {

// Every tag of the rider's table does what it says and none of them is a crash; an unlisted
// tag is.
TEST_F(RiderRide, EachTagOfTheRiderTableDoesItsPart) {
    RegisterPropComponents();  // the trigger finds spinners and explosives by their names
    bike_fixture::StandInSession();
    BikeController* bike = SpawnBike();
    Run(0.5f);
    BodyTrigger* trigger = RiderOf(bike)->GetComponent<BodyTrigger>();
    ASSERT_NE(trigger, nullptr);
    auto child = [](GameObject* parent, const char* name) { return GameObject::Create(name, parent->transform()); };
    // The components start disabled, so finding them enabled afterwards can only be the work of
    // the touch.
    auto disabledAnimator = [](GameObject* o) {
        auto* a = o->AddComponent<engine::Animator>();
        a->SetEnabled(false);
        return a;
    };
    auto disabledSpinner = [](GameObject* o) {
        auto* t = o->AddComponent<torque>();
        t->SetEnabled(false);
        return t;
    };
    // A case is used in two steps: build arranges the children or parents that the tag works on,
    // and the function it returns looks at them after the touch.
    struct Case {
        const char* tag;
        // Builds the touched object (its collider is added after) and returns the check.
        std::function<std::function<void()>(GameObject*)> build;
    };
    const Case cases[] = {
        {"punch", [&](GameObject* o) {
             auto* a = disabledAnimator(child(o, "Pad"));
             // The check captures by value, because the builder's locals are gone by the time it
             // runs.
             return std::function<void()>([a, bike] {
                 EXPECT_TRUE(a->enabled());
                 // The velocity is set to zero right before the touch, so an upward speed above 1
                 // after one tick comes from the push.
                 EXPECT_GT(bike->m_body->velocity().y, 1.0f) << "pushed up for a step";
             });
         }},
        {"animatorEnabler", [&](GameObject* o) {
             auto* a = disabledAnimator(o);
             return std::function<void()>([a] { EXPECT_TRUE(a->enabled()); });
         }},
        {"rotater", [&](GameObject* o) {
             // Two arms are built so that enabling only the first spinner found would fail.
             auto* t1 = disabledSpinner(child(o, "Arm 1"));
             auto* t2 = disabledSpinner(child(o, "Arm 2"));
             return std::function<void()>([t1, t2, o] {
                 EXPECT_TRUE(t1->enabled() && t2->enabled());
                 EXPECT_FALSE(o->GetComponent<engine::BoxCollider>()->enabled());
             });
         }},
        {"rotateroff", [&](GameObject* o) {
             GameObject* holder = GameObject::Create("Holder");
             auto* t = holder->AddComponent<torque>();  // enabled, on the parent's first child
             GameObject* parent = GameObject::Create("Parent");
             // The order of these two calls matters: the holder must become the first child, since
             // that is where the spinner is looked for, and the touched object the second.
             holder->transform()->SetParent(parent->transform());
             o->transform()->SetParent(parent->transform());
             return std::function<void()>([t] { EXPECT_FALSE(t->enabled()); });
         }},
        {"rotater2", [&](GameObject* o) {
             auto* t = disabledSpinner(child(o, "Arm"));
             return std::function<void()>([t] { EXPECT_TRUE(t->enabled()); });
         }},
        {"rotatenow", [&](GameObject* o) {
             auto* a = disabledAnimator(child(o, "Set Piece"));
             return std::function<void()>([a] { EXPECT_TRUE(a->enabled()); });
         }},
        {"spikes", [&](GameObject* o) {
             auto* a = disabledAnimator(o);
             return std::function<void()>([a] { EXPECT_TRUE(a->enabled()); });
         }},
        {"heliTakeAway", [&](GameObject* o) {
             GameObject* heli = GameObject::Create("Heli");
             auto* a = disabledAnimator(heli);
             // The touched object hangs below the rope, so the animator to be started is two
             // levels above it.
             GameObject* rope = child(heli, "Rope");
             o->transform()->SetParent(rope->transform());
             return std::function<void()>([a] { EXPECT_TRUE(a->enabled()); });
         }},
        {"stones", [&](GameObject* o) {
             return std::function<void()>([o, trigger] {
                 // The body is fetched only here because the touch itself adds it; the object was
                 // built without one.
                 auto* body = o->GetComponent<engine::Rigidbody>();
                 ASSERT_NE(body, nullptr);
                 EXPECT_EQ(body->mass, 1000);
                 // An impulse of 10000 on a mass of 1000 gives 10 m/s. The tolerance of 0.5 takes
                 // in the roughly 0.2 m/s that one tick of gravity adds.
                 EXPECT_NEAR(body->velocity().y, -10.0f, 0.5f) << "10000 N·s straight down";
                 EXPECT_FALSE(o->GetComponent<engine::BoxCollider>()->enabled());
                 // Hit again: no second body and no second push.
                 trigger->OnTriggerEnter(*o->GetComponent<engine::BoxCollider>());
                 EXPECT_EQ(o->GetComponents<engine::Rigidbody>().size(), 1u);
             });
         }},
        {"TNT", [&](GameObject* o) {
             auto* tnt = o->AddComponent<TNTScripts>();
             return std::function<void()>([tnt] { EXPECT_TRUE(tnt->isDestroy); });
         }},
        {"CheckStart", [&](GameObject*) {
             // The static flag is cleared by the builder, which runs before the touch, so the
             // check can't pass on an older value.
             GameConfiguration::checkStart = false;
             return std::function<void()>([] { EXPECT_TRUE(GameConfiguration::checkStart); });
         }},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create(std::string("Touched ") + c.tag);
        o->transform()->SetPosition({-40, 10, 0});  // out of the way
        o->tag = c.tag;
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        // The builder runs once the collider and the tag are in place, but before the touch, so it
        // can still move the object under another parent.
        std::function<void()> check = c.build(o);
        bike->m_body->SetVelocity({});
        trigger->OnTriggerEnter(*box);
        // The tick lets the physics turn forces and impulses into velocity before the check reads
        // it.
        engine_.Tick(0.02);
        check();
        // The crash flag is static and stays set, so checking it after each case names the first
        // tag that caused a crash.
        EXPECT_FALSE(BikeController::crashed) << c.tag;
        EXPECT_FALSE(BodyTrigger::finish) << c.tag;
    }
    // These objects have no children, parent or extra components, so the touch must also cope with
    // finding nothing to act on.
    for (const char* quiet : {"tutorial", "boost", "rigidoff", "cam", "gravity", "SoundActivate", "Checkpoint", "fly"}) {
        GameObject* o = GameObject::Create(quiet);
        o->tag = quiet;
        trigger->OnTriggerEnter(*o->AddComponent<engine::BoxCollider>());
        EXPECT_FALSE(BikeController::crashed) << quiet;
    }
    // "rotateBike" turns the bike to face the other way and is gone.
    GameObject* turn = GameObject::Create("Turn");
    turn->tag = "rotateBike";
    // The reference turns false once its object is destroyed, while the plain pointer would be
    // left dangling. The tick further down gives the removal time to happen.
    engine::Ref<GameObject> turnRef = turn;
    const engine::Quaternion before = bike->transform()->rotation();
    trigger->OnTriggerEnter(*turn->AddComponent<engine::BoxCollider>());
    const engine::Quaternion after = bike->transform()->rotation();
    // Heading along the course is a yaw of 90 degrees, with y and w both about 0.707. Changing the
    // sign of y makes it -90, which is the opposite direction.
    EXPECT_FLOAT_EQ(after.y, -before.y);
    EXPECT_FLOAT_EQ(after.w, before.w);
    engine_.Tick(0.02);
    EXPECT_FALSE(turnRef);

    // The crash comes last, since the flag it sets would spoil the no-crash checks of all the
    // cases above.
    GameObject* wall = GameObject::Create("Wall");
    wall->tag = "Hurdle";
    trigger->OnTriggerEnter(*wall->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(BikeController::crashed) << "an unlisted tag";
}

}  // namespace rider_trigger_test
