// The AdMob banner as the game sees it (shown or hidden by the last banner request, collapsible
// on request, back in its place after a resume) and the rectangle and app-open placements the
// adapter fronts, found through its slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectBuilder.h"
#include "tests/ads/AdmobWorld.h"

namespace admob_banner_test {

using namespace admob_test;
using Base::Ads::BannerPos;
using enum Base::Ads::AdEvent;

// The last call of a name the stand-in saw, with its fields.
engine::Json LastCall(const std::string& name) {
    // Later records overwrite earlier ones, so the most recent matching call remains. A name that
    // was not called returns the default-constructed value, which then fails the caller's
    // comparison.
    engine::Json last;
    for (const auto& r : sdk::AdsStandIn::Current().log().Records())
        if (r.type == "call" && r.name == name) last = r.fields;
    return last;
}

// Runs the same life of a banner twice. The first load obeys the request flag, then explicit show,
// hide and destroy calls must work whichever way the banner started.
TEST(AdmobBanner, ALoadedBannerFollowsTheLastBannerRequest) {
    for (bool requested : {true, false}) {
        SCOPED_TRACE(requested);
        AdmobWorld w;
        w.Start(false, 1);
        // Set before BannerInit, because the banner that arrives during the following second is
        // shown or kept hidden according to this flag.
        AdsManager::IsShowBannerRequest = requested;
        w.admob->BannerInit();
        w.Seconds(1);
        ASSERT_NE(w.admob->bannerView, nullptr);
        EXPECT_EQ(w.admob->StatusBanner(), requested ? ShowSuccess : LoadAvaiable);  // paid while shown
        EXPECT_EQ(w.admob->bannerView->visible(), requested);
        w.admob->BannerShow();
        EXPECT_TRUE(w.admob->bannerView->visible());
        w.admob->BannerHide();
        EXPECT_FALSE(w.admob->bannerView->visible());
        // A second owner of the view. BannerDestroy clears the adapter's pointer, and this copy
        // keeps the object alive so that its destroyed state can still be read.
        auto view = w.admob->bannerView;
        w.admob->BannerDestroy();
        EXPECT_TRUE(view->destroyed());
        EXPECT_EQ(w.admob->bannerView, nullptr);
    }
}

TEST(AdmobBanner, NoBannerForAnAdFreePlayerOrBeforeTheSdkStarted) {
    AdmobWorld w;
    w.admob->BannerInit();  // not started
    w.Start(false, 1);
    // The SDK is started by now, so the ad-free flag is the only reason left for the next two
    // calls to load nothing.
    AdsManager::UserData()->SetIsRemovedAds(true);
    w.admob->BannerInit();
    w.admob->BannerShow();
    w.Seconds(1);
    // One check covers both refusals, since the log still holds whatever the call before the start
    // would have asked for.
    EXPECT_TRUE(w.Calls("BannerView.LoadAd").empty());
    // Put back by hand because the user data is reached through a static call and not through w.
    // The check above is an EXPECT, so this line runs even when that check fails.
    AdsManager::UserData()->SetIsRemovedAds(false);
}

TEST(AdmobBanner, ACollapsibleBannerAsksForItAtTheBottom) {
    for (bool collapsible : {false, true}) {
        AdmobWorld w;
        // Chosen before the banner is set up, since the extras travel with the load request that
        // BannerInit makes at once; no frame is run before the log is read.
        w.admob->useCollapsible = collapsible;
        w.Start(false, 1);
        w.admob->BannerInit();
        const engine::Json extras = LastCall("BannerView.LoadAd")["extras"];
        // Without the option the extras must be an empty object. A missing field would read as
        // null and not compare equal.
        const engine::Json wanted = collapsible ? engine::Json{{"collapsible", "bottom"}} : engine::Json::object();
        EXPECT_EQ(extras, wanted);
    }
}

TEST(AdmobBanner, TheSizeAndEdgeOfTheBannerAndItsPlaceAfterAResume) {
    struct Case {
        bool fixSmall;
        BannerPos position;
        std::vector<int> size;
        const char* edge;     // where it is made
        const char* resumed;  // where the resume puts it
    } cases[] = {
        {true, BannerPos::TopCenter, {320, 50}, "Top", "Top"},
        {true, BannerPos::BottomCenter, {320, 50}, "Bottom", "Custom"},  // placed above the bottom inset
        {false, BannerPos::TopCenter, {411, 64}, "Top", "Top"},          // adaptive, the full safe width
        {false, BannerPos::BottomCenter, {411, 64}, "Bottom", "Bottom"},
    };
    // The second row, traced: the view is made at Bottom, stays there when the pause begins, and
    // reads Custom one frame after the pause ends. The other three rows resume on the edge they
    // were made with.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edge) + (c.fixSmall ? " small" : " adaptive"));
        AdmobWorld w;
        engine::Screen::SetSize(1080, 1920);
        // The settings are changed through this reference before the start and the set-up, because
        // size and edge are fixed when the view is constructed.
        Base::Ads::AdsSettings& s = *AdsManager::SettingsAds();
        s.fixBannerSmallSize = c.fixSmall;
        s.bannerPosition = c.position;
        w.Start(false, 1);
        w.admob->BannerInit();
        const engine::Json made = LastCall("BannerView.BannerView");
        EXPECT_EQ(made["size"], engine::Json(c.size));
        EXPECT_EQ(made["position"], c.edge);
        w.admob->OnApplicationPause(true);  // going away moves nothing
        EXPECT_EQ(sdk::AdPositionName(w.admob->bannerView->position()), std::string(c.edge));
        w.admob->OnApplicationPause(false);
        w.Frames(1);  // a custom place is queued to the main thread
        EXPECT_EQ(sdk::AdPositionName(w.admob->bannerView->position()), std::string(c.resumed));
    }
}

