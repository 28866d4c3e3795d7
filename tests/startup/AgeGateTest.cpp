// The age question's splash: the year picker's bounds, the confirm before and after a pick,
// the agreement toggle, and its launches (the countdown closing the screen, the object gone a
// second after the flag falls).
#include <gtest/gtest.h>

#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "tests/startup/SplashWorld.h"

namespace startuptest {
namespace {

constexpr int kYear = 2026;

class AgeGateTest : public testing::Test {
protected:
    AgeGateTest() : clock_(AdsSplash::CurrentYear) {
        AdsSplash::CurrentYear = [] { return kYear; };
    }
    ~AgeGateTest() override { AdsSplash::CurrentYear = clock_; }
    AdsSplash* OnScreen() {
        AdsSplash* a = s.Start<AdsSplash>();
        return s.UntilScreen(a) ? a : nullptr;
    }
    static void Press(engine::Ref<engine::Button>& b) { b->onClick.Invoke(); }
    bool ConfirmShown(AdsSplash* a) const {
        return a->yearConfirmButton->gameObject()->activeSelf();
    }

    std::function<int()> clock_;
    engine::LogCapture log;
    SplashWorld s;
};

TEST_F(AgeGateTest, TheYearsStepWithinNineToFiftyNineYearsOfAge) {
    AdsSplash* a = OnScreen();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->yearSelected(), kYear - 16);
    EXPECT_EQ(a->yearSelectContent->text(), "- - - -");
    EXPECT_EQ(a->yearPrevButtonContent->text(), std::to_string(kYear - 17));
    EXPECT_FALSE(ConfirmShown(a));
    // Younger: seven steps reach 9; the eighth is refused and the step towards it disabled.
    for (int i = 0; i < 7; ++i) Press(a->yearNextButton);
    EXPECT_EQ(a->yearSelected(), kYear - 9);
    EXPECT_EQ(a->yearSelectContent->text(), std::to_string(kYear - 9));
    EXPECT_TRUE(ConfirmShown(a)) << "a valid pick restarts the countdown at 5 s, so confirm shows";
    Press(a->yearNextButton);
    EXPECT_EQ(a->tempAge, 8);
    EXPECT_EQ(a->yearSelected(), kYear - 9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Age Select too small 8"));
    EXPECT_FALSE(a->yearNextButton->interactable());
    EXPECT_TRUE(a->yearPrevButton->interactable());
    EXPECT_FALSE(ConfirmShown(a));
    EXPECT_EQ(a->yearSelectContent->text(), std::to_string(kYear - 9));  // the labels stay
    // Older: back to 16 and 43 further steps reach 59; the next is refused with 60.
    for (int i = 0; i < 7 + 43; ++i) Press(a->yearPrevButton);
    EXPECT_EQ(a->yearSelected(), kYear - 59);
    EXPECT_TRUE(a->yearNextButton->interactable());
    Press(a->yearPrevButton);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Age Select too old 60"));
    EXPECT_FALSE(a->yearPrevButton->interactable());
    EXPECT_EQ(a->yearSelected(), kYear - 59);
    // Each step ticks the agreement and keeps it.
    EXPECT_TRUE(a->igreeToogle->isOn());
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::ConsentIsOn, 0), 1);
}

TEST_F(AgeGateTest, ConfirmWithoutAPickAsksAgainNextLaunch) {
    AdsSplash* a = OnScreen();
    ASSERT_NE(a, nullptr);
    Press(a->yearConfirmButton);
    EXPECT_EQ(s.EventCount("year_confirm_click_none"), 1);
    EXPECT_EQ(s.EventCount("year_confirm_click"), 0);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::IsShowBanner, 0), 0);
    EXPECT_FALSE(a->actionScreen->activeSelf());
}

TEST_F(AgeGateTest, ConfirmAfterAPickKeepsTheYearAndSkipsTheQuestionNextLaunch) {
    AdsSplash* a = OnScreen();
    ASSERT_NE(a, nullptr);
    Press(a->yearPrevButton);
    Press(a->yearConfirmButton);
    EXPECT_EQ(s.EventCount("year_confirm_click"), 1);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::YearSelected, 0), kYear - 17);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::IsShowBanner, 0), 1);
    // The finish: the opening interstitial (closed by the stand-in), then the flag falls and
    // the object goes a second later.
    for (int i = 0; i < 60 * 20 && AdsSplash::IsShowing; ++i) s.world.Frames(1);
    EXPECT_FALSE(AdsSplash::IsShowing);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::IsShowInterstitial, 0), 1);
    EXPECT_TRUE(s.SplashAlive());
    s.world.Frames(65);
    EXPECT_FALSE(s.SplashAlive());
}

TEST_F(AgeGateTest, TheToggleAloneSetsTheAgreement) {
    AdsSplash* a = OnScreen();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->igreeToogle->isOn());  // switched off when the splash starts
    a->igreeToogle->SetIsOn(true);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::ConsentIsOn, 0), 1);
    EXPECT_TRUE(a->consentIsOn());
    a->igreeToogle->SetIsOn(false);
    EXPECT_FALSE(a->consentIsOn());
}

// The countdown runs out with no pick: the auto-close event, then the finish.
TEST_F(AgeGateTest, TheCountdownClosesTheScreenByItself) {
    AdsSplash* a = OnScreen();
    ASSERT_NE(a, nullptr);
    s.world.Frames(5 * 60 + 30);
    EXPECT_EQ(a->autoCloseTxt->text().rfind("Auto close and show later in ", 0), 0u);
    EXPECT_FALSE(ConfirmShown(a)) << "no age picked";
    s.world.Frames(5 * 60);
    EXPECT_EQ(s.EventCount("year_confirm_auto_close"), 1);
    EXPECT_FALSE(a->actionScreen->activeSelf());
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::IsShowBanner, 0), 0);
}

// A returning player: no question, no opening ad; the object goes a second after the flag.
TEST_F(AgeGateTest, ALaterLaunchEndsWithoutTheQuestion) {
    engine::Preferences::SetInt(PrefKeys::IsShowBanner, 1);
    engine::Preferences::SetInt(PrefKeys::IsShowInterstitial, 1);
    AdsSplash* a = s.Start<AdsSplash>();
    int frames = 0;
    for (; frames < 60 * 10 && AdsSplash::IsShowing; ++frames) s.world.Frames(1);
    EXPECT_FALSE(AdsSplash::IsShowing);
    EXPECT_LE(frames, 90);
    EXPECT_FALSE(a->actionScreen->activeSelf());
    EXPECT_EQ(s.EventCount("year_confirm_show"), 0);
    EXPECT_EQ(s.SdkCalls("BannerView.LoadAd") + s.SdkCalls("InterstitialAd.Load"), 0);
    s.world.Frames(65);
    EXPECT_FALSE(s.SplashAlive());
}

}  // namespace
}  // namespace startuptest
