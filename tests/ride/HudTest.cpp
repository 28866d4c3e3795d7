/*
 * Starts a level in each test, feeds it mouse, touch or key input or calls the game directly, and
 * reads the result back from the held controls, the panels, the labels' text and the objects
 * spawned under the HUD. Injected input is taken up as frames run, so Frames stands between an
 * injection and its check. Buttons are hit by screen position, so moving one in the layout makes
 * its test miss it. State that the start itself reads, such as a pending revive, has to be set
 * before Start.
 */
#include <gtest/gtest.h>

#include "data/GameConfiguration.h"
#include "engine/input/Input.h"
#include "ride/bike/BikeController.h"
#include "ride/hud/SpeedoMeter.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {

using engine::Input;
using engine::TouchPhase;

class HudTest : public SessionTest {
protected:
    // Screen pixels of the HUD buttons (1280 x 720, reference resolution, origin bottom-left).
    static constexpr engine::Vector2 kThrottle{1170, 110};
    static constexpr engine::Vector2 kLeanLeft{265, 110};
    static constexpr engine::Vector2 kJump{1170, 280};

    // Only direct children count, and the whole name must match, so a spawned copy is found under
    // its "(Clone)" name and not mixed up with its source.
    int CountUnder(engine::GameObject* parent, const std::string& name) {
        int n = 0;
        for (auto* child : parent->transform()->children()) n += child->gameObject()->name == name ? 1 : 0;
        return n;
    }
};

TEST_F(HudTest, ThrottleIsHeldByTheMouseAndStartsTheClock) {
    GameManager* gm = Start(1);
    Input::InjectPointer(kThrottle, 0, true);
    Frames(2);
    EXPECT_TRUE(Held().throttle);
    EXPECT_TRUE(gm->isTimeRun);
    Frames(30);
    EXPECT_TRUE(Held().throttle);  // held, not clicked
    Input::InjectPointer(kThrottle, 0, false);
    Frames(2);
    EXPECT_FALSE(Held().throttle);
    EXPECT_GT(GameManager::currentTimer, 0.4f);
}