// Placements that note what the adapter asks of them.
class FakeMrec : public engine::Behaviour, public Base::Ads::IAdmobMrec {
public:
    std::vector<std::string> calls;
    // Selects the adapter's path in MrecShow: false leads to InitAd and IELoadAd, true leads
    // straight to ShowAd.
    bool ready = false;
    bool isCanShowAd() const override { return ready; }
    void ShowAd(BannerPos position, std::pair<int, int> offset) override {
        calls.push_back("ShowAd " + std::string(engine::EnumName(position)) + " " + std::to_string(offset.first) +
                        "," + std::to_string(offset.second));
    }
    void InitAd(const std::vector<std::string>& list) override {
        // Only the first id is noted, with a dash for an empty list, so that a missing
        // configuration would show up in the expected text.
        calls.push_back("InitAd " + (list.empty() ? std::string("-") : list.front()));
    }
    // The offset is left unnamed and does not appear in the note, so this fake cannot tell whether
    // the adapter passed the right one while loading. ShowAd does note it.
    engine::Routine IELoadAd(LoadResult result, BannerPos position, std::pair<int, int>, std::string adUnitId,
                             std::string placementName, std::string itemName, float timeOut) override {
        calls.push_back("IELoadAd " + std::string(engine::EnumName(position)) + " [" + adUnitId + "] " +
                        placementName + " " + itemName + " " + std::to_string(static_cast<int>(timeOut)) +
                        (result ? " with result" : ""));
        // Makes this function a coroutine that ends without suspending. The result callback is
        // noted but not called.
        co_return;
    }
    void HideAd() override { calls.push_back("HideAd"); }
};

class FakeAppOpen : public engine::Behaviour, public Base::Ads::IAdmobAppOpen {
public:
    int frames = 3;  // how long the ad takes to go
    std::vector<std::string> calls;
    // Notes the call, holds the caller for the given number of frames, and only then reports
    // Close. That lets a test tell a show that waits from one that returns early.
    engine::Routine WaitUntilShow(Base::Ads::AdCallback result, std::string placement, std::string item,
                                  float timeOut) override {
        calls.push_back("WaitUntilShow " + placement + " " + item + " " + std::to_string(static_cast<int>(timeOut)));
        for (int i = 0; i < frames; ++i) co_await engine::NextFrame{};
        // An empty callback is allowed, so it is tested before the call.
        if (result) result(Close, Base::Ads::AdType::AppOpen);
    }
};

class AdmobPlacements : public testing::Test {
protected:
    AdmobPlacements() {
        // The constructor runs for each test of the fixture, but a static local is initialised
        // once, so the types are registered a single time per process. The builder needs these
        // names to turn the JSON below into components.
        static const bool registered = [] {
            engine::ComponentRegistry::Register<AdmobHelper>("AdmobHelper");
            engine::ComponentRegistry::Register<FakeMrec>("FakeMrec");
            engine::ComponentRegistry::Register<FakeAppOpen>("FakeAppOpen");
            return true;
        }();
        (void)registered;
    }
    AdmobWorld w;
};

