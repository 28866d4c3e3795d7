// The ads SDK stand-in around the loads and shows: start-up answers, device metrics, test ids,
// expiry, destroying, the player's close, banners' events and the call log's file.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/UiSystem.h"
#include "sdk/SdkErrors.h"
#include "sdk/SdkRuntime.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/MobileAds.h"
#include "tests/sdk/AdsStandInFixture.h"

namespace sdktest {
namespace {

class AdsSdkLifecycle : public AdsStandInTest {
protected:
    std::shared_ptr<sdk::InterstitialAd> LoadInterstitial(const std::string& unit = "unit-1") {
        std::shared_ptr<sdk::InterstitialAd> held;
        // The answer writes to a local variable, so the scripted latency must stay under the 1 s
        // waited below. A failed load leaves null, which is returned.
        sdk::InterstitialAd::Load(unit, {}, [&held](auto ad, auto) { held = ad; });
        Seconds(1);
        if (held) {
            // Clicks and impressions are not noted, so the lists expected by the tests leave them
            // out.
            held->OnAdFullScreenContentOpened.Subscribe([this] { Hear("opened"); });
            held->OnAdPaid.Subscribe([this](const sdk::AdValue&) { Hear("paid"); });
            held->OnAdFullScreenContentClosed.Subscribe([this] { Hear("closed"); });
            held->OnAdFullScreenContentFailed.Subscribe(
                [this](const sdk::AdError& e) { Hear("failed " + std::to_string(e.GetCode())); });
        }
        return held;
    }
};

TEST_F(AdsSdkLifecycle, InitializationAnswersWithItsStatusMapNoStatusLateOrNever) {
    struct Case {
        const char* answer;
        double latency;
        bool called, withStatus;
    };
    // The third case answers after 30 s, to show that a late answer still arrives with its status.
    for (const Case& c : {Case{"status", 0.3, true, true}, Case{"noStatus", 0.3, true, false},
                          Case{"status", 30, true, true}, Case{"never", 0, false, false}}) {
        SCOPED_TRACE(std::string(c.answer) + " after " + std::to_string(c.latency));
        EndEngine();
        HeardClear();
        Settings("ads-sdk", std::string(R"({"initialization": {"answer": ")") + c.answer +
                                R"(", "latency": )" + std::to_string(c.latency) +
                                R"(, "adapters": {"GADMobileAds": "Ready", "ExampleAdapter": "NotReady"}}})");
        Ads();
        std::shared_ptr<sdk::InitializationStatus> status;
        sdk::MobileAds::Initialize([&](std::shared_ptr<sdk::InitializationStatus> s) {
            status = s;
            // Noted even when the status is null, which tells an answer without status from no
            // answer.
            Hear("init");
        });
        Seconds(c.latency + 0.1);
        ASSERT_EQ(heard().size(), c.called ? 1u : 0u);
        // Holds for "never" too: an answer that will not come leaves nothing waiting.
        EXPECT_EQ(sdk::SdkRuntime::Current().pending(), 0u);
        if (!c.called) continue;
        // The small margin allows for rounding in the summed frame times.
        EXPECT_GE(heard()[0].time + 1e-6, c.latency);
        ASSERT_EQ(status != nullptr, c.withStatus);
        if (!status) continue;
        const auto& map = status->getAdapterStatusMap();
        // Exactly the two adapters from the settings, with none added.
        ASSERT_EQ(map.size(), 2u);
        EXPECT_EQ(map.at("GADMobileAds").InitializationState, sdk::AdapterState::Ready);
        EXPECT_EQ(map.at("ExampleAdapter").InitializationState, sdk::AdapterState::NotReady);
    }
}

TEST_F(AdsSdkLifecycle, DeviceScaleAndSafeWidthSizeTheBannersAndZeroIsAnswered) {
    struct Case {
        float scale, safeWidth;
        float bannerPixels;  // the 320-unit banner's width in pixels
        int adaptiveWidth;   // FullWidth
    };
    // A 1080 x 1920 screen; with a safe width of 0 the full width is the screen's own.
    for (const Case& c : {Case{3, 360, 960, 360}, Case{2.625f, 0, 840, 411}, Case{0, 0, 0, 1080}}) {
        SCOPED_TRACE(c.scale);
        EndEngine();
        Settings("ads-sdk", R"({"device": {"scale": )" + std::to_string(c.scale) + R"(, "safeWidth": )" +
                                std::to_string(c.safeWidth) + "}}");
        Ads();
        engine::Screen::SetSize(1080, 1920);
        EXPECT_FLOAT_EQ(sdk::MobileAds::Utils::GetDeviceScale(), c.scale);
        EXPECT_FLOAT_EQ(sdk::MobileAds::Utils::GetDeviceSafeWidth(), c.safeWidth);
        sdk::BannerView banner("unit-1", sdk::AdSize::Banner(), sdk::AdPosition::Bottom);
        // Units times scale: 320 x 3 = 960 and 320 x 2.625 = 840; a scale of 0 gives 0 pixels.
        EXPECT_FLOAT_EQ(banner.GetWidthInPixels(), c.bannerPixels);
        const auto adaptive =
            sdk::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(sdk::AdSize::FullWidth);
        // A safe width of 360 is taken as it is. Without one the screen's width is divided by the
        // scale, 1080 / 2.625 = 411.4, cut to 411; with a scale of 0 the 1080 stays undivided.
        EXPECT_EQ(adaptive.Width, c.adaptiveWidth);
        // The height keeps to 50..90 units even when the device reports a scale of 0.
        EXPECT_GE(adaptive.Height, 50);
        EXPECT_LE(adaptive.Height, 90);
    }
}

TEST_F(AdsSdkLifecycle, UnitsTakeTheirOwnEntryOrTheDefaultAndPublishedTestIdsAlwaysFill) {
    // The default fails, so a fill must come from the unit's own entry or from its being a
    // published test id.
    Ads(R"({"default": {"load": {"outcome": "error", "latency": 0.1}},
            "units": {"good": {"load": {"outcome": "fill"}}}})");
    struct Case {
        const char* unit;
        bool fills;
    };
    // The last id shares its first half with the published ones but still gets the default error,
    // so the whole id has to match.
    for (const Case& c : {Case{"good", true}, Case{"other", false},
                          Case{"ca-app-pub-3940256099942544/1033173712", true},
                          Case{"ca-app-pub-3940256099942544/5224354917", true},
                          Case{"ca-app-pub-3940256099942544/0000000000", false}}) {
        bool filled = false;
        sdk::InterstitialAd::Load(c.unit, {}, [&](auto ad, auto) { filled = ad != nullptr; });
        Seconds(0.5);
        EXPECT_EQ(filled, c.fills) << c.unit;
    }
    // The unit's entry starts from the default one: its latency is the default's.
    EXPECT_DOUBLE_EQ(sdk::AdsStandIn::Current().settings().For("good").loadLatency, 0.1);
}