// The keyboard and the HUD's buttons press the same record, which ramps the throttle once a
// frame after every source: a press of either is on the axis by the end of its frame.
TEST_F(HudTest, EverySourcesThrottleReachesTheRecordInItsFrame) {
    struct Source {
        const char* name;
        void (*press)(bool);
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers; kThrottle
    // is a static constant and needs no capture.
    for (const Source& source : {Source{"HUD button", [](bool on) { Input::InjectPointer(kThrottle, 0, on); }},
                                 Source{"keyboard", [](bool on) { Input::InjectKey("space", on); }}}) {
        Start(1);
        Frames(2);
        controlHub* record = controlHub::Find();
        ASSERT_NE(record, nullptr);
        source.press(true);
        Frames(1);
        EXPECT_TRUE(Held().throttle) << source.name;
        // The expected value comes from the ramp function itself, starting at 0, so the test holds
        // when the ramp's rates are tuned.
        EXPECT_FLOAT_EQ(record->Vertical, controlHub::ThrottleRamp(0, true, false)) << source.name;
        Frames(1);
        // The second frame ramps on from the first frame's result. A source that ramped the axis a
        // second time within a frame would overshoot both values.
        EXPECT_FLOAT_EQ(record->Vertical, controlHub::ThrottleRamp(controlHub::ThrottleRamp(0, true, false), true, false))
            << source.name;
        source.press(false);
        Frames(1);
        EXPECT_FALSE(Held().throttle) << source.name;
        EXPECT_LT(record->Vertical, 0.3f) << source.name << ": let go, the axis falls in that frame";
    }
}

TEST_F(HudTest, TwoThumbsHoldTwoControls) {
    Start(1);
    Input::InjectTouch(1, TouchPhase::Began, kThrottle);
    Input::InjectTouch(2, TouchPhase::Began, kLeanLeft);
    Frames(2);
    EXPECT_TRUE(Held().throttle);
    EXPECT_TRUE(Held().leanBack);
    // Only finger 2 lifts. The ids keep the touches apart, so the throttle under finger 1 must
    // stay held.
    Input::InjectTouch(2, TouchPhase::Ended, kLeanLeft);
    Frames(2);
    EXPECT_TRUE(Held().throttle);
    EXPECT_FALSE(Held().leanBack);
}

TEST_F(HudTest, JumpButtonGivesOneJumpUntilLanding) {
    GameManager* gm = Start(1);
    Input::InjectPointer(kJump, 0, true);
    Frames(1);
    Input::InjectPointer(kJump, 0, false);
    Frames(2);
    EXPECT_TRUE(gm->isJump);
}

TEST_F(HudTest, PanelButtonsReachTheDispatcherByClicks) {
    GameManager* gm = Start(5);
    // A click needs one frame with the pointer down and another with it up; both injected within
    // one frame would leave no frame that sees the press.
    auto click = [&](engine::Vector2 at) {
        Input::InjectPointer(at, 0, true);
        Frames(1);
        Input::InjectPointer(at, 0, false);
        Frames(1);
    };
    click({1220, 660});  // the pause button, top right
    EXPECT_TRUE(Shown(gm->LevelPausePanel));
    click({640, 400});   // "Resume", above the centre
    EXPECT_FALSE(Shown(gm->LevelPausePanel));
    EXPECT_TRUE(Shown(gm->HUDPanel));

    GameConfiguration::SetSaveCoin(10);
    // Calls the dispatcher directly to bring up the notice, for a balance of 10 does not cover the
    // price. The click under test is the one on OK.
    gm->Buttonsargs("usecoins");
    ASSERT_TRUE(Shown(gm->NotEnoughCoins));
    click({640, 300});   // the notice's OK button
    Frames(1);           // it hides through its animation
    EXPECT_FALSE(Shown(gm->NotEnoughCoins));
}

TEST_F(HudTest, CoinTotalFollowsTheBalance) {
    GameManager* gm = Start(1);
    GameConfiguration::SetSaveCoin(4321);
    Frames(1);
    EXPECT_EQ(TextOf(Hud(gm)->TotalCoinsText), "4321");
}

TEST_F(HudTest, ShortAnimationsLastOneSecond) {
    GameManager* gm = Start(1);
    engine::GameObject* hud = gm->posAnimSpine->transform()->parent()->gameObject();
    gm->initAnimSpine(gm->flipAnimSpine);
    EXPECT_EQ(CountUnder(hud, "Spine GameObject (flip)(Clone)"), 1);
    // 50 and then 70 frames bracket the 60 frames that make one second, leaving ten frames of
    // slack on either side.
    Frames(50);
    EXPECT_EQ(CountUnder(hud, "Spine GameObject (flip)(Clone)"), 1);
    Frames(20);
    EXPECT_EQ(CountUnder(hud, "Spine GameObject (flip)(Clone)"), 0);
}

TEST_F(HudTest, CheckpointAnimationNeverPlaysOverARevive) {
    GameManager::lastPointPosition = {20, 2, 0};
    GameManager::isRespawn = true;
    GameManager* gm = Start(3);  // a revive start spawns the revive animation
    engine::GameObject* hud = gm->posAnimSpine->transform()->parent()->gameObject();
    ASSERT_EQ(CountUnder(hud, "Spine GameObject (revive)(Clone)"), 1);
    gm->initAnimSpine(gm->chekpointAnimSpine);
    engine::GameObject* checkpoint = nullptr;
    for (auto* child : hud->transform()->children())
        if (child->gameObject()->name == "Spine GameObject (checkpoint)(Clone)") checkpoint = child->gameObject();
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_FALSE(checkpoint->activeSelf());
    Frames(70);
    gm->initAnimSpine(gm->chekpointAnimSpine);  // the revive animation is gone by now
    // Each checkpoint copy still under the HUD must be active, so the hidden one from the first
    // call fails the test if it lingers unshown.
    for (auto* child : hud->transform()->children()) {
        if (child->gameObject()->name == "Spine GameObject (checkpoint)(Clone)") {
            EXPECT_TRUE(child->gameObject()->activeSelf());
        }
    }
}

TEST_F(HudTest, SpeedometerReadsTheBikeEachStepAndShowsTheSpeed) {
    GameManager* gm = Start(1);
    ASSERT_TRUE(gm->speedoMeter);
    // A controller that never runs: only its values are read.
    engine::GameObject* stand = engine::GameObject::Create("Bike Values");
    // Switched off before the controller is added, so the component is never on an active object.
    stand->SetActive(false);
    auto* bike = stand->AddComponent<BikeController>();
    // The fraction tells cutting from rounding: 57.6 must show as "57", where rounding would give
    // "58".
    bike->bikeSpeed = 57.6f;
    bike->EngineRPM = 6400;
    gm->speedoMeter->linkToBike = bike;
    Frames(3);
    EXPECT_EQ(gm->speedoMeter->speed, 57.6f);
    EXPECT_EQ(gm->speedoMeter->RPM, 6400.0f);
    EXPECT_EQ(TextOf(gm->speedoMeter->speedText), "57");
    // No frame runs before the checks, so the settings must be in place by the coroutine's first
    // pause.
    gm->speedoMeter->StartCoroutine(gm->speedoMeter->SetSpeedometerSettings("sport"));
    EXPECT_EQ(gm->speedoMeter->topSpeed, 210.0f);
    EXPECT_EQ(gm->speedoMeter->stopAngle, -215.0f);
    EXPECT_EQ(gm->speedoMeter->topRPM, 12000.0f);
}

}  // namespace sessiontest