TEST_F(AdmobPlacements, EmptySlotsShowNoRectangleAndEndTheAppOpenShowAtOnce) {
    w.Start(false, 1);
    w.admob->MrecShow(BannerPos::Center, {0, 0}, "default", "default");
    w.admob->MrecHide();
    int ended = 0;
    // The lambda captures nothing on purpose. A coroutine copies its parameters into its own
    // frame, while captures would live in the temporary lambda, which is gone after this
    // statement. The counter goes in by reference and outlives the coroutine.
    w.admob->StartCoroutine([](AdmobHelper* a, int& done) -> engine::Routine {
        co_await a->DOShowAppOpen(nullptr, "app_open", "default", 8);
        ++done;
    }(w.admob, ended));
    // No frame has run since the coroutine started, so an empty slot must finish the show without
    // suspending even once.
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(w.log.Count(engine::LogLevel::Error), 0);
}

TEST_F(AdmobPlacements, TheSlotsFindThePlacementsOfTheirObjectsAndTheAdapterDrivesThem) {
    // The object named Mrec carries an app-open component ahead of the rectangle one. The slot
    // therefore has to pick by interface, not take the first component it meets.
    engine::GameObject* root = engine::ObjectBuilder::Build(
        engine::Json::parse(R"({"name": "Ads", "components": [{"type": "AdmobHelper", "mRec": "Mrec", "appOpen": "Open"}],
            "children": [{"name": "Mrec", "components": [{"type": "FakeAppOpen"}, {"type": "FakeMrec"}]},
                         {"name": "Open", "components": [{"type": "FakeAppOpen"}]}]})"),
        "test", nullptr);
    ASSERT_NE(root, nullptr);
    auto* admob = root->GetComponent<AdmobHelper>();
    ASSERT_NE(admob, nullptr);
    auto* mrec = dynamic_cast<FakeMrec*>(admob->mRec.get());
    auto* open = dynamic_cast<FakeAppOpen*>(admob->appOpen.get());
    ASSERT_NE(mrec, nullptr) << "the first component that is a rectangle placement";
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->gameObject()->name, "Open");

    admob->MrecShow(BannerPos::TopCenter, {0, -32}, "P", "I");  // the SDK not started: nothing
    EXPECT_TRUE(mrec->calls.empty());
    // This adapter came from the builder and is not the one that w starts, so its flag is set by
    // hand.
    admob->isInit = true;
    admob->MrecShow(BannerPos::TopCenter, {0, -32}, "P", "I");
    mrec->ready = true;
    admob->MrecShow(BannerPos::LeftCenter, {24, 22}, "P", "I");
    admob->MrecHide();
    // The call before the start left no entry. The one at TopCenter found nothing ready, so it set
    // the placement up and loaded with an empty unit id and 5 seconds of patience. The one at
    // LeftCenter found it ready and showed it with its offset.
    EXPECT_EQ(mrec->calls, (std::vector<std::string>{"InitAd ks-standin/android/mrec/1", "IELoadAd TopCenter [] P I 5",
                                                     "ShowAd LeftCenter 24,22", "HideAd"}));

    std::vector<Heard> heard;
    bool ended = false;
    admob->StartCoroutine([](AdmobHelper* a, std::vector<Heard>& h, bool& done) -> engine::Routine {
        co_await a->DOShowAppOpen([&h](AdEvent e, AdType t) { h.push_back({e, t}); }, "app_open", "default", 8);
        done = true;
    }(admob, heard, ended));
    EXPECT_EQ(open->calls, std::vector<std::string>{"WaitUntilShow app_open default 8"});
    // The fake holds for 3 frames, so after 2 the show is still open. The 3 frames that follow
    // make 5 in all, enough for the fake to finish and the waiting coroutine to resume.
    w.Frames(2);
    EXPECT_FALSE(ended) << "the show waits for the ad to go";
    w.Frames(3);
    EXPECT_TRUE(ended);
    EXPECT_EQ(heard, (std::vector<Heard>{{Close, Base::Ads::AdType::AppOpen}}));

    // A placement that goes ends the wait on it.
    open->frames = 1000;
    ended = false;
    admob->StartCoroutine([](AdmobHelper* a, bool& done) -> engine::Routine {
        co_await a->DOShowAppOpen(nullptr, "app_open", "default", 8);
        done = true;
    }(admob, ended));
    // With 1000 frames to wait, the fake cannot finish by itself within the next 3, so an end of
    // the show can only come from the object's destruction.
    engine::Destroy(open->gameObject());
    w.Frames(3);
    EXPECT_TRUE(ended);
    // The slot must read as empty once its object is gone, not keep pointing at the destroyed
    // component.
    EXPECT_FALSE(admob->appOpen);
    admob->MrecHide();
}

}  // namespace admob_banner_test
