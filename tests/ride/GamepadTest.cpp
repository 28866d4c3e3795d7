// The gamepad drives the same handlers as the HUD buttons and the keyboard: triggers for
// throttle and brake, the left stick for lean, A jump, X nitro, Start pause, B back; on the
// panels it moves over and presses their buttons.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"
#include "ride/rider/BodyTrigger.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {

using engine::Input;

class GamepadTest : public SessionTest {
protected:
    // The injected value stays until another is injected, so a test that pushes an axis has to set
    // it back to 0 itself. The frames let the ride read the change before the caller checks it.
    void Axis(const char* name, float value, int frames = 2) {
        Input::InjectGamepadAxis(0, name, value);
        Frames(frames);
    }
    // Press and release fall in separate frames so that the ride sees both. A tap therefore costs
    // two frames, which counts in tests that measure motion.
    void Tap(const char* button) {
        Input::InjectGamepadButton(0, button, true);
        Frames(1);
        Input::InjectGamepadButton(0, button, false);
        Frames(1);
    }
};

TEST_F(GamepadTest, TriggersAndTheStickHoldTheControlsPastTheirThreshold) {
    struct Case {
        const char* axis;
        float value;
        // A pointer to member lets one loop read a different control for each row.
        bool HeldControls::*flag;
    };
    const Case cases[] = {
        {"righttrigger", 0.8f, &HeldControls::throttle},
        {"lefttrigger", 0.8f, &HeldControls::brake},
        {"leftx", -0.8f, &HeldControls::leanBack},   // left: the HUD's left lean (back)
        {"lefty", 0.8f, &HeldControls::leanBack},    // pulled back (+y down)
        {"leftx", 0.8f, &HeldControls::leanForward},
        {"lefty", -0.8f, &HeldControls::leanForward},  // pushed forward
    };
    GameManager* gm = Start(1);
    for (const Case& c : cases) {
        // Gives 0.4 the sign of the row's value, so -0.8 is first tried as -0.4. The threshold
        // must lie between the two sizes, in both directions.
        Axis(c.axis, 0.4f * (c.value > 0 ? 1 : -1));
        EXPECT_FALSE(Held().*c.flag) << c.axis << " inside the threshold";
        Axis(c.axis, c.value);
        EXPECT_TRUE(Held().*c.flag) << c.axis << " " << c.value;
        Frames(10);
        EXPECT_TRUE(Held().*c.flag) << c.axis << " held";
        // Letting go also brings the axis to rest for the next row, since two rows share leftx and
        // two share lefty.
        Axis(c.axis, 0);
        EXPECT_FALSE(Held().*c.flag) << c.axis << " let go";
    }
    EXPECT_TRUE(gm->isTimeRun) << "the throttle trigger started the clock";
}

TEST_F(GamepadTest, XHoldsTheNitroAndAJumpsOnceUntilLanding) {
    GameManager* gm = Start(1);
    Frames(30);  // the bike settles on the ground
    Input::InjectGamepadButton(0, "x", true);
    Frames(2);
    EXPECT_TRUE(Held().nitro);
    Input::InjectGamepadButton(0, "x", false);
    Frames(2);
    EXPECT_FALSE(Held().nitro);
    auto* body = gm->playerBike->GetComponent<engine::Rigidbody>();
    Tap("a");
    EXPECT_TRUE(gm->isJump);
    Frames(2);  // the push acts at the next physics step
    // The speed after the first push is the mark for the second tap. With no new push gravity has
    // slowed the bike four frames later, while another push would have raised the speed.
    const float up = body->velocity().y;
    EXPECT_GT(up, 0.5f) << "pushed up";
    Tap("a");
    Frames(2);
    EXPECT_LT(body->velocity().y, up) << "no second push before landing";
}

