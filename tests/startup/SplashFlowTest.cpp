// The branded splash's launches: which opening ads it loads and with how many attempts, whether
// the rectangle screen shows, when the splash flag falls, the counters it leaves for the next
// launch, the sound and the ads manager's start; the brand choice's timing and the confirm.
#include <gtest/gtest.h>

#include <limits>

#include "data/GlobalValues.h"
#include "data/PrefKeys.h"
#include "tests/startup/SplashWorld.h"

namespace startuptest {
namespace {

constexpr const char* kNoFill =
    R"({"default": {"load": {"outcome": "error", "code": 3, "message": "No fill."}}})";
constexpr const char* kNoAnswer = R"({"default": {"load": {"outcome": "noAnswer"}}})";
constexpr const char* kNoInterFill = R"({"units": {
  "ks-standin/android/interopen/1": {"load": {"outcome": "error", "code": 3, "message": "No fill."}},
  "ks-standin/android/interopen/2": {"load": {"outcome": "error", "code": 3, "message": "No fill."}}}})";
constexpr const char* kConsentAsked = R"({"region": "required"})";
constexpr const char* kConsentFormFails =
    R"({"region": "required", "form": {"delay": 0, "error": "form broke"}})";

struct Launch {
    const char* name;
    const char* adsSdk;   // "" for the shipped settings (every load fills)
    const char* consent;  // "" for the shipped settings (no consent needed)
    bool later;           // both counters used up by earlier launches
    // Expected:
    std::vector<std::string> mrecUnits, interUnits;
    bool screen;                  // the rectangle screen shows
    int interShown;               // the "isShowInterstitial" counter after the launch
    int minFrames;                // the flag falls no earlier
    int maxFrames;                // and no later (0: no bound)
    bool destroyed;               // the splash object is gone at the end
    void (*prepare)() = nullptr;  // before the splash starts, the services made
};

void NoRemoteTimeOut() {
    GlobalValues::timeOutLoadOpenApp = std::numeric_limits<float>::quiet_NaN();
}
void NoInterIds() { Base::Ads::AdsManager::SettingsAds()->ADMOB_Android.interOpenIds.clear(); }

const std::string M1 = "ks-standin/android/mrecopen/1", M2 = "ks-standin/android/mrecopen/2";
const std::string I1 = "ks-standin/android/interopen/1", I2 = "ks-standin/android/interopen/2";

const Launch kLaunches[] = {
    // First launch: rectangle and interstitial fill; the interstitial shows, then the rectangle
    // screen's countdown of 10 s ends the splash and leaves its object.
    {"FirstLaunchEverythingFills", "", "", false, {M1}, {I1}, true, 1, 600, 0, false},
    // A player who answered the rectangle screen and has seen the opening interstitial: about
    // a second of the splash's own waits.
    {"LaterLaunch", "", "", true, {}, {}, false, 0, 0, 90, true},
    // Failed loads walk the id lists: three attempts each, no rectangle screen.
    {"NothingFills", kNoFill, "", false, {M1, M2, M1}, {I1, I2, I1}, false, 0, 0, 0, true},
    // A time-out is not retried; each attempt waits 5 s doubled for a player without any
    // interstitial seen yet.
    {"NothingAnswers", kNoAnswer, "", false, {M1}, {I1}, false, 0, 2 * 10 * 60, 0, true},
    // Consent asked and given: the same as a first launch.
    {"ConsentAskedAndGiven", "", kConsentAsked, false, {M1}, {I1}, true, 1, 600, 0, false},
    // Consent not obtained: no opening ad at all.
    {"ConsentFormFails", "", kConsentFormFails, false, {}, {}, false, 0, 0, 90, true},
    // A rectangle without an interstitial: the rectangle screen still follows the finish.
    {"RectangleOnly", kNoInterFill, "", false, {M1}, {I1, I2, I1}, true, 0, 600, 0, false},
    // A remote time-out that is no number counts as none: the splash's own 8.6 s, doubled.
    {"NothingAnswersNoRemoteTimeOut",
     kNoAnswer,
     "",
     false,
     {M1},
     {I1},
     false,
     0,
     2 * 17 * 60,
     0,
     true,
     NoRemoteTimeOut},
    // No opening interstitial ids: its loads fail at once with no id to wrap around to.
    {"NoInterstitialIds", kNoFill, "", false, {M1, M2, M1}, {}, false, 0, 0, 0, true, NoInterIds},
};

