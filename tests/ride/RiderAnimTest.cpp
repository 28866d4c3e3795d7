// The rider's animation: the control record moves the animator values at their rates, the
// hands stay on the bars, the victory pose cycles through its three animations across a run,
// the animation-state hooks act when their state is left, and the ragdoll wears the outfit of
// the bike.
#include <cmath>

#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "menus/home/MainMenu.h"
#include "ride/rider/AnimWinCharactorScripts.h"
#include "ride/hud/AnimatorBehaviour.h"
#include "ride/rider/BikerAnim.h"
#include "ride/rider/RagdollView.h"
#include "ride/hud/animBehaviour.h"
#include "tests/ride/BikeFixture.h"

namespace rider_anim_test {

using bike_fixture::BikeWorld;
using bike_fixture::SpawnBike;
using engine::GameObject;

// Every test writes to the control record of BikeWorld, advances the engine and reads what the
// rider made of it. Expected values are rate x frame time x frames, so the frame length given to
// Frames() is part of each result.
class RiderAnim : public BikeWorld {
protected:
    BikerAnim* Rider() {
        // The tick after spawning lets the rider's components start before a test changes the
        // controls. The bike is kept because some tests read its speed.
        bike = SpawnBike();
        engine_.Tick(0.02);
        return bike->GetComponentInChildren<BikerAnim>();
    }
    void Frames(int n, double dt = 0.02) { engine_.RunFrames(n, dt); }
    BikeController* bike = nullptr;
};

TEST_F(RiderAnim, LeanFollowsTheSteeringAtItsRateAndEasesBack) {
    BikerAnim* rider = Rider();
    record->Horizontal = -0.5f;
    Frames(2, 0.025);  // 8 per second: 0.2, then 0.4
    EXPECT_NEAR(rider->bikerLeanAngle, -0.4f, 1e-4f);
    // A third step of 0.2 would reach -0.6, so the lean has to stop at the input of -0.5 and stay
    // there. The animator's "lean" value must follow it exactly.
    Frames(5, 0.025);
    EXPECT_FLOAT_EQ(rider->bikerLeanAngle, -0.5f);  // never past the input
    EXPECT_FLOAT_EQ(rider->myAnimator->GetFloat("lean"), -0.5f);
    record->Horizontal = 0;
    // Each frame gives back 6 x 0.025 = 0.15, so the lean goes from -0.5 to -0.35 and then -0.2.
    // The ten shorter frames after that are more than enough to reach 0, where it must stop
    // without swinging to the other side.
    Frames(2, 0.025);  // back toward 0 at 6 per second
    EXPECT_NEAR(rider->bikerLeanAngle, -0.2f, 1e-4f);
    Frames(10);
    EXPECT_FLOAT_EQ(rider->bikerLeanAngle, 0.0f);
}

TEST_F(RiderAnim, WeightShiftMovesTheRiderForeAndAft) {
    BikerAnim* rider = Rider();
    record->VerticalMassShift = 1;
    // Ten frames of 0.02 s at 3 per second give 0.6, and the animator layer's weight takes the
    // same value.
    Frames(10);  // 3 per second
    EXPECT_NEAR(rider->bikerMoveAlong, 0.6f, 1e-4f);
    EXPECT_NEAR(rider->myAnimator->GetLayerWeight(BikerAnim::kMoveAlongLayer), 0.6f, 1e-4f);
    record->VerticalMassShift = 0;
    record->Vertical = 0.3f;  // the throttle caps it
    // One frame is enough because the cap applies at once: easing back at 2 per second would only
    // have brought 0.6 down to 0.56.
    Frames(1);
    EXPECT_FLOAT_EQ(rider->bikerMoveAlong, 0.3f);
    record->Vertical = -0.5f;
    // Two seconds, far longer than the move needs, so the value has settled at the input and an
    // overshoot would show.
    Frames(100);
    EXPECT_FLOAT_EQ(rider->bikerMoveAlong, -0.5f);
    record->Vertical = 0;
    Frames(100);  // eases back at 2 per second
    EXPECT_FLOAT_EQ(rider->bikerMoveAlong, 0.0f);
}

TEST_F(RiderAnim, StandstillPoseFadesOutWithSpeed) {
    BikerAnim* rider = Rider();
    Frames(20);
    EXPECT_NEAR(rider->myAnimator->GetLayerWeight(BikerAnim::kStandstillLayer), 1.0f, 0.05f);
    record->Vertical = 0.9f;
    // The loop stops at the first frame above 20 and gives up after 500 frames (10 s). The
    // assertion below then separates a bike that never got fast enough from a pose that failed to
    // fade.
    for (int i = 0; i < 500 && bike->bikeSpeed <= 20; ++i) Frames(1);
    ASSERT_GT(bike->bikeSpeed, 20.0f);
    EXPECT_FLOAT_EQ(rider->myAnimator->GetLayerWeight(BikerAnim::kStandstillLayer), 0.0f);
    EXPECT_FLOAT_EQ(rider->myAnimator->GetLayerWeight(BikerAnim::kReverseLayer), 0.0f);
    EXPECT_FLOAT_EQ(rider->myAnimator->speed, 1.0f);
}

TEST_F(RiderAnim, HandsHoldTheGrips) {
    BikerAnim* rider = Rider();
    Frames(10);
    ASSERT_TRUE(rider->IK_leftHandTarget && rider->IK_rightHandTarget);
    // The path names every bone from the rider down to the hand, so a renamed or moved bone gives
    // null and stops the test at the assertion.
    engine::Transform* left = rider->transform()->Find(
        "Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:LeftShoulder/"
        "mixamorig:LeftArm/mixamorig:LeftForeArm/mixamorig:LeftHand");
    engine::Transform* right = rider->transform()->Find(
        "Armature/mixamorig:Hips/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:RightShoulder/"
        "mixamorig:RightArm/mixamorig:RightForeArm/mixamorig:RightHand");
    ASSERT_TRUE(left && right);
    // World positions are compared, as hand and grip hang in different hierarchies. A gap of up to
    // 0.05 is accepted.
    EXPECT_LT((left->position() - rider->IK_leftHandTarget->transform()->position()).magnitude(), 0.05f);
    EXPECT_LT((right->position() - rider->IK_rightHandTarget->transform()->position()).magnitude(), 0.05f);
}

TEST_F(RiderAnim, VictoryPoseCyclesTwoThreeOne) {
    BikeController* b = SpawnBike();
    engine_.Tick(0.02);
    GameObject* win = b->transform()->Find("RiderWin")->gameObject();
    auto* animator = win->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Each switch-on moves to the next pose and wraps from 3 to 1. The tick lets the animator
    // enter the state before its name is read, and switching off again makes the next round a new
    // activation.
    for (const char* expected : {"Win2", "Win3", "Win1", "Win2"}) {
        win->SetActive(true);
        engine_.Tick(0.02);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(expected)) << expected;
        win->SetActive(false);
    }
    // The number is kept outside the rider object, which is how the cycle carries on from ride to
    // ride; it matches the pose shown last.
    EXPECT_EQ(GameConfiguration::numberWinAnim, 2);
}

