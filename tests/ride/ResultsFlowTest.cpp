/*
 * Drives a finished ride through its results: stars from the clock, the coin count-up, the
 * payment, and then the panel's buttons and offers. Finish() sets the ride's figures and calls
 * levelComplete(), which records stars and progress at once, while the coins reach the saved
 * balance only when the count-up ends. Tests on balances, doubling or buttons therefore run
 * CountToTheEnd() first. Preferences and the GameManager statics outlive a single ride, so tests
 * that play several rides reload between them and reset what the next case depends on.
 */
#include <gtest/gtest.h>

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "ride/results/CompletePanelController.h"
#include "ride/results/FailPanelControler.h"
#include "ride/results/starFxController.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {

using engine::Preferences;

class ResultsTest : public SessionTest {
protected:
    // A finished ride on `level` with a clock and flips; the 3-star target is 40 s.
    GameManager* Finish(int level, float clock, int front, int back) {
        // The figures go in after Start() has made the session and before levelComplete() reads
        // them. The three-star targets are an array indexed from zero, hence level - 1, while the
        // two-star target is a single value.
        GameManager* gm = Start(level);
        gm->target_time_for_3_stars[level - 1] = 40;
        gm->target_time_for_2_stars = 47;
        GameManager::currentTimer = clock;
        gm->front_flips = front;
        gm->back_flips = back;
        gm->isCompleted = true;
        gm->levelComplete();
        return gm;
    }
    // Runs the count-up to its end (about 6.5 s of game time).
    void CountToTheEnd(GameManager* gm) { ASSERT_TRUE(harness->RunUntil([gm] { return gm->resultsDone(); }, 10)); }
    // The complete panel's view, whose labels the results count up.
    static CompletePanelController* View(GameManager* gm) {
        return gm->LevelCompletepanel->GetComponent<CompletePanelController>();
    }
    // This object is active only while coins are counting, so the tests use it to detect the start
    // of the first coin stage and the end of the last.
    engine::GameObject* CountEffect(GameManager* gm) {
        return gm->LevelCompletepanel->transform()->GetChild(0)->GetChild(1)->gameObject();
    }
};

TEST_F(ResultsTest, CompletionPaysLevelFlipAndStarCoinsAndRecordsProgress) {
    // A known starting balance, so the payment shows up as an exact difference.
    GameConfiguration::SetSaveCoin(1000);
    GameManager* gm = Finish(10, 30.5f, 2, 1);
    EXPECT_TRUE(Shown(gm->LevelCompletepanel));
    EXPECT_FALSE(Shown(gm->HUDPanel));
    // Stars, the stored rating and the highest level are checked before any frame runs: they must
    // not wait for the count-up, which a player may leave early.
    EXPECT_EQ(GameManager::star, 3);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Star(10), 0), 3);
    EXPECT_EQ(GameConfiguration::levelHightest(), 10);
    CountToTheEnd(gm);
    // Level 10 pays 2000, three flips at 25 pay 75 and three stars at 150 pay 450, which makes
    // 2525.
    EXPECT_EQ(gm->resultsTotalCoins(), 2525);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 1000 + 2525);
    EXPECT_EQ(TextOf(View(gm)->totalText), "2525");
    EXPECT_EQ(TextOf(View(gm)->completeCoinsText), "2000");
    // Front and back flips share one row: 2 + 1 gives 3 flips and 75 coins.
    EXPECT_EQ(TextOf(View(gm)->frontFlipCoinsText), "75");
    EXPECT_EQ(TextOf(View(gm)->totalTimeCoinsText), "450");
    EXPECT_EQ(TextOf(View(gm)->completeNumberText), "10");
    EXPECT_EQ(TextOf(View(gm)->frontFlipText), "3");
    EXPECT_EQ(TextOf(View(gm)->totalTimeText), "00 : 31s");
    EXPECT_FALSE(Shown(CountEffect(gm)));
    EXPECT_TRUE(Shown(gm->btnComplete));
    EXPECT_TRUE(Shown(View(gm)->totalText->transform()->parent()->GetChild(0)->gameObject()));
}

