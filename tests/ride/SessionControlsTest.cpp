// The ride's controls around the panels: a quick resume cancels the pause's halt, and once
// the ride has ended throttle neither reopens it nor moves the clock.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "tests/ride/SessionFixture.h"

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
};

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

}  // namespace sessiontest