class SplashLaunchTest : public testing::TestWithParam<Launch> {};

TEST_P(SplashLaunchTest, LoadsShowsAndHandsOver) {
    const Launch& c = GetParam();
    engine::LogCapture log;
    SplashWorld s;
    if (*c.adsSdk) s.world.Settings("ads-sdk", c.adsSdk);
    if (*c.consent) s.world.Settings("consent", c.consent);
    s.consentAnswer = true;
    if (c.later) {
        engine::Preferences::SetInt(PrefKeys::IsShowBanner, 1);
        engine::Preferences::SetInt(PrefKeys::IsShowInterstitial, 1);
    }
    s.world.Engine();
    if (c.prepare) c.prepare();
    AdsSplashController* splash = s.Start();
    // The manager's record of the opening interstitial, as it is told.
    std::vector<std::pair<Base::Ads::AdEvent, std::string>> interOpen;
    Base::Ads::AdsManager::OnStateChanged = [&interOpen](
                                                Base::Ads::AdType type, Base::Ads::AdEvent event,
                                                const std::string& placement, const std::string&) {
        if (type == Base::Ads::AdType::InterOpen) interOpen.emplace_back(event, placement);
    };
    EXPECT_TRUE(AdsSplashController::IsShowing);
    EXPECT_EQ(engine::AudioListener::volume(), 0);  // muted while the splash starts up
    bool screenSeen = false, soundBackOnScreen = false;
    int frames = 0;
    while (AdsSplashController::IsShowing && frames < 60 * 60) {
        s.world.Frames(1);
        ++frames;
        if (sdk::ConsentForm::IsShowing()) s.PressConsent();
        if (splash && splash->actionScreen && splash->actionScreen->activeSelf()) {
            screenSeen = true;
            soundBackOnScreen = engine::AudioListener::volume() >= 1;
        }
    }
    if (AdsSplashController::IsShowing)
        for (const auto& l : log.Lines())
            if (l.text.find("AD SPLASH") != std::string::npos || l.level != engine::LogLevel::Info)
                ADD_FAILURE() << l.text;
    ASSERT_FALSE(AdsSplashController::IsShowing) << "still showing after " << frames << " frames";
    EXPECT_GE(frames, c.minFrames);
    if (c.maxFrames) {
        EXPECT_LE(frames, c.maxFrames);
    }
    EXPECT_EQ(s.Units("BannerView.LoadAd"), c.mrecUnits);
    EXPECT_EQ(s.Units("InterstitialAd.Load"), c.interUnits);
    EXPECT_EQ(s.EventCount("load_scene_main"), 1);
    EXPECT_EQ(screenSeen, c.screen);
    EXPECT_EQ(s.EventCount("year_confirm_show"), c.screen ? 1 : 0);
    if (c.screen) {
        EXPECT_TRUE(soundBackOnScreen) << "the finish runs before the rectangle screen";
    }
    const int shownBefore = c.later ? 1 : 0;
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::IsShowInterstitial, 0),
              shownBefore + c.interShown);
    // Only the confirm button counts an answered rectangle screen.
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::IsShowBanner, 0), c.later ? 1 : 0);
    s.world.Frames(90);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_GE(s.EventCount("ad_manganger_init"), 1);
    EXPECT_TRUE(Base::Ads::AdsManager::IsInit);
    EXPECT_EQ(!s.SplashAlive(), c.destroyed);
    if (c.destroyed) {
        // Its going resets the manager's record of the opening interstitial.
        ASSERT_FALSE(interOpen.empty());
        EXPECT_EQ(interOpen.back(),
                  std::make_pair(Base::Ads::AdEvent::None, std::string("default")));
    }
    EXPECT_FALSE(s.world.Engine().objects().empty());
}

