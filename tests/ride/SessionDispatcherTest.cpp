/*
 * Sends the names behind the ride's buttons to a running session and checks what each one changes:
 * the static run state, the panels, the time scale and the scene that follows. A case starts a
 * ride through the fixture, sets statics to values a fresh run would not have, then sends a name.
 * A scene load applies at the end of a frame and its session starts in the next, so two frames
 * must run before the new scene or session is read. After a reload, the earlier session pointer
 * must not be used.
 */
#include <gtest/gtest.h>

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "ride/session/EventManager.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {

// An empty subclass gives these cases a suite name of their own while they share the fixture's
// setup and teardown.
class SessionDispatcherTest : public SessionTest {};

TEST_F(SessionDispatcherTest, RetryClearsTheRunAndReloadsTheGameScene) {
    GameManager* gm = Start(4);
    const std::uint64_t firstSession = gm->GetInstanceID();  // the address may be reused by the next
    GameManager::currentTimer = 12.5f;
    GameManager::star = 1;
    GameManager::isRewardPanelShown = true;
    GameManager::lastPointPosition = {10, 2, 0};
    engine::LogCapture log;
    gm->Buttonsargs("Retry");
    // Read before any frame runs, so these values come from the button's own handling and not from
    // the start of the next session.
    EXPECT_EQ(GameManager::currentTimer, 0.0f);
    EXPECT_EQ(GameManager::star, 3);
    EXPECT_FALSE(GameManager::isRewardPanelShown);
    EXPECT_FALSE(GameManager::isRespawn);
    EXPECT_EQ(GameManager::lastPointPosition, engine::Vector3(0, 0, 0));
    EXPECT_TRUE(log.Contains("Firebase NULL"));  // "Replay" is dropped while analytics is absent
    GameManager* next = harness->AfterReload();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetInstanceID(), firstSession);
    EXPECT_EQ(harness->activeScene(), "GameManager");
    EXPECT_EQ(MainMenu::CurrentLevel, 4);
}

TEST_F(SessionDispatcherTest, InterstitialRowsNavigateWithoutWaitingForTheAd) {
    struct Case { const char* row; const char* scene; int level; };
    for (Case c : {Case{"RetryInter", "GameManager", 3}, Case{"HomeInter", "MainMenu", 3},
                   Case{"NextInter", "GameManager", 4}}) {
        // Owning bike 0 lets the NextInter row go on to level 4; with an unowned bike and no
        // unlock panel open, going on ends in the menu.
        engine::Preferences::SetInt(PrefKeys::Bike(0), 1);
        GameManager* gm = Start(3);
        engine::LogCapture log;
        gm->Buttonsargs(c.row);
        // No ads manager: the request is refused with an error, and the navigation goes on.
        EXPECT_TRUE(log.Contains("[AdsManager]")) << c.row;
        harness->AfterReload();
        EXPECT_EQ(harness->activeScene(), c.scene) << c.row;
        // HomeInter ends in the menu, so the level in its row is not compared.
        if (std::string(c.scene) == "GameManager") {
            EXPECT_EQ(MainMenu::CurrentLevel, c.level) << c.row;
        }
        // Ends each pass in a running ride of level 3, so a row does not begin from the menu or
        // from the level NextInter moved to.
        harness->StartRide(3, 0);
    }
}

TEST_F(SessionDispatcherTest, HomeResetsTimeAndLoadsTheMenu) {
    GameManager* gm = Start(6);
    gm->Buttonsargs("Pause");
    // Ten frames are 0.167 s, past the 0.1 s delay of the pause, so Home is pressed while time
    // really stands still.
    Frames(10);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    GameManager::currentTimer = 40;
    GameManager::lastPointPosition = {5, 1, 0};
    gm->Buttonsargs("Home");
    // No frame has run since Home, so the time scale and the statics must be restored by the
    // button itself, ahead of the scene load.
    EXPECT_EQ(gm->panelIndex, 1);
    EXPECT_EQ(gm->isPause, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(GameManager::currentTimer, 0.0f);
    EXPECT_EQ(GameManager::lastPointPosition, engine::Vector3(0, 0, 0));
    Frames(2);
    EXPECT_EQ(harness->activeScene(), "MainMenu");
}

TEST_F(SessionDispatcherTest, PauseHaltsAfterATenthOfASecondAndResumeRestarts) {
    GameManager* gm = Start(2);
    // All four controls are held first, so the check below shows that pausing lets go of each of
    // them.
    Held().throttle = Held().brake = Held().leanBack = Held().leanForward = true;
    gm->Buttonsargs("Pause");
    EXPECT_FALSE(Shown(gm->HUDPanel));
    EXPECT_TRUE(Shown(gm->LevelPausePanel));
    EXPECT_FALSE(Held().throttle || Held().brake || Held().leanBack || Held().leanForward);
    Frames(5);  // 0.083 s of game time: still running
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(gm->isPause, 0);
    // Seven frames in all make 0.117 s, clearly past the tenth of a second; stopping at six would
    // land on the limit itself and hang on rounding.
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(gm->isPause, 1);
    gm->Buttonsargs("Resume");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(gm->HUDPanel));
    EXPECT_FALSE(Shown(gm->LevelPausePanel));
}

