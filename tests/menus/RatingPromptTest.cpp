/*
 * Rates the game through the prompt's star buttons, from the home screen and from the level
 * complete screen, and checks what a rating leaves behind. A chosen star stores a mark that a
 * rating was given, whatever the number of stars. Five stars also start a review request that runs
 * over later frames and falls back to the store page, which the tests read from the list of opened
 * addresses. The policy page is checked through the same list.
 */
#include "menus/popups/PolicyViewScripts.h"
#include "menus/popups/RatesUsView.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using engine::Preferences;

class RatingPromptTest : public MenuTest {
protected:
    RatesUsView* OpenPrompt() {
        // A claim made just now keeps the daily reward from opening, which leaves the home screen
        // free for the click on Rate.
        Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
        OpenMenu();
        Click("Canvas/Home/Rate");
        engine::GameObject* popup = Object("Canvas/Rate Us");
        // Null stands for a missing popup as well as one that stayed hidden, so a caller's null
        // check covers both.
        return popup && popup->activeSelf() ? popup->GetComponent<RatesUsView>() : nullptr;
    }
    static int Dropped(const engine::LogCapture& log) {
        int n = 0;
        for (const auto& l : log.Lines()) n += l.text == "Firebase NULL";
        return n;
    }
};

TEST_F(RatingPromptTest, ThreeStarsCloseThePromptAndNeverOpenTheStore) {
    ASSERT_NE(OpenPrompt(), nullptr);
    engine::LogCapture log;
    Click("Canvas/Rate Us/Box/Stars/Star 3");
    EXPECT_EQ(Dropped(log), 1);  // the one analytics event, dropped while analytics is absent
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Rates, 0), 1);
    EXPECT_FALSE(Object("Canvas/Rate Us")->activeSelf());
    // Five stars reach the store within 10 frames, so 30 give a late opening ample time to show.
    Frames(30);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(log.Contains("review"));
}

TEST_F(RatingPromptTest, FiveStarsWithoutTheReviewServiceOpenTheStorePage) {
    ASSERT_NE(OpenPrompt(), nullptr);
    engine::LogCapture log;
    Click("Canvas/Rate Us/Box/Stars/Star 5");
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Rates, 0), 1);
    EXPECT_FALSE(Object("Canvas/Rate Us")->activeSelf());
    EXPECT_TRUE(opened.empty());  // the review is asked for on later frames
    Frames(10);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "market://details?id=" + engine::Application::identifier());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Handle error when loading review prompt"));
    Frames(10);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(RatingPromptTest, TheReviewFlowReportsItsOutcome) {
    OpenMenu();
    MainMenu* host = MainMenu::Instance.get();
    const struct {
        bool available, launchSucceeds, ok;
        const char* log;
    } cases[] = {{true, true, true, "LaunchReviewFlow: True True NoError"},
                 {true, false, false, "LaunchReviewFlow: False True NoError"},
                 {false, true, false, "Handle error when loading review prompt"}};
    for (const auto& c : cases) {
        sdk::ReviewSettings settings;
        settings.available = c.available;
        settings.launchSucceeds = c.launchSucceeds;
        int calls = 0;
        // Starts as the opposite of the expected result, so a callback that never runs cannot
        // pass: where true is expected, it begins as false.
        bool ok = !c.ok;
        engine::LogCapture log;
        // The callback writes to locals of this pass by reference, so the routine has to finish
        // within the ten frames below, before they go out of scope.
        host->StartCoroutine(RatesUsView::RequestReview([&](bool r) {
            ok = r;
            ++calls;
        }, settings));
        Frames(10);
        EXPECT_EQ(calls, 1) << c.log;
        EXPECT_EQ(ok, c.ok) << c.log;
        EXPECT_TRUE(log.Contains(c.log)) << c.log;
    }
    EXPECT_TRUE(opened.empty());  // the routine alone never opens the store
}

TEST_F(RatingPromptTest, EveryRatingSetsRatesOnce) {
    for (const char* star : {"Star 1", "Star 2", "Star 4", "Star 5"}) {
        // The pass before left 1 here; without the reset the check below would hold even if this
        // star stored nothing.
        Preferences::SetInt(PrefKeys::Rates, 0);
        ASSERT_NE(OpenPrompt(), nullptr) << star;
        Click(std::string("Canvas/Rate Us/Box/Stars/") + star);
        EXPECT_EQ(Preferences::GetInt(PrefKeys::Rates, 0), 1) << star;
        Frames(10);
    }
}

// After the third finished level the complete screen opens the same prompt over its results.
TEST_F(RatingPromptTest, TheCompleteScreenOpensThePromptAndFiveStarsGoToTheStore) {
    Preferences::SetInt(PrefKeys::NumberComplete, 3);
    GameManager* gm = harness->StartRide(2, 0);
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->ratesUsPanel, nullptr);
    EXPECT_NE(gm->ratesUsPanel->GetComponent<RatesUsView>(), nullptr);
    gm->levelComplete();
    // The prompt comes some time after the level ends, so this waits on the condition instead of a
    // fixed number of frames.
    ASSERT_TRUE(harness->RunUntil([&] { return Shown(gm->ratesUsPanel); }, 15.0));
    EXPECT_TRUE(Shown(gm->LevelCompletepanel));
    Click("Canvas/Rate Us/Box/Stars/Star 5");
    EXPECT_FALSE(Shown(gm->ratesUsPanel));
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Rates, 0), 1);
    Frames(10);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "market://details?id=" + engine::Application::identifier());
}

TEST_F(RatingPromptTest, ThePolicyPanelOpensAndItsPageGoesToTheBrowser) {
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    OpenMenu();
    Click("Canvas/Home/Policy");
    ASSERT_TRUE(Object("Canvas/Policy/Page")->activeSelf());
    Click("Canvas/Policy/Page/Box/Open");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], PolicyViewScripts::PolicyUrl());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // address begins with the scheme.
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    Click("Canvas/Policy/Page/Box/Close");
    EXPECT_FALSE(Object("Canvas/Policy/Page")->activeSelf());
}

}  // namespace
}  // namespace menumain
