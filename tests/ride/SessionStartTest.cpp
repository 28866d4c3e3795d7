/*
 * Checks how a ride begins and keeps its state: star targets, revive price, clock, music choice,
 * play counter and keyboard input. The rules are first tested as plain functions with no engine
 * running. The fixture cases then start real sessions and step them at 60 frames a second, so a
 * number of frames stands for a known time. Several cases rely on statics that live on across
 * reloads, such as the music index and the timer, and the fixture resets these around each test.
 */
#include <gtest/gtest.h>

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "ride/results/SessionRules.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {

TEST(SessionRulesTest, TwoStarTargetRoundsHalvesToEven) {
    struct Case { float t3; float t2; };
    // The rows fit a factor of 1.175. 20 gives 23.5 and becomes 24, while 60 gives 70.5 and
    // becomes 70, so a half goes to the even neighbour; rounding halves up would give 71.
    for (Case c : {Case{20, 24}, Case{40, 47}, Case{60, 70}, Case{0, 0}, Case{100, 118}})
        EXPECT_EQ(SessionRules::TwoStarTarget(c.t3), c.t2) << "t3 = " << c.t3;
}

TEST(SessionRulesTest, ClockShowsTruncatedMinutesAndRoundedSeconds) {
    struct Case { float seconds; const char* shown; };
    // Minutes are cut and seconds rounded separately, with no carry between them: 59.6 s has 0
    // whole minutes and 60 rounded seconds, so it shows "00 : 60". A half second rounds up here,
    // as 600.5 shows, and minutes grow past two digits at 6000 s.
    for (Case c : {Case{0, "00 : 00"}, Case{75.4f, "01 : 15"}, Case{59.6f, "00 : 60"}, Case{59.4f, "00 : 59"},
                   Case{600.5f, "10 : 01"}, Case{3599.0f, "59 : 59"}, Case{6000, "100 : 00"}})
        EXPECT_EQ(SessionRules::ClockText(c.seconds), c.shown) << c.seconds << " s";
}

TEST(SessionRulesTest, StarsCompareWholeSeconds) {
    // The time loses its fraction before it is compared, and the limit itself still counts: 40.9
    // becomes 40 and earns three stars, 41.0 misses them, and 47.99 becomes 47 and keeps two.
    EXPECT_EQ(SessionRules::StarsForTime(40.9f, 40, 47), 3);
    EXPECT_EQ(SessionRules::StarsForTime(41.0f, 40, 47), 2);
    EXPECT_EQ(SessionRules::StarsForTime(47.99f, 40, 47), 2);
    EXPECT_EQ(SessionRules::StarsForTime(48.0f, 40, 47), 1);
}

TEST(SessionRulesTest, MusicWrapsAtTheEndOfTheList) {
    EXPECT_EQ(SessionRules::NextMusicIndex(0, 2), 1);
    EXPECT_EQ(SessionRules::NextMusicIndex(1, 2), 0);
    EXPECT_EQ(SessionRules::NextMusicIndex(0, 1), 0);
    // An empty list must give 0, so the count cannot be used as a divisor unchecked.
    EXPECT_EQ(SessionRules::NextMusicIndex(0, 0), 0);
}

TEST_F(SessionTest, StartComputesTargetsRevivePriceAndCaption) {
    struct Case { int level; float t3; float t2; int revive; };
    // The prices fit 1500 plus 1000 for every three full levels: levels 1 and 2 cost 1500, levels
    // 3 and 5 cost 2500, and level 40 has 13 full threes, hence 14500.
    for (Case c : {Case{1, 20, 24, 1500}, Case{2, 40, 47, 1500}, Case{3, 60, 70, 2500}, Case{5, 40, 47, 2500},
                   Case{40, 60, 70, 14500}}) {
        GameManager* gm = Start(c.level);
        ASSERT_NE(gm, nullptr);
        // The target list counts from 0 while levels count from 1, so level 40 writes entry 39.
        gm->target_time_for_3_stars[c.level - 1] = c.t3;
        gm->Start();  // again, with the target under test
        EXPECT_EQ(gm->target_time_for_2_stars, c.t2) << "level " << c.level;
        EXPECT_EQ(gm->CoinsToRevive, c.revive) << "level " << c.level;
        EXPECT_EQ(TextOf(Hud(gm)->txtLevel), "Level " + std::to_string(c.level));
    }
}