TEST_F(AdsSdkLifecycle, ASettingForcesWorkerDeliveryEvenWithTheMainThreadOption) {
    // The setting outranks the option turned on in the next line, and the answer must come off the
    // main thread.
    Ads(R"({"forceWorkerDelivery": true})");
    sdk::MobileAds::RaiseAdEventsOnMainThread(true);
    sdk::InterstitialAd::Load("unit-1", {}, [this](auto, auto) { Hear("load"); });
    Seconds(1);
    ASSERT_EQ(heard().size(), 1u);
    EXPECT_FALSE(heard()[0].onMain);
}

TEST_F(AdsSdkLifecycle, AnAdStopsBeingShowableItsTimeAfterTheLoadOrTheFirstCheck) {
    for (const char* from : {"load", "firstCheck"}) {
        SCOPED_TRACE(from);
        EndEngine();
        Settings("ads-sdk", std::string(R"({"default": {"load": {"latency": 0.5}, "expiresAfter": 1, "expiresFrom": ")") +
                                from + R"("}})");
        Ads();
        auto ad = LoadInterstitial();  // loaded at 0.5 s, now at 1.5 s
        ASSERT_TRUE(ad);
        Seconds(1.5);  // 2.5 s after the load
        // Counted from the load, the 1 s has run out by now although nobody has asked about the ad
        // before.
        if (std::string(from) == "load") {
            EXPECT_FALSE(ad->CanShowAd());
            continue;
        }
        // LoadInterstitial makes no such check itself, otherwise the time would already be running
        // here.
        EXPECT_TRUE(ad->CanShowAd());  // the first check starts the time
        Seconds(0.9);
        EXPECT_TRUE(ad->CanShowAd());
        // 0.9 + 0.2 = 1.1 s after the first check. The check at 0.9 s must not restart the time,
        // or the ad would still be showable here.
        Seconds(0.2);
        EXPECT_FALSE(ad->CanShowAd());
    }
}