TEST_F(ResultsTest, CoinsCountUpStageByStage) {
    GameManager* gm = Finish(10, 30, 2, 0);
    // Stars take 2 s and the summary 1.2 s before the level coins count.
    ASSERT_TRUE(harness->RunUntil([&] { return Shown(CountEffect(gm)); }, 4));
    // The level stage spreads 2000 coins over about 60 frames, or 33 a frame, so on the first
    // frame of counting the total may be at most 34.
    EXPECT_LE(std::stoi(TextOf(View(gm)->totalText)), 2000 / 60 + 1);  // one frame of the count
    harness->Frames(30);  // half of the level stage
    const int half = std::stoi(TextOf(View(gm)->completeCoinsText));
    // About 1000 is expected after 30 frames; the wide bounds allow for the frame on which the
    // stage began.
    EXPECT_GT(half, 500);
    EXPECT_LT(half, 1500);
    // In the first stage the total has nothing but level coins in it, so both labels must agree.
    EXPECT_EQ(TextOf(View(gm)->totalText), TextOf(View(gm)->completeCoinsText));
    EXPECT_EQ(GameConfiguration::SaveCoin(), 100);  // paid only at the end
    harness->Frames(60);  // into the flip stage: the total runs on from the level coins
    const int flips = std::stoi(TextOf(View(gm)->frontFlipCoinsText));
    EXPECT_GT(flips, 0);
    // By now 90 frames have passed, halfway into the second stage. The level coins must stand at
    // their full 2000, with only the flip coins still moving.
    EXPECT_EQ(std::stoi(TextOf(View(gm)->totalText)), 2000 + flips);
    CountToTheEnd(gm);
    // Two flips give 50 and three stars 450, on top of the 2000 for the level and the opening
    // balance of 100.
    EXPECT_EQ(GameConfiguration::SaveCoin(), 100 + 2000 + 50 + 450);
}

TEST_F(ResultsTest, StarsByWholeSecondsWithTheHint) {
    struct Case { float clock; int stars; const char* hint; };
    // Fractions are dropped before comparing: 40.9 counts as 40 and meets the 40 s target, 41.0
    // misses it, 47.5 counts as 47 and still earns two stars, and 48.0 leaves one. The hint names
    // the target of the next star up, so three stars have none.
    for (Case c : {Case{40.9f, 3, ""}, Case{41.0f, 2, "Time for 3 Stars: 00 : 40"},
                   Case{47.5f, 2, "Time for 3 Stars: 00 : 40"}, Case{48.0f, 1, "Time for 2 Stars: 00 : 47"}}) {
        // The stored rating never falls, so without this the 3 from the first case would hide the
        // lower ratings of the later ones.
        Preferences::DeleteAll();
        GameManager* gm = Finish(4, c.clock, 0, 0);
        EXPECT_EQ(GameManager::star, c.stars) << c.clock;
        EXPECT_EQ(TextOf(View(gm)->starTextNeededText), c.hint) << c.clock;
        EXPECT_EQ(Preferences::GetInt(PrefKeys::Star(4), 0), c.stars);
        harness->AfterReload();
    }
}

TEST_F(ResultsTest, StoredStarsOnlyRise) {
    Preferences::SetInt(PrefKeys::Star(6), 3);
    // 45 s lies between the two targets and earns two stars: the ride reports its own 2 while the
    // store keeps the better 3.
    Finish(6, 45, 0, 0);
    EXPECT_EQ(GameManager::star, 2);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Star(6), 0), 3);
}

TEST_F(ResultsTest, ReplayingAnEarlierLevelKeepsTheHighestLevel) {
    GameConfiguration::SetLevelHightest(7);
    // Level 3 is below the stored 7 and must not lower it; level 8 further down is above it and
    // raises it.
    Finish(3, 20, 0, 0);
    EXPECT_EQ(GameConfiguration::levelHightest(), 7);
    harness->AfterReload();
    Finish(8, 20, 0, 0);
    EXPECT_EQ(GameConfiguration::levelHightest(), 8);
}