TEST_F(SessionTest, FreshStartPlacesTheBikeAtTheSpawnAndFindsTheFinish) {
    GameManager* gm = Start(1);
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->playerBike);
    ASSERT_TRUE(gm->complete);
    EXPECT_EQ(gm->complete->tag, "Complete");
    // Only x and z are compared with the spawn point, since the bike is a body under gravity and
    // frames have already run.
    const engine::Vector3 spawn = gm->playerbikepos->transform()->position();
    const engine::Vector3 at = gm->playerBike->transform()->position();
    EXPECT_NEAR(at.x, spawn.x, 0.05f);
    EXPECT_NEAR(at.z, spawn.z, 0.05f);
    EXPECT_FALSE(gm->isTimeRun);
    EXPECT_EQ(TextOf(Hud(gm)->currentTimeText), "00 : 00");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(MainMenu::isLaunch);
}

TEST_F(SessionTest, ClockRunsFromTheFirstThrottleAndStopsAtTheEnd) {
    GameManager* gm = Start(2);
    // Half a second without input must leave the clock at 0.
    Frames(30);
    EXPECT_EQ(GameManager::currentTimer, 0.0f);
    gm->isThrottledefine(false);  // a release starts it too
    Frames(60);
    EXPECT_NEAR(GameManager::currentTimer, 1.0f, 0.02f);
    EXPECT_EQ(TextOf(Hud(gm)->currentTimeText), "00 : 01");
    // Completion is a flag the clock looks at in each frame; the time is copied before another
    // frame runs, so even one more tick would show.
    gm->isCompleted = true;
    const float stopped = GameManager::currentTimer;
    Frames(30);
    EXPECT_EQ(GameManager::currentTimer, stopped);
}

// What the music source really plays, by clip name ("-" when silent).
std::string PlayingMusic(GameManager* gm) {
    // A null session, a missing source and a silent source all read as "-", so callers need no
    // checks of their own.
    auto clip = gm && gm->gamePlayeAudio ? gm->gamePlayeAudio->playingClip() : nullptr;
    return clip ? clip->name() : "-";
}

TEST_F(SessionTest, MusicAdvancesOnFreshStartsButNotOnARevive) {
    GameManager* gm = Start(1);
    ASSERT_TRUE(gm->gamePlayeAudio);
    ASSERT_EQ(gm->allmainAudioSound.size(), 2u);
    // The index moves before the clip is chosen, so the first ride plays entry 1, whose clip name
    // ends in 2 because the names count from 1.
    EXPECT_EQ(GameManager::numberMainSound, 1);
    EXPECT_EQ(PlayingMusic(gm), "music_ride_2");
    gm->Buttonsargs("Retry");
    gm = harness->AfterReload();
    EXPECT_EQ(GameManager::numberMainSound, 0);  // two clips: wraps
    EXPECT_EQ(PlayingMusic(gm), "music_ride_1");
    gm->Buttonsargs("Retry");
    gm = harness->AfterReload();
    EXPECT_EQ(PlayingMusic(gm), "music_ride_2");
    // With a checkpoint set, this restart is a revive: the index stays at 1, where a fresh start
    // would have wrapped to 0 and changed the clip.
    GameManager::lastPointPosition = {20, 2, 0};
    gm->Buttonsargs("WatchVideo");
    gm = harness->AfterReload();
    EXPECT_EQ(GameManager::numberMainSound, 1);
    EXPECT_EQ(PlayingMusic(gm), "music_ride_2");
}

