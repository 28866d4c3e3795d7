/*
 * Checks the main menu on its real scene: which panels open and close, which level and bike it
 * starts with, and what coins, locks, music and the splash do to it. Most tests store preferences
 * first and then call OpenMenu, because the menu reads them when it starts; to see a changed value
 * they open it again. ClaimedToday keeps the daily reward panel from joining the picture, and
 * tests that want that panel leave the call out. Panels gathers the visibility of eight panels
 * into one value, so a comparison also catches a panel that opened by mistake.
 */
#include "engine/audio/AudioSource.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Selectable.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using engine::Preferences;

// Which of the menu's panels are shown, as one comparable value.
struct Panels {
    // The order matters: State and the expected values in the tests fill these by position.
    bool home, environment, levels, settings, deals, daily, garage, loading;
    bool operator==(const Panels&) const = default;
};

// GoogleTest prints both values through this operator when a comparison fails. It has to be in the
// namespace of Panels to be found.
std::ostream& operator<<(std::ostream& os, const Panels& p) {
    return os << "home " << p.home << " env " << p.environment << " levels " << p.levels << " settings "
              << p.settings << " deals " << p.deals << " daily " << p.daily << " garage " << p.garage << " loading "
              << p.loading;
}

class MainMenuTest : public MenuTest {
protected:
    Panels State(MainMenu* m) const {
        // Two fields differ by one letter: garragePanel is the home screen, garagePanel is the
        // garage. Swapping them would still compile.
        return {Shown(m->garragePanel), Shown(m->mainMenuEnviornment), Shown(m->LevelSelectionPanel),
                Shown(m->SettingPanel),  Shown(m->DealPanel),           Shown(m->weeklyRewardPanel),
                Shown(m->garagePanel),   Shown(m->LoadingPanel)};
    }
    // Claimed an hour ago: the daily reward stays closed.
    static void ClaimedToday() {
        Preferences::SetString(PrefKeys::LastClaim,
                               ClaimClock::Format(ClaimClock::Now() - std::chrono::hours(1)));
    }
};

// With no claim stored, the daily reward opens over home.
TEST_F(MainMenuTest, AFreshInstallOpensHomeOnLevelOneWithBikeZeroAndTheDailyReward) {
    MainMenu* m = OpenMenu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(MainMenu::CurrentLevel, 1);
    EXPECT_EQ(MainMenu::CurrentBike, 0);
    // The default is 0 for this key and the next, so a 1 shows that the start wrote them.
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Bike(0), 0), 1);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::FirstStart, 0), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(State(m), (Panels{true, true, false, false, false, true, false, false}));
    ASSERT_EQ(m->bikemodels.size(), 8u);
    for (std::size_t i = 0; i < m->bikemodels.size(); ++i) EXPECT_EQ(Shown(m->bikemodels[i]), i == 0) << i;
}

TEST_F(MainMenuTest, TheMenuStartsOnTheNextLevelWithTheChosenBike) {
    // Six levels done lead to level 7, and the stored bike 3 must be the one model shown.
    GameConfiguration::SetLevelHightest(6);
    Preferences::SetInt(PrefKeys::BikeModels, 3);
    ClaimedToday();
    MainMenu* m = OpenMenu();
    EXPECT_EQ(MainMenu::CurrentLevel, 7);
    EXPECT_EQ(MainMenu::CurrentBike, 3);
    EXPECT_EQ(m->coinLabel->text(), "100");  // the starting balance
    for (std::size_t i = 0; i < m->bikemodels.size(); ++i) EXPECT_EQ(Shown(m->bikemodels[i]), i == 3) << i;
    EXPECT_FALSE(Shown(m->weeklyRewardPanel));
}

TEST_F(MainMenuTest, TheDailyRewardOpensOnceAWholeDayHasPassed) {
    // The limit is a full 24 hours, not a change of date: one minute less keeps the panel closed,
    // and nine days still open it. The clock stands still in these tests, so the time between
    // storing the claim and opening the menu cannot blur the edge.
    const struct {
        std::chrono::minutes ago;
        bool open;
    } cases[] = {{std::chrono::minutes(0), false},
                 {std::chrono::hours(23) + std::chrono::minutes(59), false},
                 {std::chrono::hours(24), true},
                 {std::chrono::hours(24 * 9), true}};
    for (const auto& c : cases) {
        Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now() - c.ago));
        MainMenu* m = OpenMenu();
        EXPECT_EQ(Shown(m->weeklyRewardPanel), c.open) << c.ago.count() << " minutes ago";
    }
}