TEST_F(RiderAnim, FinishShowsTheVictoryPoseAfterLanding) {
    GameManager* session = bike_fixture::StandInSession();
    SpawnBike();
    engine_.Tick(0.02);
    // The finish is flagged with the bike already in the world. Half a second of frames then gives
    // it time to land and swap in the victory figure.
    session->isCompleted = true;
    Frames(25);
    GameObject* win = GameObject::Find("RiderWin");
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->activeSelf());
    EXPECT_TRUE(win->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Win2"));
}

// A panel animator with one hooked state that is left at once.
engine::Animator* HookedAnimator(GameObject* holder) {
    // The transition out of "Intro" has exit time 0 and duration 0, so the state is left within
    // the first frames and its hook fires without any clip to play.
    auto controller = engine::AnimatorController::FromJson(
        engine::Json::parse(R"({"layers": [{"name": "Base", "states": [
            {"name": "Intro", "transitions": [{"to": "Done", "duration": 0, "hasExitTime": true, "exitTime": 0}]},
            {"name": "Done"}]}]})"),
        "test panel");
    auto* animator = holder->AddComponent<engine::Animator>();
    animator->SetController(controller);
    return animator;
}

TEST_F(RiderAnim, StateHooksActWhenTheirStateIsLeft) {
    GameManager* session = bike_fixture::StandInSession();
    GameObject* failed = GameObject::Create("Failed");
    GameObject* first = GameObject::Create("Offer", failed->transform());
    GameObject* second = GameObject::Create("Loading", failed->transform());
    // The first child starts hidden and the second shown, the reverse of what is expected at the
    // end, so both have to be changed by the hook.
    first->SetActive(false);
    session->LevelFailedPanel = failed;

    GameObject* panel = GameObject::Create("Panel");
    engine::Animator* a = HookedAnimator(panel);
    // The number selects what the hook does on leaving: 5 shows the failed panel's first child and
    // hides its second, 4 hides the intro object. The other hook type goes by a name, and "launch"
    // sets the menu's launch flag.
    a->AddBehaviour<animBehaviour>("Intro")->currentAnimation = 5;
    GameObject* menuIntro = GameObject::Create("Intro");
    engine::Animator* b = HookedAnimator(menuIntro);
    b->AddBehaviour<animBehaviour>("Intro")->currentAnimation = 4;
    GameObject* launcher = GameObject::Create("Launch");
    engine::Animator* c = HookedAnimator(launcher);
    c->AddBehaviour<AnimatorBehaviour>("Intro")->animname = "launch";
    MainMenu::isLaunch = false;

    Frames(3);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_FALSE(menuIntro->activeSelf());
    EXPECT_TRUE(MainMenu::isLaunch);
}