// Whatever stops the music keeps it stopped: the per-frame step only restarts it (after a
// clip ends) while the ride is on screen.
TEST_F(SessionTest, MusicStaysStoppedAfterPauseFinishAndFailure) {
    struct Case {
        const char* what;
        void (*stop)(GameManager*);
    };
    const Case cases[] = {
        {"pause", [](GameManager* gm) { gm->Buttonsargs("Pause"); }},
        {"finish", [](GameManager* gm) { gm->levelComplete(); }},
        {"revive offer", [](GameManager* gm) {
             // Builds the state of the revive offer by hand: the ride is over, the HUD is hidden
             // and the failure panel is showing.
             GameManager::lastPointPosition = {25, 1, 0};
             gm->isCompleted = true;
             gm->HUDPanel->SetActive(false);
             gm->LevelFailedPanel->SetActive(true);
         }},
        {"level passed by video", [](GameManager* gm) {
             gm->LevelFailedPanel->SetActive(true);
             gm->WatchAdsPassLevel();
         }},
    };
    for (const Case& c : cases) {
        GameManager* gm = Start(3);
        Frames(5);
        // The music must be heard before the stop, or the silence checked afterwards would prove
        // nothing.
        ASSERT_NE(PlayingMusic(gm), "-") << c.what;
        c.stop(gm);
        // Half a second gives the per-frame step many chances to restart the clip by mistake.
        Frames(30);
        EXPECT_EQ(PlayingMusic(gm), "-") << c.what;
        GameManager::ResetStatics();
        // The pause row leaves the time scale at 0, which the next row must not inherit.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(SessionTest, ResumePlaysTheMusicAgainAndTheSwitchSilencesIt) {
    GameManager* gm = Start(3);
    gm->Buttonsargs("Pause");
    Frames(10);
    gm->Buttonsargs("Resume");
    Frames(2);
    // Resuming keeps the clip chosen at the start of the ride; the index does not move on.
    EXPECT_EQ(PlayingMusic(gm), "music_ride_2");
    // True means music on. The switch is read while the ride runs, so one frame is enough to
    // silence the source or bring it back.
    GameConfiguration::musiconoff = false;
    Frames(1);
    EXPECT_EQ(PlayingMusic(gm), "-");
    GameConfiguration::musiconoff = true;
    Frames(1);
    EXPECT_EQ(PlayingMusic(gm), "music_ride_2");
}

TEST_F(SessionTest, PlayStartCounterStopsAfterTenSessions) {
    // Set before the ride because each session start counts: 8 becomes 9, the first retry makes it
    // 10, and two more retries must leave it there.
    engine::Preferences::SetInt(PrefKeys::SessionPlay, 8);
    Start(1);
    for (int i = 0; i < 3; ++i) {
        GameManager::instance->Buttonsargs("Retry");
        harness->AfterReload();
    }
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::SessionPlay, 0), 10);
}

}  // namespace sessiontest

namespace sessiontest {

TEST_F(SessionTest, ScriptedKeysDriveTheRideThroughTheKeyboard) {
    GameManager* gm = Start(1);
    // Times count from the engine's start; the ride started two frames in.
    auto script = engine::InputScript::FromJson(engine::Json::parse(R"({"events": [
        {"time": 0.5, "key": "space", "down": true},
        {"time": 1.5, "key": "space", "down": false}]})"), "test script");
    ASSERT_TRUE(script);
    harness->Drive(std::move(*script));
    // With the two frames of the start this makes 22, about 0.37 s, still ahead of the key press
    // at 0.5 s.
    Frames(20);
    EXPECT_FALSE(gm->isTimeRun);
    Frames(20);  // 0.67 s
    EXPECT_TRUE(Held().throttle);
    EXPECT_TRUE(gm->isTimeRun);
    Frames(60);  // 1.67 s
    EXPECT_FALSE(Held().throttle);
    // The clock counts from the press and runs on after the release at 1.5 s; stopping at the
    // release would give 1.0, outside the tolerance.
    EXPECT_NEAR(GameManager::currentTimer, 1.67f - 0.5f, 0.05f);
}

}  // namespace sessiontest