TEST_F(ResultsTest, StarEffectsShowTheRatingOneByOne) {
    GameManager* gm = Finish(2, 10, 0, 0);
    auto* fx = gm->LevelCompletepanel->GetComponentInChildren<starFxController>(true);
    ASSERT_NE(fx, nullptr);
    // The effect gets its rating from the finished ride, where 10 s is well inside the three-star
    // target.
    EXPECT_EQ(fx->ea, 3);
    ASSERT_TRUE(fx->starSound) << "the scene gives the stars their sound";
    EXPECT_EQ(fx->starSound->gameObject()->name, "Star Sound");
    // Counts the star objects switched on, skipping empty slots.
    auto shown = [fx] {
        int n = 0;
        for (auto& s : fx->starFX) n += s && s->activeSelf() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    // Waiting for exactly one star is what proves the order: if all three came on in the same
    // frame, the count would jump from 0 to 3 and this wait would run out.
    ASSERT_TRUE(harness->RunUntil([&] { return shown() == 1; }, 1.5));
    ASSERT_TRUE(harness->RunUntil([&] { return shown() == 3; }, 1.5));
    EXPECT_TRUE(harness->RunUntil([&] { return fx->isEnd; }, 1.5));
}

TEST_F(ResultsTest, WalkingTheButtonsByKeyLeavesTheStarsShown) {
    GameManager* gm = Finish(2, 10, 0, 0);
    auto* fx = gm->LevelCompletepanel->GetComponentInChildren<starFxController>(true);
    CountToTheEnd(gm);
    harness->Frames(4 * 60);  // every button is up
    // Each key is held for one frame and released for one, so that every entry is a new press. The
    // stars are checked after each move, because a change of selection must not restart or hide
    // them.
    for (const char* key : {"down", "right", "up", "left", "down", "down"}) {
        engine::Input::InjectKey(key, true);
        harness->Frames(1);
        engine::Input::InjectKey(key, false);
        harness->Frames(1);
        for (auto& star : fx->starFX) EXPECT_TRUE(Shown(star)) << key;
    }
    EXPECT_TRUE(fx->isEnd);
}

TEST_F(ResultsTest, ASecondFinishAndAFinishAfterAFailureAreRefused) {
    GameManager* gm = Finish(5, 20, 0, 0);
    CountToTheEnd(gm);
    const int paid = GameConfiguration::SaveCoin();
    gm->levelComplete();
    // 600 frames are longer than a whole count-up, so a second payment would have shown by then.
    harness->Frames(600);
    EXPECT_EQ(GameConfiguration::SaveCoin(), paid);

    harness->AfterReload();
    gm = Start(5);
    // With the failed panel up the ride is already lost, and levelComplete() must not open the
    // complete panel over it.
    gm->LevelFailedPanel->SetActive(true);
    gm->levelComplete();
    EXPECT_FALSE(Shown(gm->LevelCompletepanel));
}

TEST_F(ResultsTest, PassedByVideoGetsOneStarAndTheFullStages) {
    GameManager* gm = Start(10);
    gm->front_flips = 1;
    GameManager::currentTimer = 5;  // fast, but a skipped level has one star
    gm->LevelFailedPanel->SetActive(true);
    gm->WatchAdsPassLevel();
    EXPECT_FALSE(Shown(gm->LevelFailedPanel));
    EXPECT_EQ(GameManager::star, 1);
    EXPECT_EQ(TextOf(View(gm)->starTextNeededText), "");
    CountToTheEnd(gm);
    // One flip pays 25 and the single star 150. Had the 5 s clock decided, the three stars would
    // have paid 450.
    EXPECT_EQ(gm->resultsTotalCoins(), 2000 + 25 + 150);
    EXPECT_EQ(GameConfiguration::levelHightest(), 10);
}

TEST_F(ResultsTest, SkipAndDoubleWithoutAnAdsManagerGiveNothing) {
    GameManager* gm = Finish(10, 30, 2, 1);
    CountToTheEnd(gm);
    const int balance = GameConfiguration::SaveCoin();
    gm->X2CoinClick();
    // Both calls need a video, and this test creates no ads manager to show one. The frames that
    // follow give a late payment the chance to appear.
    gm->PassLevel();
    harness->Frames(5);
    EXPECT_EQ(GameConfiguration::SaveCoin(), balance);
    EXPECT_FALSE(Shown(gm->x2Panel));
}

TEST_F(ResultsTest, DoubledRewardShowsTwiceTheTotalAndPaysTheSecondHalf) {
    GameManager* gm = Finish(10, 30, 2, 1);
    CountToTheEnd(gm);
    const int balance = GameConfiguration::SaveCoin();
    gm->OnAdsCompleteX2Coin();  // what a completed double-coins video runs
    EXPECT_TRUE(Shown(gm->x2Panel));
    // The label shows 2 x 2525, but the balance grows by 2525 only, since the first half was paid
    // when the count-up ended. The amount in the double panel is likewise the added half.
    EXPECT_EQ(TextOf(View(gm)->totalText), "5050");
    auto* amount = gm->x2Panel->transform()->GetChild(0)->GetChild(2)->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(TextOf(amount), "2525");
    EXPECT_EQ(GameConfiguration::SaveCoin(), balance + 2525);
}

TEST_F(ResultsTest, TheRewardIsDoubledOncePerResult) {
    GameManager* gm = Finish(10, 30, 2, 1);
    auto* panel = gm->LevelCompletepanel->GetComponent<CompletePanelController>();
    CountToTheEnd(gm);
    // The double button comes up some time after the count-up, so it has to be waited for before
    // its disappearance means anything.
    harness->Frames(4 * 60);
    ASSERT_TRUE(Shown(panel->x2Btn));
    const int balance = GameConfiguration::SaveCoin();
    gm->OnAdsCompleteX2Coin();
    EXPECT_FALSE(Shown(panel->x2Btn));  // nothing left to double
    // A second success (a repeated ad report, a press that was under way) pays nothing.
    gm->OnAdsCompleteX2Coin();
    EXPECT_EQ(TextOf(View(gm)->totalText), "5050");
    EXPECT_EQ(GameConfiguration::SaveCoin(), balance + 2525);
    // Another second of frames makes sure that no delayed step brings the button back.
    harness->Frames(60);
    EXPECT_FALSE(Shown(panel->x2Btn));
}

TEST_F(ResultsTest, PanelButtonsAppearAfterOneAndThreeRealSeconds) {
    GameManager* gm = Finish(3, 20, 0, 0);
    auto* panel = gm->LevelCompletepanel->GetComponent<CompletePanelController>();
    ASSERT_NE(panel, nullptr);
    CountToTheEnd(gm);
    EXPECT_FALSE(Shown(panel->x2Btn));
    EXPECT_FALSE(Shown(panel->homeBtn));
    engine::Time::SetTimeScale(0);  // real-time delays run while the game is halted
    // 66 frames are 1.1 s, just past the first delay. The 120 below bring the sum to 186 frames or
    // 3.1 s, just past the second.
    harness->Frames(66);
    EXPECT_TRUE(Shown(panel->x2Btn));
    EXPECT_FALSE(Shown(panel->nextBtn));
    harness->Frames(120);
    EXPECT_TRUE(Shown(panel->homeBtn));
    EXPECT_TRUE(Shown(panel->nextBtn));
}

// The panel's own buttons, pressed as a player presses them, on a fresh install's store (a
// ride started straight from the command line has never been through the menu).
TEST_F(ResultsTest, ThePanelsButtonsGoOnToTheNextLevelOrHome) {
    // The level is the menu's current level after the press: 5 for all three buttons, so going
    // home keeps the progress as well.
    struct Case { const char* button; const char* scene; int level; };
    for (Case c : {Case{"Next", "GameManager", 5}, Case{"Continue", "GameManager", 5}, Case{"Home", "MainMenu", 5}}) {
        Preferences::DeleteAll();
        GameManager* gm = Finish(4, 20, 0, 0);
        CountToTheEnd(gm);
        harness->Frames(4 * 60);
        engine::GameObject* pressed = engine::GameObject::Find("Canvas/Complete Panel/" + std::string(c.button));
        ASSERT_TRUE(Shown(pressed)) << c.button;
        // Runs the listeners attached to the button itself, so a button wired to the wrong action,
        // or to none, fails here.
        pressed->GetComponent<engine::Button>()->onClick.Invoke();
        harness->AfterReload();
        EXPECT_EQ(harness->activeScene(), c.scene) << c.button;
        EXPECT_EQ(MainMenu::CurrentLevel, c.level) << c.button;  // the menu offers the level after level 4
        // The Home case ends in the menu; starting a ride again gives each case the same way in.
        harness->StartRide(4, 0);
    }
}

TEST_F(ResultsTest, RatingPromptAndUnlockBikeOfferByCompletionCount) {
    struct Case { int rates; int completions; int bike; bool owned; bool rating; bool offer; int after; };
    // With no rating stored, the third completion asks for one and the second does not. With a
    // rating stored, the fourth brings the bike offer and the fifth nothing. A ride on bike 2
    // without owning it gets no offer, and its count drops from 8 to 7.
    for (Case c : {Case{0, 3, 0, true, true, false, 3}, Case{0, 2, 0, true, false, false, 2},
                   Case{1, 4, 0, true, false, true, 4}, Case{1, 8, 2, false, false, false, 7},
                   Case{1, 5, 0, true, false, false, 5},
                   Case{1, 4, 0, false, false, true, 4}}) {  // the first bike is never a trial
        // Counts and ownership are stored before Start(), so the ride begins with them in place.
        Preferences::SetInt(PrefKeys::Rates, c.rates);
        Preferences::SetInt(PrefKeys::NumberComplete, c.completions);
        Preferences::SetInt(PrefKeys::Bike(c.bike), c.owned ? 1 : 0);
        GameManager* gm = Start(2, c.bike);
        // Bare objects take the place of the two prompts, switched off first because only
        // levelComplete() and the count-up may show them.
        gm->ratesUsPanel = engine::GameObject::Create("Rating Prompt");
        gm->UnLockBikePanel = engine::GameObject::Create("Unlock Bike Offer");
        gm->ratesUsPanel->SetActive(false);
        gm->UnLockBikePanel->SetActive(false);
        gm->levelComplete();
        CountToTheEnd(gm);
        EXPECT_EQ(Shown(gm->ratesUsPanel), c.rating) << c.rates << "/" << c.completions;
        EXPECT_EQ(Shown(gm->UnLockBikePanel), c.offer) << c.rates << "/" << c.completions;
        EXPECT_EQ(Preferences::GetInt(PrefKeys::NumberComplete, 0), c.after) << c.rates << "/" << c.completions;
        // Leaves the finished ride, so the next case starts from a new session; gm is not used
        // after the reload.
        gm->Buttonsargs("Retry");
        harness->AfterReload();
    }
}

}  // namespace sessiontest