TEST_F(RiderAnim, DailyRewardOpensOncePerRun) {
    GameObject* menu = GameObject::Create("Menu");
    auto* mainMenu = menu->AddComponent<MainMenu>();
    GameObject* reward = GameObject::Create("Reward");
    reward->SetActive(false);
    mainMenu->weeklyRewardPanel = reward;
    // The flag is static and outlives the menu, so it is cleared here and again at the end to keep
    // tests independent of their order.
    MainMenu::weeklyReward = false;
    engine::Animator* a = HookedAnimator(GameObject::Create("Intro"));
    a->AddBehaviour<animBehaviour>("Intro")->currentAnimation = 2;
    Frames(3);
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_TRUE(MainMenu::weeklyReward);
    reward->SetActive(false);
    engine::Animator* again = HookedAnimator(GameObject::Create("Intro2"));
    // The same hook on a new animator finds the flag already set and must leave the panel closed.
    again->AddBehaviour<animBehaviour>("Intro")->currentAnimation = 2;
    Frames(3);
    EXPECT_FALSE(reward->activeSelf());
    MainMenu::weeklyReward = false;
}

TEST_F(RiderAnim, RagdollWearsTheBikesOutfit) {
    // The bike is chosen before the ragdoll is created, because the doll picks its outfit as it
    // comes to life and no frame runs before the checks.
    MainMenu::CurrentBike = 3;
    GameObject* doll = engine::Instantiate(engine::Resources::Load("Rider/Ragdoll"));
    ASSERT_NE(doll, nullptr);
    auto* view = doll->GetComponent<RagdollView>();
    ASSERT_TRUE(view && view->mainSkin);
    const engine::Material* outfit = engine::Material::Shared("RiderOutfit3").get();
    // Pointers are compared: the doll must use the shared material itself, not a copy that looks
    // the same.
    EXPECT_EQ(view->mainSkin->sharedMaterial(), outfit);
    // The whole suit, not the skin and the helmet.
    auto partOf = [&](const char* bone) {
        // Bone paths are given relative to the first ragdoll bone, whose own path is put in front.
        return doll->transform()->Find(std::string(BikerAnim::kRagdollBones[0]) + bone)->gameObject()->GetComponentInChildren<engine::MeshRenderer>();
    };
    EXPECT_EQ(partOf("/mixamorig:LeftUpLeg")->sharedMaterial(), outfit);
    EXPECT_NE(partOf("/mixamorig:Spine/mixamorig:Spine1/mixamorig:Spine2/mixamorig:Neck/mixamorig:Head")->sharedMaterial(),
              outfit);
    // Both boots in the bike's boot colour, on soles that stay black.
    const engine::Material* boots = engine::Material::Shared("RiderBoots3").get();
    // Both legs are checked, so that a colour applied to one foot only is noticed. The sole is
    // compared by material name, as it is the same for every bike.
    for (const char* leg : {"/mixamorig:LeftUpLeg/mixamorig:LeftLeg/mixamorig:LeftFoot",
                            "/mixamorig:RightUpLeg/mixamorig:RightLeg/mixamorig:RightFoot"}) {
        auto* foot = doll->transform()->Find(std::string(BikerAnim::kRagdollBones[0]) + leg);
        ASSERT_NE(foot, nullptr) << leg;
        EXPECT_EQ(foot->Find("Boot")->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial(), boots) << leg;
        EXPECT_EQ(foot->Find("Sole")->gameObject()->GetComponent<engine::MeshRenderer>()->sharedMaterial()->name, "RiderBoot")
            << leg;
    }
    // The chosen bike is static, so it goes back to the first one for the tests that follow.
    MainMenu::CurrentBike = 0;
}

}  // namespace rider_anim_test
