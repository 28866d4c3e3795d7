// The ride's controls around the panels: a key held through a pause holds its control after
// it, a press that belongs to a panel does not drive, a quick resume cancels the pause's
// halt, and once the ride has ended throttle neither reopens it nor moves the clock.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ride/controls/controlHub.h"
#include "tests/ride/SessionFixture.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"

namespace sessiontest {

using engine::Input;

class SessionControlsTest : public SessionTest {
protected:
    void Key(const char* name, bool down, int frames = 1) {
        Input::InjectKey(name, down);
        Frames(frames);
    }
    void Tap(const char* name) {
        Key(name, true);
        Key(name, false);
    }
    static controlHub* Record() { return controlHub::Find(); }
};

TEST_F(SessionControlsTest, AKeyHeldThroughAPauseHoldsItsControlAfterIt) {
    struct Case {
        const char* key;
        bool HeldControls::*flag;
    };
    for (Case c : {Case{"space", &HeldControls::throttle}, Case{"left shift", &HeldControls::nitro},
                   Case{"s", &HeldControls::brake}, Case{"d", &HeldControls::leanBack},
                   Case{"a", &HeldControls::leanForward}}) {
        GameManager* gm = Start(1);
        Key(c.key, true, 5);
        ASSERT_TRUE(Held().*c.flag) << c.key;
        Tap("escape");
        Frames(10);
        ASSERT_EQ(engine::Time::timeScale(), 0.0f) << c.key;
        Tap("escape");
        Frames(2);
        ASSERT_FALSE(Shown(gm->LevelPausePanel)) << c.key;
        EXPECT_TRUE(Held().*c.flag) << c.key << " held through the pause";
        Key(c.key, false);
        EXPECT_FALSE(Held().*c.flag) << c.key;
    }
}

TEST_F(SessionControlsTest, APanelsPressIsNotTheRides) {
    GameManager* gm = Start(1);
    Tap("escape");
    Frames(10);
    // Space presses the pause panel's focused button (Resume) and stays down.
    Tap("down");
    Key("space", true, 3);
    ASSERT_FALSE(Shown(gm->LevelPausePanel));
    EXPECT_FALSE(Held().throttle) << "the press was the panel's";
    EXPECT_FALSE(gm->isTimeRun);
    Key("space", false);
    Key("space", true);
    EXPECT_TRUE(Held().throttle) << "a new press is the ride's";
}

TEST_F(SessionControlsTest, ResumingBeforeThePauseHaltsLeavesTheGameRunning) {
    // Frames between the pause and the resume (0.1 s is 6 frames), and whether the back key
    // or the panel's buttons do it.
    struct Case {
        int frames;
        bool backKey;
    };
    for (Case c : {Case{0, false}, Case{1, false}, Case{5, false}, Case{2, true}, Case{4, true}}) {
        GameManager* gm = Start(1);
        if (c.backKey) {
            Tap("escape");
            Frames(c.frames);
            Tap("escape");
        } else {
            gm->Buttonsargs("Pause");
            Frames(c.frames);
            gm->Buttonsargs("Resume");
        }
        Frames(20);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << c.frames << (c.backKey ? " back key" : " buttons");
        EXPECT_EQ(gm->isPause, 0) << c.frames;
        EXPECT_TRUE(Shown(gm->HUDPanel)) << c.frames;
        EXPECT_FALSE(Shown(gm->LevelPausePanel)) << c.frames;
        // The next pause still halts.
        gm->Buttonsargs("Pause");
        Frames(10);
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << c.frames;
        EXPECT_EQ(gm->isPause, 1) << c.frames;
    }
}

TEST_F(SessionControlsTest, ThrottleAfterTheEndNeitherReopensTheRideNorMovesTheClock) {
    // The ride ends as the rider's trigger ends it (the HUD goes, the clock stops); then the
    // throttle comes from the keyboard, or from a HUD button's handler.
    struct Case {
        const char* name;
        bool keyboard;
    };
    for (Case c : {Case{"the throttle key", true}, Case{"the throttle handler", false}}) {
        GameManager* gm = Start(1);
        Key("space", true, 30);
        Key("space", false);
        gm->isCompleted = true;
        gm->HUDPanel->SetActive(false);
        const float ended = GameManager::currentTimer;
        ASSERT_GT(ended, 0.4f) << c.name;
        if (c.keyboard) {
            Key("space", true, 60);
            Key("space", false, 30);
        } else {
            gm->isThrottledefine(true);
            Frames(60);
            gm->isThrottledefine(false);
            Frames(30);
        }
        EXPECT_TRUE(gm->isCompleted) << c.name;
        EXPECT_EQ(GameManager::currentTimer, ended) << c.name;
    }
}

TEST_F(SessionControlsTest, AReviveCarriesTheClockOfTheCrash) {
    GameManager* gm = Start(1);
    Key("space", true, 60);
    Key("space", false);
    gm->isCompleted = true;  // the crash
    gm->HUDPanel->SetActive(false);
    const float crashed = GameManager::currentTimer;
    Tap("space");
    Frames(120);  // the failed panel's offer
    GameManager::lastPointPosition = {20, 2, 0};
    gm->Buttonsargs("WatchVideo");
    harness->AfterReload();
    EXPECT_EQ(GameManager::currentTimer, crashed);
}

TEST_F(SessionControlsTest, ReleasedThrottleBrakesWithABoundedAxis) {
    Start(1);
    Key("space", true, 20);
    Key("space", false);
    // Released from about 0.627: 0.327, 0.027, then braking.
    EXPECT_NEAR(Record()->Vertical, 0.327f, 1e-3f);
    Frames(2);
    EXPECT_LT(Record()->Vertical, 0.0f);
    Frames(120);
    EXPECT_TRUE(std::isfinite(Record()->Vertical));
    EXPECT_FLOAT_EQ(Record()->Vertical, -1.0f);
    EXPECT_FALSE(Held().throttle);
}

// On a real course and bike, as a player holds Space through Escape and Escape again.
TEST(SessionControlsRideTest, HeldThrottleDrivesOnAfterAPause) {
    testsupport::TempFolder data;
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    GameManager* gm = h.StartRide(1, 0);
    ASSERT_TRUE(gm && gm->playerBike);
    auto tap = [&h](const char* key) {
        Input::InjectKey(key, true);
        h.Frames(1);
        Input::InjectKey(key, false);
        h.Frames(1);
    };
    Input::InjectKey("space", true);
    h.Frames(60);
    tap("escape");
    h.Frames(20);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    tap("escape");
    const float x = gm->playerBike->transform()->position().x;
    h.Frames(60);
    EXPECT_GT(gm->playerBike->transform()->position().x, x + 3.0f) << "a second of throttle";
    GameManager::ResetStatics();
}

}  // namespace sessiontest