TEST_F(MainMenuTest, ButtonNamesOpenTheirPanelsAndOthersDoNothing) {
    ClaimedToday();
    const Panels home{true, true, false, false, false, false, false, false};
    // Names are matched exactly: "play " with a trailing blank and "PLAY" leave home as it was,
    // and so does the empty name.
    const struct {
        const char* name;
        Panels after;
    } cases[] = {
        {"select", {false, false, true, false, false, false, false, false}},
        {"Setting", {true, true, false, true, false, false, false, false}},
        {"Cashadd", {true, true, false, false, true, false, false, false}},
        {"Garage", {true, true, false, false, false, false, true, false}},
        {"play", home},
        {"No", home},
        {"RateUs", home},
        {"play ", home},
        {"PLAY", home},
        {"", home},
    };
    for (const auto& c : cases) {
        // The scene is loaded anew for each name, so a panel opened by one case is not there for
        // the next.
        MainMenu* m = OpenMenu();
        ASSERT_EQ(State(m), home);
        m->buttonsargs(c.name);
        EXPECT_EQ(State(m), c.after) << '"' << c.name << '"';
        EXPECT_FALSE(engine::Application::quitRequested()) << c.name;
    }
}

TEST_F(MainMenuTest, BackButtonsCloseTheirPanels) {
    ClaimedToday();
    MainMenu* m = OpenMenu();
    m->buttonsargs("select");
    m->buttonsargs("LevelSelectionBack");
    EXPECT_EQ(State(m), (Panels{true, true, false, false, false, false, false, false}));
    m->buttonsargs("Setting");
    m->buttonsargs("SettingBack");
    EXPECT_FALSE(Shown(m->SettingPanel));
    // Home is hidden by hand so that the last check means something: this back button must also
    // bring home back, not just close the deals.
    m->DealPanel->SetActive(true);
    m->garragePanel->SetActive(false);
    m->buttonsargs("Dealbackbtn");
    EXPECT_FALSE(Shown(m->DealPanel));
    EXPECT_TRUE(Shown(m->garragePanel));
}

TEST_F(MainMenuTest, QuitAndYesQuit) {
    for (const char* name : {"Quit", "Yes"}) {
        MainMenu* m = OpenMenu();
        // The quit request is process-wide. Without the reset, "Yes" would pass on the request
        // left by "Quit".
        engine::Application::ResetQuit();
        m->buttonsargs(name);
        EXPECT_TRUE(engine::Application::quitRequested()) << name;
    }
    // Leaves no quit request behind for whatever runs next in this process.
    engine::Application::ResetQuit();
}

TEST_F(MainMenuTest, BackClosesOnlyTheTopmostPanel) {
    MainMenu* m = OpenMenu();  // fresh install: the daily reward is open
    // Three panels are now open together. Each call must close exactly one, in the order daily
    // reward, settings, deals.
    m->SettingPanel->SetActive(true);
    m->DealPanel->SetActive(true);
    m->back_operation();
    EXPECT_FALSE(Shown(m->weeklyRewardPanel));
    EXPECT_TRUE(Shown(m->SettingPanel));
    m->back_operation();
    EXPECT_FALSE(Shown(m->SettingPanel));
    EXPECT_TRUE(Shown(m->DealPanel));  // settings and deals both open: only settings closed
    m->back_operation();
    EXPECT_FALSE(Shown(m->DealPanel));
    // Opening the level selection hides both home and its scenery, so the back operation has two
    // things to restore.
    m->buttonsargs("select");
    m->back_operation();
    EXPECT_FALSE(Shown(m->LevelSelectionPanel));
    EXPECT_TRUE(Shown(m->garragePanel));
    EXPECT_TRUE(Shown(m->mainMenuEnviornment));  // home with its scenery, as after the back button
    const Panels before = State(m);
    m->back_operation();  // nothing open
    EXPECT_EQ(State(m), before);
}

TEST_F(MainMenuTest, EscapeRunsTheBackOperation) {
    // The daily reward is open here as well, so Escape takes that panel and the pad's B takes the
    // settings, one step each.
    MainMenu* m = OpenMenu();
    m->SettingPanel->SetActive(true);
    Key("escape");
    EXPECT_FALSE(Shown(m->weeklyRewardPanel));
    EXPECT_TRUE(Shown(m->SettingPanel));
    Pad("b");
    EXPECT_FALSE(Shown(m->SettingPanel));
}