TEST_F(AdsSdkLifecycle, AnAdShowsOnceAndOneAtATime) {
    // With 0 the ad does not close by itself, so the first one stays up until CloseShowing.
    Ads(R"({"headlessCloseAfter": 0})");
    auto first = LoadInterstitial("a");
    auto second = LoadInterstitial("b");
    first->Show();
    Frames(1);
    // Asked for while the first ad is on screen: refused with code 3, and the first stays.
    second->Show();
    Frames(1);
    EXPECT_EQ(sdk::AdsStandIn::Current().showing(), first);
    sdk::AdsStandIn::Current().CloseShowing();
    Frames(1);
    // The first ad has been used up by its one show, so this fails with code 1 though the screen
    // is free.
    first->Show();
    Frames(1);
    // The notes follow the calls: the first opens, the second is refused, the first closes, then
    // the first is refused.
    EXPECT_EQ(HeardNames(), (std::vector<std::string>{"opened", "failed 3", "closed", "failed 1"}));
    EXPECT_FALSE(first->CanShowAd());
    EXPECT_TRUE(second->CanShowAd()) << "a refused show leaves the ad as it was";
}

TEST_F(AdsSdkLifecycle, DestroyOfAnAdOnScreenTakesEffectAfterItCloses) {
    Ads(R"({"default": {"show": {"steps": [{"step": "opened", "at": 0}, {"step": "paid", "at": 0.5},
                                            {"step": "closed", "at": 1}]}}})");
    auto ad = LoadInterstitial();
    ad->Show();
    // Stops between opened (0 s) and paid (0.5 s), so the ad is on screen when Destroy is called.
    Seconds(0.2);
    ad->Destroy();
    // The destroy is put off until the close, but the ad already refuses another show.
    EXPECT_FALSE(ad->destroyed());
    EXPECT_FALSE(ad->CanShowAd());
    Seconds(2);
    // Paid and closed are still delivered after the call to Destroy, so a handler must expect
    // events until the close.
    EXPECT_EQ(HeardNames(), (std::vector<std::string>{"opened", "paid", "closed"}));
    EXPECT_TRUE(ad->destroyed());
    // An ad destroyed off screen hears nothing more.
    auto other = LoadInterstitial("b");
    other->Show();
    other->Destroy();
    HeardClear();
    Seconds(2);
    EXPECT_TRUE(other->destroyed());
}

TEST_F(AdsSdkLifecycle, ADestroyThatThrowsLeavesTheAdAsItWas) {
    // Set in the default entry, this reaches the full-screen ad and the banner below alike.
    Ads(R"({"default": {"destroyThrows": true}})");
    auto ad = LoadInterstitial();
    EXPECT_THROW(ad->Destroy(), sdk::SdkError);
    EXPECT_TRUE(ad->CanShowAd());
    auto banner = std::make_shared<sdk::BannerView>("unit-1", sdk::AdSize::Banner(), sdk::AdPosition::Top);
    banner->LoadAd({});
    EXPECT_THROW(banner->Destroy(), sdk::SdkError);
}

TEST_F(AdsSdkLifecycle, AShowThatThrowsShowsNothingAndLeavesTheAdShowable) {
    Ads(R"({"default": {"showThrows": true}})");
    auto ad = LoadInterstitial();
    // The error comes out of Show itself rather than through the failed event, so a caller has to
    // catch it.
    EXPECT_THROW(ad->Show(), sdk::SdkError);
    EXPECT_EQ(sdk::AdsStandIn::Current().showing(), nullptr);
    EXPECT_TRUE(ad->CanShowAd());
}

// The base for tests where input closes the ad. With headlessCloseAfter at 0 the ad cannot close
// on its own and hide an input that did nothing. The 800 x 600 screen is fixed because the tests
// turn the button's y, counted from the top, into input's y with 600 - y.
class AdsSdkClose : public AdsSdkLifecycle {
protected:
    void SetUp() override {
        Engine().AddSystem(std::make_unique<engine::InputSystem>(engine::InputSystem::Source::Injected));
        Ads(R"({"headlessCloseAfter": 0})");
        engine::Screen::SetSize(800, 600);
    }
};