TEST_F(SessionDispatcherTest, BackKeyPausesAndResumes) {
    GameManager* gm = Start(2);
    engine::Input::InjectKey("escape", true);
    // The key needs a frame between press and release, or the session would have no frame in which
    // to see it down.
    Frames(1);
    engine::Input::InjectKey("escape", false);
    Frames(10);
    EXPECT_TRUE(Shown(gm->LevelPausePanel));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // This press comes while the time scale is 0, so the back key has to be read in frames where
    // game time does not advance.
    engine::Input::InjectKey("escape", true);
    Frames(1);
    engine::Input::InjectKey("escape", false);
    Frames(1);
    EXPECT_FALSE(Shown(gm->LevelPausePanel));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SessionDispatcherTest, NextGoesOnOrBackToTheMenu) {
    struct Case { int level; int bike; bool owned; bool unlockPanelOpen; const char* scene; };
    // Level 5 with an owned bike goes on, and level 40, the last one the fixture writes, goes to
    // the menu. Bike 3 is not owned, so level 7 also ends in the menu, unless the unlock panel is
    // open.
    for (Case c : {Case{5, 0, true, false, "GameManager"}, Case{40, 0, true, false, "MainMenu"},
                   Case{7, 3, false, false, "MainMenu"}, Case{7, 3, false, true, "GameManager"}}) {
        engine::Preferences::SetInt(PrefKeys::Bike(c.bike), c.owned ? 1 : 0);
        GameManager* gm = Start(c.level, c.bike);
        ASSERT_NE(gm, nullptr);
        // A bare object takes the place of the scene's panel, so the row alone decides whether the
        // offer counts as open.
        engine::GameObject* offer = engine::GameObject::Create("Unlock Bike Offer");
        gm->UnLockBikePanel = offer;
        offer->SetActive(c.unlockPanelOpen);
        GameManager::currentTimer = 20;
        GameManager::isRespawn = true;
        gm->Buttonsargs("Next");
        // The level moves on even when the menu follows: level 40 leaves 41 here.
        EXPECT_EQ(MainMenu::CurrentLevel, c.level + 1);
        EXPECT_EQ(GameManager::currentTimer, 0.0f);
        EXPECT_FALSE(GameManager::isRespawn);
        harness->AfterReload();
        EXPECT_EQ(harness->activeScene(), c.scene) << "level " << c.level << " bike " << c.bike;
    }
}

TEST_F(SessionDispatcherTest, ReviveKeepsTheClockAndPutsTheBikeAtTheCheckpoint) {
    GameManager* gm = Start(8);
    // Copied before the reload, because the session and its spawn object are replaced by it.
    const engine::Vector3 spawn = gm->playerbikepos->transform()->position();
    GameManager::currentTimer = 33.3f;
    GameManager::lastPointPosition = {20, 3, 7};
    gm->Buttonsargs("WatchVideo");
    EXPECT_TRUE(GameManager::isRespawn);
    gm = harness->AfterReload();
    ASSERT_NE(gm, nullptr);
    // The new session uses up the respawn flag as it starts, so a later restart is not taken for a
    // revive.
    EXPECT_FALSE(GameManager::isRespawn);
    EXPECT_NEAR(GameManager::currentTimer, 33.3f, 1e-4f);
    EXPECT_EQ(TextOf(Hud(gm)->currentTimeText), "00 : 33");
    // The bike takes x = 20 and y = 3 from the checkpoint, but its z comes from the spawn point
    // and not from the checkpoint's 7.
    const engine::Vector3 at = gm->playerBike->transform()->position();
    EXPECT_NEAR(at.x, 20, 0.05f);
    EXPECT_NEAR(at.z, spawn.z, 0.05f);
    EXPECT_NEAR(at.y, 3, 0.1f);  // a frame of gravity at most
}

TEST_F(SessionDispatcherTest, RewardWithoutAnAdsManagerGivesNoRevive) {
    GameManager* gm = Start(8);
    GameManager::lastPointPosition = {20, 3, 0};
    engine::LogCapture log;
    gm->Buttonsargs("reward");
    EXPECT_FALSE(GameManager::isRespawn);
    // Two frames are what a requested reload needs to show, so finding the same session afterwards
    // means none was asked for.
    Frames(2);
    EXPECT_EQ(GameManager::instance.get(), gm);  // no reload
    EXPECT_TRUE(log.Contains("AdsManager object could not be found"));
}

TEST_F(SessionDispatcherTest, CoinReviveNeedsTheFullPrice) {
    struct Case { int coins; bool revived; int left; };
    // The price at level 5 is 2500: exactly 2500 coins leave 0, 2499 are refused and stay
    // untouched, and 9000 leave 6500.
    for (Case c : {Case{2500, true, 0}, Case{2499, false, 2499}, Case{9000, true, 6500}}) {
        GameManager* gm = Start(5);  // 2500 coins
        GameConfiguration::SetSaveCoin(c.coins);
        gm->Buttonsargs("usecoins");
        EXPECT_EQ(GameConfiguration::SaveCoin(), c.left) << c.coins;
        EXPECT_EQ(GameManager::isRespawn, c.revived) << c.coins;
        EXPECT_EQ(Shown(gm->NotEnoughCoins), !c.revived) << c.coins;
        // Cleared before the next frames run, so a session started by them begins as a fresh ride
        // and the flag does not leak into the next row.
        GameManager::isRespawn = false;
        harness->AfterReload();
    }
}

TEST_F(SessionDispatcherTest, UnknownNamesDoNothingAndCreditsGoHome) {
    GameManager* gm = Start(2);
    gm->Buttonsargs("retry");  // names are matched exactly
    gm->Buttonsargs("");
    Frames(2);
    EXPECT_EQ(GameManager::instance.get(), gm);
    // The same object also carries an EventManager with names of its own; "shop" must leave the
    // session in place, while "credits" loads the menu.
    gm->GetComponent<EventManager>()->event("shop");
    Frames(2);
    EXPECT_EQ(GameManager::instance.get(), gm);
    gm->GetComponent<EventManager>()->event("credits");
    Frames(2);
    EXPECT_EQ(harness->activeScene(), "MainMenu");
}

}  // namespace sessiontest
