// What the rider's trigger touches decides the ride: the ground or an untagged bar is a crash
// (the rider is thrown off as a ragdoll), the finish completes the level, a "DontFail" object
// never fails it, and checkpoints keep the revive point.
#include <cmath>

#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "menus/MainMenu.h"
#include "ride/BikerAnim.h"
#include "ride/Checkpoint.h"
#include "ride/RagdollLimp.h"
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
    box->transform()->SetPosition({x, -0.5f + y, 0});
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    return box;
}

// A bar at the rider's chest height that the bike itself passes under.
GameObject* Bar(float x) { return Box("Bar", x, 1.75f, {0.3f, 0.4f, 4}); }

BikerAnim* RiderOf(BikeController* bike) {
    return bike->GetComponentInChildren<BikerAnim>();
}

class RiderRide : public BikeWorld {
protected:
    // Full throttle from rest until x passes `x` or the time is up.
    void RideTo(BikeController* bike, float x, float maxSeconds = 8) {
        record->Vertical = 0.9f;
        for (int i = 0; i < maxSeconds * 50 && bike->transform()->position().x < x; ++i) engine_.Tick(0.02);
    }
};

TEST_F(RiderRide, TheRiderDoesNotCrashOnItsOwnBike) {
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 6);
    EXPECT_GT(bike->transform()->position().x, 6.0f);
    EXPECT_FALSE(BikeController::crashed);
    EXPECT_FALSE(BodyTrigger::finish);
    EXPECT_EQ(RiderOf(bike)->ragdoll(), nullptr);
}

TEST_F(RiderRide, UpsideDownTheRiderTouchesTheGroundAndCrashes) {
    BikeController* bike = SpawnBike({0, 1.5f, 0});
    engine_.Tick(0.02);  // the bike starts upright; then it is turned over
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
    EXPECT_EQ(rider->ragdoll(), doll);
    EXPECT_GT(doll->transform()->position().y, -0.6f);
    EXPECT_LT(doll->transform()->position().y, 0.6f);
}

// A crash by whatever the trigger touched, at speed on open ground.
TEST_F(RiderRide, CrashThrowsTheRagdollWithTheBikesSpeed) {
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 8);
    BikerAnim* rider = RiderOf(bike);
    Vector3 hipsAtCrash = rider->transform()->Find(BikerAnim::kRagdollBones[0])->position();
    float speedAtCrash = bike->m_body->velocity().x;
    ASSERT_GT(speedAtCrash, 3.0f);
    BikeController::crashed = true;
    engine_.Tick(0.02);
    GameObject* doll = rider->ragdoll();
    ASSERT_NE(doll, nullptr);
    EXPECT_TRUE(rider->ragdollLaunched);
    EXPECT_LT((doll->transform()->position() - hipsAtCrash).magnitude(), 0.5f);
    auto* body = doll->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->velocity().x, speedAtCrash);  // the bike's speed and the throw
    EXPECT_GT(body->velocity().y, 1.0f);
    Run(1.5f);
    EXPECT_GT(doll->transform()->position().x, hipsAtCrash.x + speedAtCrash * 0.5f);
    EXPECT_GT(doll->transform()->position().y, -0.6f);
}

TEST_F(RiderRide, RagdollTakesTheRidersPoseAndGoesLimp) {
    BikeController* bike = SpawnBike();
    Run(0.5f);
    BikerAnim* rider = RiderOf(bike);
    // A pose the ragdoll must take over, bone by bone.
    for (std::size_t i = 0; i < BikerAnim::kRagdollBones.size(); ++i)
        rider->transform()->Find(BikerAnim::kRagdollBones[i])->SetLocalRotation(
            engine::Quaternion::Euler(5.0f * static_cast<float>(i), 0, 0));
    rider->myAnimator->SetEnabled(false);  // keep the pose as set
    BikeController::crashed = true;
    engine_.Tick(0.02);
    GameObject* doll = rider->ragdoll();
    ASSERT_NE(doll, nullptr);
    auto* limp = doll->GetComponent<RagdollLimp>();
    ASSERT_NE(limp, nullptr);
    limp->SetEnabled(false);
    for (std::size_t i = 0; i < BikerAnim::kRagdollBones.size(); ++i) {
        engine::Transform* bone = doll->transform()->Find(BikerAnim::kRagdollBones[i]);
        ASSERT_NE(bone, nullptr) << BikerAnim::kRagdollBones[i];
        EXPECT_NEAR(engine::Quaternion::Angle(bone->localRotation(),
                                              engine::Quaternion::Euler(5.0f * static_cast<float>(i), 0, 0)),
                    0, 0.1f)
            << BikerAnim::kRagdollBones[i];
    }
    // Limp: the arms leave the thrown pose.
    limp->SetEnabled(true);
    engine::Transform* arm = doll->transform()->Find(BikerAnim::kRagdollBones[3]);
    engine::Quaternion thrown = arm->localRotation();
    Run(1);
    EXPECT_GT(engine::Quaternion::Angle(thrown, arm->localRotation()), 20.0f);
}

TEST_F(RiderRide, RestartWhileWreckedThrowsNoSecondRagdoll) {
    BikeController* bike = SpawnBike();
    Run(0.5f);
    BikerAnim* rider = RiderOf(bike);
    BikeController::crashed = true;
    engine_.Tick(0.02);
    GameObject* doll = rider->ragdoll();
    ASSERT_NE(doll, nullptr);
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
    EXPECT_TRUE(session->isBrakebackward);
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
    engine::Preferences::SetInt(PrefKeys::Levels, 2);
    Box("Finish", 6, 1.5f, {0.5f, 3, 4}, "Complete", true);
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 7);
    ASSERT_TRUE(session->isFinished);
    record->Vertical = 0;
    Run(3.5f);
    ASSERT_TRUE(bike->charactor && bike->charactorWin);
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
    RideTo(bike, 9);
    EXPECT_TRUE(BikeController::crashed);
    Run(2);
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
    RideTo(bike, 6);
    ASSERT_TRUE(BikeController::crashed);
    EXPECT_TRUE(session->isCompleted);
    Run(3.5f);
    EXPECT_FALSE(panel->activeSelf());
    Run(1);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(RiderRide, DontFailSwitchesItselfOff) {
    GameObject* safe = Box("Safe", 5, 1.75f, {0.3f, 0.4f, 4}, "DontFail");
    BikeController* bike = SpawnBike();
    Run(1);
    RideTo(bike, 8);
    EXPECT_FALSE(BikeController::crashed);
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
    RideTo(bike, 6);
    EXPECT_EQ(GameManager::lastPointPosition, first->transform()->position());
    EXPECT_TRUE(Checkpoint::SameColor(first->GetComponent<engine::MeshRenderer>()->color, {0, 1, 0, 1}));
    EXPECT_FALSE(Checkpoint::SameColor(second->GetComponent<engine::MeshRenderer>()->color, {0, 1, 0, 1}));
    RideTo(bike, 11);
    EXPECT_EQ(GameManager::lastPointPosition, second->transform()->position());
    EXPECT_FALSE(BikeController::crashed);
}

}  // namespace rider_trigger_test