TEST_F(AdsSdkClose, ThePlayerClosesWithThePointerTouchEscapeOrThePadsB) {
    struct Case {
        const char* name;
        // Takes the button's rectangle at the moment of the press, which the cases without a
        // position ignore.
        std::function<void(const sdk::ScreenRect&)> press;
        bool closes;
    };
    // The close button's centre, in input's pixels (origin bottom-left).
    auto centre = [](const sdk::ScreenRect& b) { return engine::Vector2{b.x + b.width / 2, 600 - (b.y + b.height / 2)}; };
    const Case cases[] = {
        {"pointer on the button", [&](const sdk::ScreenRect& b) { engine::Input::InjectPointer(centre(b), 0, true); }, true},
        {"touch on the button",
         [&](const sdk::ScreenRect& b) { engine::Input::InjectTouch(1, engine::TouchPhase::Began, centre(b)); }, true},
        {"Escape", [](const sdk::ScreenRect&) { engine::Input::InjectKey("escape", true); }, true},
        {"the pad's B", [](const sdk::ScreenRect&) { engine::Input::InjectGamepadButton(0, "b", true); }, true},
        {"pointer beside the button",
         [](const sdk::ScreenRect&) { engine::Input::InjectPointer({10, 10}, 0, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeardClear();
        auto ad = LoadInterstitial(c.name);
        ad->Show();
        // The ad must be up for a frame before the input arrives.
        Frames(1);
        c.press(sdk::AdsStandIn::Current().CloseButton());
        Frames(2);
        EXPECT_EQ(sdk::AdsStandIn::Current().showing() == nullptr, c.closes);
        // Every kind of input is released whichever one the case used, so nothing stays held into
        // the next case. The pointer and touch end at (10, 10), away from the button.
        engine::Input::InjectPointer({10, 10}, 0, false);
        engine::Input::InjectTouch(1, engine::TouchPhase::Ended, {10, 10});
        engine::Input::InjectKey("escape", false);
        engine::Input::InjectGamepadButton(0, "b", false);
        // Clears the ad left up by the press beside the button; after the other cases nothing is
        // showing any more.
        sdk::AdsStandIn::Current().CloseShowing();
        Frames(2);
    }
}

TEST_F(AdsSdkClose, TheCloseButtonKeepsClearOfTheNotch) {
    const sdk::ScreenRect whole = sdk::AdsStandIn::Current().CloseButton();
    // The area is 760 x 540 from the bottom left, which leaves 600 - 540 = 60 pixels at the top
    // and 800 - 760 = 40 at the right.
    engine::Screen::SetSafeArea({0, 0, 760, 540});  // 60 pixels of notch at the top, 40 at the right
    const sdk::ScreenRect notched = sdk::AdsStandIn::Current().CloseButton();
    // The safe area is shared screen state, so it is emptied again before the checks.
    engine::Screen::SetSafeArea({});
    // The button's y counts from the top, so moving down under the notch makes it larger.
    EXPECT_FLOAT_EQ(notched.y, whole.y + 60);
    EXPECT_FLOAT_EQ(notched.x, whole.x - 40);
}

// The press that closes the ad reaches no button of the game under the close button.
TEST_F(AdsSdkClose, ThePressOnTheCloseButtonDoesNotReachTheGameBelow) {
    engine::UiSystem::Get();
    engine::RegisterUiComponents();
    engine::GameObject* canvas = engine::GameObject::Create("GameCanvas");
    canvas->AddComponent<engine::RectTransform>();
    // A high order puts the game's button in front of ordinary canvases, so the ad has to hold the
    // press back even from there.
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1000;
    engine::GameObject* whole = engine::GameObject::Create("WholeScreenButton", canvas->transform());
    auto* rect = whole->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the button over the whole canvas, so
    // it lies under the close button wherever that is placed.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    whole->AddComponent<engine::Image>();
    int clicks = 0;
    whole->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    // The rectangle can be asked for with no ad up, so the same point serves both clicks.
    const sdk::ScreenRect b = sdk::AdsStandIn::Current().CloseButton();
    const engine::Vector2 at{b.x + b.width / 2, 600 - (b.y + b.height / 2)};
    // The press and the release fall in separate frames, as a click needs both.
    auto click = [&] {
        engine::Input::InjectPointer(at, 0, true);
        Frames(1);
        engine::Input::InjectPointer(at, 0, false);
        Frames(2);
    };
    // A trial click without an ad: unless it counts, an unchanged count later would prove nothing.
    click();
    ASSERT_EQ(clicks, 1) << "without an ad the press reaches the game's button";
    auto ad = LoadInterstitial();
    ad->Show();
    Frames(1);
    click();
    EXPECT_EQ(sdk::AdsStandIn::Current().showing(), nullptr);
    // Still the one trial click, though the same press has closed the ad.
    EXPECT_EQ(clicks, 1);
}

TEST_F(AdsSdkLifecycle, WithoutAWindowAFullScreenAdClosesItselfAfterTheSetTime) {
    Ads(R"({"headlessCloseAfter": 2})");
    auto ad = LoadInterstitial();
    ad->Show();
    // 1.9 s is just before the set 2 s, and the next 0.2 s passes it.
    Seconds(1.9);
    EXPECT_NE(sdk::AdsStandIn::Current().showing(), nullptr);
    Seconds(0.2);
    EXPECT_EQ(sdk::AdsStandIn::Current().showing(), nullptr);
    // The default script may send other events before the close, so just the last note is
    // compared.
    EXPECT_EQ(HeardNames().back(), "closed");
}

TEST_F(AdsSdkLifecycle, BannersReportTheirLoadAndPaidEventsWhileShown) {
    // The "bad" unit sets no latency and takes the default 0.2 s, so the banners' answers fall due
    // together.
    Ads(R"({"default": {"load": {"latency": 0.2}, "show": {"steps": [{"step": "paid", "at": 0.5}]}},
            "units": {"bad": {"load": {"outcome": "error", "code": 1, "message": "Invalid request."}}}})");
    // The name is captured by value, as the handlers run after this call has returned.
    auto listen = [this](sdk::BannerView& b, const std::string& name) {
        b.OnBannerAdLoaded.Subscribe([this, name] { Hear(name + " loaded"); });
        b.OnBannerAdLoadFailed.Subscribe(
            [this, name](const sdk::LoadAdError& e) { Hear(name + " failed " + e.GetMessage()); });
        b.OnAdPaid.Subscribe([this, name](const sdk::AdValue& v) { Hear(name + " paid " + std::to_string(v.Value)); });
    };
    auto shown = std::make_shared<sdk::BannerView>("good", sdk::AdSize::Banner(), sdk::AdPosition::Top);
    auto hidden = std::make_shared<sdk::BannerView>("hidden", sdk::AdSize::Banner(), sdk::AdPosition::Bottom);
    auto failing = std::make_shared<sdk::BannerView>("bad", sdk::AdSize::MediumRectangle(), 0, 0);
    auto dropped = std::make_shared<sdk::BannerView>("dropped", sdk::AdSize::Banner(), sdk::AdPosition::Top);
    listen(*shown, "shown");
    listen(*hidden, "hidden");
    listen(*failing, "failing");
    listen(*dropped, "dropped");
    sdk::AdRequest collapsible;
    collapsible.Extras["collapsible"] = "bottom";
    shown->LoadAd(collapsible);
    hidden->LoadAd({});
    // Hidden before its answer: the load is still reported, but no paid event follows.
    hidden->Hide();
    failing->LoadAd({});
    dropped->LoadAd({});
    // Destroyed before its answer, so neither loaded nor paid is heard.
    dropped->Destroy();
    // Covers the load at 0.2 s and the paid step 0.5 s later, 0.7 s in all.
    Seconds(1);
    // Answers due at the same time come in the order of the LoadAd calls.
    EXPECT_EQ(HeardNames(), (std::vector<std::string>{"shown loaded", "hidden loaded", "failing failed Invalid request.",
                                                      "shown paid 1500"}));
    const auto visible = sdk::AdsStandIn::Current().VisibleBanners();
    // A hidden, a failed and a destroyed banner do not count as visible.
    ASSERT_EQ(visible.size(), 1u);
    EXPECT_EQ(visible[0].first, shown);
    // The call log has the request's extras.
    bool extras = false;
    for (const auto& r : sdk::AdsStandIn::Current().log().Records())
        if (r.name == "BannerView.LoadAd" && r.unit == "good") extras = r.fields["extras"]["collapsible"] == "bottom";
    EXPECT_TRUE(extras);
}

// Reads the log's file while the engine is still running, so the records must already be on disk
// when their callbacks have run.
TEST_F(AdsSdkLifecycle, TheCallLogIsWrittenAsJsonLinesInTheDataFolder) {
    Ads();
    sdk::MobileAds::RaiseAdEventsOnMainThread(true);
    sdk::InterstitialAd::Load("unit-1", {}, [](auto, auto) {});
    Seconds(1);
    const std::string text = testsupport::ReadFile(sdk::AdsCallLog::File());
    std::vector<engine::Json> lines;
    // Takes each piece ended by a line feed, so a last record without one would be missed and the
    // count below would fail.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(engine::Json::parse(text.substr(start, end - start)));
    // Choosing the delivery thread is logged as a call too, so the load and its callback come
    // second and third.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "MobileAds.RaiseAdEventsOnMainThread");
    EXPECT_EQ(lines[1]["name"], "InterstitialAd.Load");
    EXPECT_EQ(lines[1]["type"], "call");
    EXPECT_EQ(lines[2]["name"], "InterstitialAd.Load callback");
    EXPECT_EQ(lines[2]["type"], "callback");
    EXPECT_EQ(lines[2]["thread"], "main");
    EXPECT_EQ(lines[2]["frame"], 31);  // due at 0.5 s, in frame 30; run at the next frame's start
    EXPECT_EQ(lines[2]["unit"], "unit-1");
}

}  // namespace
}  // namespace sdktest