TEST_F(MainMenuTest, TheGamepadMovesAcrossTheHomeButtonsAndAPresses) {
    ClaimedToday();
    MainMenu* m = OpenMenu();
    auto* nav = Object("Canvas")->GetComponent<engine::FocusNavigator>();
    ASSERT_NE(nav, nullptr);
    // Every home button takes the focus; the panels behind closed popups do not.
    std::vector<std::string> reachable;
    // Collects names, not positions, so the check does not depend on the order in which the
    // navigator lists the buttons.
    for (engine::Selectable* s : nav->Reachable()) reachable.push_back(s->gameObject()->name);
    for (const char* name : {"Play", "Garage", "Daily", "Settings", "Rate", "Policy", "Quit", "Add Coins"})
        EXPECT_NE(std::find(reachable.begin(), reachable.end(), name), reachable.end()) << name;
    // The focus is set by hand to give the walk a known start: Garage, right to Play, right to
    // Daily, left to Play again.
    nav->Focus(Object("Canvas/Home/Garage")->GetComponent<engine::Selectable>());
    Pad("dpright");
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_EQ(nav->focused()->gameObject()->name, "Play");
    Pad("dpright");
    EXPECT_EQ(nav->focused()->gameObject()->name, "Daily");
    Pad("dpleft");
    Pad("a");
    EXPECT_TRUE(Shown(m->LevelSelectionPanel));  // Play opened the level selection
    EXPECT_FALSE(Shown(m->garragePanel));
    // The focus moved on to the level selection's buttons.
    Pad("dpdown");
    ASSERT_NE(nav->focused(), nullptr);
    // Asks only that the focus is somewhere inside the panel, not on which button.
    EXPECT_TRUE(nav->focused()->transform()->IsChildOf(*m->LevelSelectionPanel->transform()));
}

TEST_F(MainMenuTest, LockedLevelsAreRefused) {
    // With 3 stored, level 4 is the last one open, so 5 is refused and 4 starts.
    Preferences::SetInt(PrefKeys::Levels, 3);
    ClaimedToday();
    MainMenu* m = OpenMenu();
    m->LoadLevel(5);
    Frames(2);
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_FALSE(Shown(m->LoadingPanel));
    m->LoadLevel(4);
    // The loading panel and the star count change within the call itself; the scene changes during
    // the frames that follow.
    EXPECT_TRUE(Shown(m->LoadingPanel));
    EXPECT_EQ(GameManager::star, 3);
    Frames(2);
    EXPECT_EQ(Scene(), "GameManager");
    EXPECT_EQ(MainMenu::CurrentLevel, 4);
}