INSTANTIATE_TEST_SUITE_P(Launches, SplashLaunchTest, testing::ValuesIn(kLaunches),
                         [](const testing::TestParamInfo<Launch>& i) {
                             return std::string(i.param.name);
                         });

// The rectangle screen of a first launch, with the countdown running.
AdsSplashController* OnScreen(SplashWorld& s) {
    AdsSplashController* splash = s.Start();
    for (int i = 0;
         i < 60 * 40 && !(splash->actionScreen->activeSelf() && splash->countdownRunning()); ++i)
        s.world.Frames(1);
    return splash->actionScreen->activeSelf() ? splash : nullptr;
}

void Press(engine::Button* b) { b->onClick.Invoke(); }

TEST(SplashBrandChoice, AnEarlyChoiceKeepsTheCountdownAndShowsConfirmTwoSecondsLater) {
    SplashWorld s;
    AdsSplashController* splash = OnScreen(s);
    ASSERT_NE(splash, nullptr);
    s.world.Frames(120);  // 8 s left
    const float left = splash->timeCountDown;
    ASSERT_NEAR(left, 8, 0.1);
    Press(splash->brandItems[2]->btn.get());
    EXPECT_TRUE(splash->brandItems[2]->isSelected());
    EXPECT_TRUE(splash->brandItems[2]->tickGO->activeSelf());
    EXPECT_FALSE(splash->brandItems[0]->isSelected());
    EXPECT_EQ(splash->brandItems[2]->itemBG->spriteName(), splash->brandItems[2]->selectedSprite);
    s.world.Frames(1);
    EXPECT_LT(splash->timeCountDown, left);  // not restarted
    s.world.Frames(110);
    EXPECT_FALSE(splash->confirmBtn->gameObject()->activeSelf());
    s.world.Frames(12);
    EXPECT_TRUE(splash->confirmBtn->gameObject()->activeSelf());
    EXPECT_EQ(splash->autoCloseTxt->text().rfind("Auto close and show later in ", 0), 0u);
    // Confirm: the answer is counted, the rectangle goes, the splash ends at once.
    Press(splash->confirmBtn.get());
    EXPECT_FALSE(AdsSplashController::IsShowing);
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::IsShowBanner, 0), 1);
    s.world.Frames(1);
    EXPECT_FALSE(s.SplashAlive());
}

TEST(SplashBrandChoice, ALateChoiceGivesSixSecondsAgainOncePerChoice) {
    SplashWorld s;
    AdsSplashController* splash = OnScreen(s);
    ASSERT_NE(splash, nullptr);
    s.world.Frames(360);  // 4 s left
    Press(splash->brandItems[0]->btn.get());
    s.world.Frames(1);
    EXPECT_NEAR(splash->timeCountDown, 6, 0.1);
    // The countdown runs out 6 s later; the object stays, the flag falls, the rectangle goes.
    s.world.Frames(5 * 60);
    EXPECT_TRUE(AdsSplashController::IsShowing);
    s.world.Frames(70);
    EXPECT_FALSE(AdsSplashController::IsShowing);
    EXPECT_FALSE(splash->actionScreen->activeSelf());
    EXPECT_FALSE(splash->mrecAd->isCanShowAd());
    EXPECT_TRUE(s.SplashAlive());
    EXPECT_EQ(engine::Preferences::GetInt(PrefKeys::IsShowBanner, 0),
              0);  // asked again next launch
}

}  // namespace
}  // namespace startuptest