TEST_F(GamepadTest, StartPausesAndResumesAndBIsTheBackKey) {
    GameManager* gm = Start(1);
    Tap("start");
    Frames(10);
    EXPECT_TRUE(Shown(gm->LevelPausePanel));
    // Frames go on being run while the time scale is 0, which is how the second press can still be
    // read and end the pause.
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Tap("start");
    EXPECT_FALSE(Shown(gm->LevelPausePanel));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    Tap("b");
    Frames(10);
    EXPECT_TRUE(Shown(gm->LevelPausePanel));
    Tap("b");
    EXPECT_FALSE(Shown(gm->LevelPausePanel));

    // On the failed panel's revive offer, B goes back to the plain view, as the back key does.
    GameManager::lastPointPosition = {5, 0, 0};
    gm->HUDPanel->SetActive(false);
    gm->LevelFailedPanel->SetActive(true);
    Frames(1);
    auto* failed = gm->LevelFailedPanel->transform();
    // Child 1 of the failed panel is the revive offer and child 0 the plain view. The offer has to
    // be on screen first, or the checks after B would prove nothing.
    ASSERT_TRUE(Shown(failed->GetChild(1)->gameObject())) << "the revive offer";
    Tap("b");
    EXPECT_TRUE(Shown(failed->GetChild(0)->gameObject()));
    EXPECT_FALSE(Shown(failed->GetChild(1)->gameObject()));
    Tap("start");
    EXPECT_FALSE(Shown(gm->LevelPausePanel)) << "no pause over a result panel";
}

// The trigger and X stay injected as pressed through the whole test. Any change in what is held
// therefore comes from the pause and the resume, not from the pad.
TEST_F(GamepadTest, PausingLetsGoOfHeldControlsAndAHeldTriggerPressesAgainAfter) {
    GameManager* gm = Start(1);
    Axis("righttrigger", 1);
    Input::InjectGamepadButton(0, "x", true);
    Frames(2);
    ASSERT_TRUE(Held().throttle && Held().nitro);
    Tap("start");
    EXPECT_FALSE(Held().throttle);
    EXPECT_FALSE(Held().nitro) << "the HUD went, the pad let go";
    // A must neither jump nor close the panel here. If it closed it, the next Start would pause
    // again and the throttle check would fail.
    Tap("a");
    EXPECT_FALSE(gm->isJump) << "no ride controls on the pause panel";
    Tap("start");
    Frames(1);
    EXPECT_TRUE(Held().throttle) << "still held when the ride goes on";
    EXPECT_TRUE(Held().nitro);
}

TEST_F(GamepadTest, OnAPanelTheStickMovesTheFocusAndAPressesTheButton) {
    GameManager* gm = Start(1);
    Tap("start");
    Frames(10);
    auto* navigator = gm->LevelPausePanel->GetComponent<engine::FocusNavigator>();
    ASSERT_NE(navigator, nullptr);
    // Nothing needs to be focused beforehand: the first move down lands on Resume.
    Tap("dpdown");
    ASSERT_NE(navigator->focused(), nullptr);
    EXPECT_EQ(navigator->focused()->gameObject()->name, "Resume");
    Tap("a");
    EXPECT_FALSE(Shown(gm->LevelPausePanel));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // The press that closes the panel must not also reach the ride as a jump once the panel is
    // gone.
    EXPECT_FALSE(gm->isJump) << "the press was the panel's";
}

TEST_F(GamepadTest, AScriptedPadHoldsTheThrottle) {
    Start(1);
    // Script frames are compared with the engine's running frame count, which Start has already
    // moved on, so each event's frame is given relative to now.
    const auto at = [](int frame) { return static_cast<int>(engine::Time::frameCount()) + frame; };
    engine::Json events = engine::Json::array(
        {{{"frame", at(1)}, {"axis", "righttrigger"}, {"value", 1.0}},
         {{"frame", at(120)}, {"axis", "righttrigger"}, {"value", 0.0}}});
    auto script = engine::InputScript::FromJson(engine::Json{{"events", events}}, "pad ride");
    ASSERT_TRUE(script);
    harness->Drive(std::move(*script));
    // Frame 60 lies between the press at 1 and the release at 120, and the 80 frames after it pass
    // the release.
    Frames(60);
    EXPECT_TRUE(Held().throttle);
    Frames(80);
    EXPECT_FALSE(Held().throttle);
    // At 60 frames a second the trigger is held for 119 frames, just under 2 s. A clock above 2 s
    // shows that it runs on after the throttle is let go.
    EXPECT_GT(GameManager::currentTimer, 2.0f) << "the clock ran from the first press";
}

}  // namespace sessiontest