TEST_F(MainMenuTest, TheLevelSelectionStartRefusesALockedCurrentLevel) {
    Preferences::SetInt(PrefKeys::Levels, 3);
    MainMenu* m = OpenMenu();
    // LoadLevel without an argument starts the current level and must apply the same lock, even
    // when that level was set from elsewhere.
    MainMenu::CurrentLevel = 5;
    m->LoadLevel();
    Frames(2);
    EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(MainMenuTest, WithEveryLevelDoneTheLastLevelStartsAndTheUnlockOfferHides) {
    GameConfiguration::SetLevelHightest(40);
    ClaimedToday();
    MainMenu* m = OpenMenu();
    // One past the last level: the next level is highest + 1 with no upper limit here. LoadLevel
    // brings it back to 40 before it starts the ride.
    EXPECT_EQ(MainMenu::CurrentLevel, 41);
    EXPECT_FALSE(Shown(m->unlockAllLevel));
    // Capturing starts after the menu has opened, so the warning looked for below comes from
    // LoadLevel.
    engine::LogCapture log;
    m->LoadLevel();
    EXPECT_EQ(MainMenu::CurrentLevel, 40);
    // The start interstitial is asked for (the manager is made from its template on the way) and
    // the ride starts without waiting for it.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[AdsManager] ShowInterstitial"));
    Frames(2);
    EXPECT_EQ(Scene(), "GameManager");
    EXPECT_EQ(MainMenu::CurrentLevel, 40);
}

TEST_F(MainMenuTest, UnlockingAllLevelsCostsSeventyThousandCoins) {
    ClaimedToday();
    // One coin short of the price: the message appears, but coins, progress and the reload flag
    // must stay untouched.
    GameConfiguration::SetSaveCoin(69999);
    MainMenu* m = OpenMenu();
    m->UnlockAllLevel();
    EXPECT_EQ(m->iswhBuymoneytxt->text(), "Not enough money");
    EXPECT_TRUE(Shown(m->whBike));
    EXPECT_EQ(GameConfiguration::SaveCoin(), 69999);
    EXPECT_EQ(GameConfiguration::levelHightest(), 0);
    EXPECT_FALSE(MainMenu::toLevelSelection);

    // Exactly the price is enough and leaves 0.
    GameConfiguration::SetSaveCoin(70000);
    m->UnlockAllLevel();
    EXPECT_EQ(m->iswhBuymoneytxt->text(), "Unlocked all Levels");
    EXPECT_EQ(GameConfiguration::SaveCoin(), 0);
    EXPECT_EQ(GameConfiguration::levelHightest(), 40);
    Frames(2);  // the menu reloads on the level selection
    // The reload replaced the menu object, so the pointer is fetched again before it is used.
    m = MainMenu::Instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(Shown(m->LevelSelectionPanel));
    EXPECT_FALSE(Shown(m->garragePanel));
    // The flag works once: the reload used it to open the level selection and cleared it, which is
    // why the next OpenMenu shows home.
    EXPECT_FALSE(MainMenu::toLevelSelection);
    m = OpenMenu();  // and the next start is home again
    EXPECT_TRUE(Shown(m->garragePanel));
    EXPECT_FALSE(Shown(m->LevelSelectionPanel));
}

TEST_F(MainMenuTest, CoinsComeFromGrantsButNotFromAnUnwatchedVideo) {
    ClaimedToday();
    MainMenu* m = OpenMenu();
    // Read from the save rather than assumed, so the checks below hold for any starting balance.
    const int start = GameConfiguration::SaveCoin();
    m->DealPanel->SetActive(true);
    m->WatchVideoReward(500);  // no ads manager: not shown, nothing granted
    // The amount asked for is kept even though no video was shown; the coins themselves are not
    // paid.
    EXPECT_EQ(GameConfiguration::videoAdsCoins, 500);
    EXPECT_EQ(GameConfiguration::SaveCoin(), start);
    EXPECT_TRUE(Shown(m->DealPanel));
    // A direct grant pays at once and also closes the deals panel.
    m->AddCoin(250);
    EXPECT_EQ(GameConfiguration::SaveCoin(), start + 250);
    EXPECT_FALSE(Shown(m->DealPanel));
    EXPECT_EQ(m->coinLabel->text(), std::to_string(start + 250));  // the label follows
}

TEST_F(MainMenuTest, MenuMusicFollowsTheMusicSwitchAndSoundOffPausesEverything) {
    ClaimedToday();
    MainMenu* m = OpenMenu();
    Frames(1);
    EXPECT_TRUE(m->mainmenumusic->isPlaying());
    // The switch is a plain static that the running menu follows: one frame after the change the
    // music has stopped, with no call to the menu.
    GameConfiguration::musiconoff = false;
    Frames(1);
    EXPECT_FALSE(m->mainmenumusic->isPlaying());
    // Music is switched on again, so the pause found below can come only from the sound switch.
    // The menu is opened anew to start with that switch off.
    GameConfiguration::musiconoff = true;
    GameConfiguration::soundonoff = false;
    OpenMenu();
    EXPECT_TRUE(engine::AudioListener::pause());
}

TEST_F(MainMenuTest, ATrialBikeLastsUntilTheMenuStartsAgain) {
    ClaimedToday();
    MainMenu* m = OpenMenu();
    // Only the static changes, not the stored choice, so the next start falls back to bike 0.
    // OnBikeChanged is what swaps the model shown.
    MainMenu::CurrentBike = 5;  // tried for one ride
    m->OnBikeChanged();
    EXPECT_TRUE(Shown(m->bikemodels[5]));
    m = OpenMenu();
    EXPECT_EQ(MainMenu::CurrentBike, 0);
    EXPECT_TRUE(Shown(m->bikemodels[0]));
    EXPECT_FALSE(Shown(m->bikemodels[5]));
}

TEST_F(MainMenuTest, TheMenuWaitsForTheSplashBeforeItsFirstStartLog) {
    // Set before the menu opens, so its start meets the splash. The FirstStart key shows whether
    // the start got past the wait: still 0 after ten more frames, 1 soon after the flag is
    // cleared.
    AdsSplashController::IsShowing = true;
    OpenMenu();
    Frames(10);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::FirstStart, 0), 0);
    AdsSplashController::IsShowing = false;
    Frames(2);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::FirstStart, 0), 1);
}

TEST_F(MainMenuTest, TheSceneBuildsWithoutErrors) {
    // Made before the scene loads, so that errors logged while it is being built are caught too.
    engine::LogCapture log;
    ClaimedToday();
    OpenMenu();
    Frames(3);
    for (const auto& line : log.Lines()) {
        // Warnings and plain messages pass; only lines of level Error are examined.
        if (line.level != engine::LogLevel::Error) continue;
        // Only the ads: without the start-up no consent was gathered, so AdMob does not start.
        const bool ads = line.text.find("[AdsManager]") != std::string::npos ||
                         line.text.find("UMP ") != std::string::npos;
        EXPECT_TRUE(ads) << line.text;
    }
}

}  // namespace
}  // namespace menumain
