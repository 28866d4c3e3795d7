// The banner's room in the screens, end to end: the placeholder measures the banner, the
// manager's update moves the areas by it, and a screen brings the rectangle ad with it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ads/AdsBannerArea.h"
#include "ads/AdsBannerObj.h"
#include "ads/AdsManager.h"
#include "ads/placements/ControlBannerAds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "tests/ads/TestAdmob.h"

namespace banner_layout_test {

using Base::Ads::AdsManager;
using Base::Ads::BannerPos;
using Strings = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// The rectangle requests as the AdMob adapter receives them, with their place.
struct RectangleCalls : ads_test::TestAdmob {
    // One entry per show request: the position's number, a space and the two offsets, so a request
    // at 24 and 22 ends in " 24,22". Hides leave no entry here and are found in calls.
    Strings shown;
    void MrecShow(BannerPos position, std::pair<int, int> offset, const std::string& placement,
                  const std::string& item) override {
        // The base still has to run, or calls would miss its entry for this request.
        TestAdmob::MrecShow(position, offset, placement, item);
        shown.push_back(std::to_string(static_cast<int>(position)) + " " +
                        std::to_string(offset.first) + "," + std::to_string(offset.second));
    }
};

// The manager gets the recording adapter and a root rectangle as its parent transform. Tests that
// measure the banner set the root's size themselves before the placeholder runs.
class BannerLayoutTest : public testing::Test {
protected:
    BannerLayoutTest() {
        Reset();
        auto* go = engine::GameObject::Create("AdsManager");
        manager = go->AddComponent<AdsManager>();
        admob =
            engine::GameObject::Create("Admob", go->transform())->AddComponent<RectangleCalls>();
        manager->admob = admob;
        root = engine::GameObject::Create("UIRoot")->AddComponent<engine::RectTransform>();
        manager->parentTransform = root;
    }
    ~BannerLayoutTest() override { Reset(); }
    static void Reset() {
        AdsManager::ResetStatics();
        Base::Ads::AdsSettings::ResetCache();  // the placeholder writes the safe area into it
    }
    void Frames(int n) { e.RunFrames(n, kFrame); }

    // A screen under the root, laid out over the given anchors, that makes room for the banner.
    engine::RectTransform* Area(const char* name, engine::Vector2 min, engine::Vector2 max) {
        // Built switched off, so that the anchors are set before the area component becomes
        // active. The caller must switch the screen on, either through areas or through the
        // returned rectangle.
        auto* go = engine::GameObject::Create(name, root->transform());
        go->SetActive(false);
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchors(min, max);
        go->AddComponent<Base::Ads::AdsBannerArea>();
        areas.push_back(go);
        return rect;
    }

    engine::Engine e;
    engine::LogCapture log;
    AdsManager* manager = nullptr;
    RectangleCalls* admob = nullptr;
    engine::RectTransform* root = nullptr;
    std::vector<engine::GameObject*> areas;
};

TEST_F(BannerLayoutTest, APortraitScreenKeepsTheMeasuredBannerFreeAndGetsItsLayoutBackWithAdsOff) {
    root->SetSizeDelta({1080, 1920});
    auto* barGo = engine::GameObject::Create("BannerObj", root->transform());
    auto* bar = barGo->AddComponent<engine::RectTransform>();
    barGo->AddComponent<engine::AspectRatioFitter>();
    auto* placeholder = barGo->AddComponent<Base::Ads::AdsBannerObj>();
    Frames(1);  // the placeholder measures itself after the frame's updates
    EXPECT_NEAR(bar->sizeDelta().x, 1080, 1e-3);
    // The height is 1080 / 6.8 = 158.82. The setting below keeps the whole part, 158, and the 2.25
    // is the screen's width against the default one, 1080 / 480.
    EXPECT_NEAR(bar->sizeDelta().y, 158.82, 5e-3);
    EXPECT_EQ(AdsManager::SettingsAds()->customSafeBannerArea, 158);
    EXPECT_FLOAT_EQ(placeholder->aspectRatio, 2.25f);

    engine::RectTransform* home = Area("Home", {0, 0}, {1, 1});
    engine::RectTransform* hud = Area("Hud", {0, 0.1f}, {0.5f, 0.9f});
    for (auto* go : areas) go->SetActive(true);
    Frames(10);
    // The share of the screen's height, worked out from the stored 158 and not from the measured
    // 158.82.
    const float share = 158.f / 1920.f;  // ≈ 0.0823
    EXPECT_NEAR(share, 0.0823, 1e-4);
    EXPECT_FLOAT_EQ(home->anchorMin().y, share);
    // Added to the screen's own lower anchor and not put in its place: 0.1 + 0.0823 = 0.1823.
    EXPECT_FLOAT_EQ(hud->anchorMin().y, 0.1f + share);
    // Only the banner's edge moves.
    EXPECT_FLOAT_EQ(home->anchorMax().y, 1.f);
    EXPECT_FLOAT_EQ(hud->anchorMin().x, 0.f);
    EXPECT_FLOAT_EQ(hud->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(hud->anchorMax().y, 0.9f);
    EXPECT_TRUE(barGo->activeSelf());

    AdsManager::UserData()->SetIsRemovedAds(true);  // ads off
    // The change is picked up in the frames that follow; both lower anchors then return to where
    // they started, 0 and 0.1.
    Frames(10);
    EXPECT_FLOAT_EQ(home->anchorMin().y, 0.f);
    EXPECT_FLOAT_EQ(hud->anchorMin().y, 0.1f);
    EXPECT_FLOAT_EQ(hud->anchorMax().y, 0.9f);
    EXPECT_FALSE(barGo->activeSelf());
}

// With isCheck true, opening the screen shows the rectangle and closing hides it; with false,
// opening hides it and closing shows it. Either way there is one show per round, so shown holds a
// single entry, and the request flag flips on closing.
TEST_F(BannerLayoutTest, AScreenBringsTheRectangleWithItAndTakesItAwayOnClose) {
    struct Case {
        const char* name;
        bool isCheck;
        Strings onOpen, onClose;
        bool requestedWhileOpen;
    } cases[] = {
        {"default: the rectangle with the screen", true, {"MrecShow default"}, {"MrecHide"}, true},
        {"clear: the screen stays clear of it", false, {"MrecHide"}, {"MrecShow default"}, false},
    };
    const std::string leftCentre =
        std::to_string(static_cast<int>(BannerPos::LeftCenter)) + " 24,22";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* screen = engine::GameObject::Create("SettingsPanel");
        screen->SetActive(false);
        // Set while the screen is off, since switching it on makes the request at once.
        screen->AddComponent<Base::Ads::ControlBannerAds>()->isCheck = c.isCheck;
        admob->calls.clear();
        admob->shown.clear();
        screen->SetActive(true);
        EXPECT_EQ(admob->calls, c.onOpen);
        EXPECT_EQ(AdsManager::IsShowMrecRequest, c.requestedWhileOpen);
        Frames(2);
        EXPECT_EQ(admob->calls, c.onOpen);  // nothing more while it stays open
        screen->SetActive(false);
        Strings both = c.onOpen;
        both.insert(both.end(), c.onClose.begin(), c.onClose.end());
        EXPECT_EQ(admob->calls, both);
        EXPECT_EQ(admob->shown,
                  Strings{leftCentre});  // always at the left centre, clear of the edge
        EXPECT_EQ(AdsManager::IsShowMrecRequest, !c.requestedWhileOpen);
        engine::Destroy(screen);
        Frames(1);
    }
}

TEST_F(BannerLayoutTest, AnAdFreePlayersScreenAsksForNoRectangle) {
    // Set before the screen exists, because the object is created active and the component can act
    // as soon as it is added.
    AdsManager::UserData()->SetIsRemovedAds(true);
    auto* screen = engine::GameObject::Create("CompletePanel");
    screen->AddComponent<Base::Ads::ControlBannerAds>();
    EXPECT_FALSE(AdsManager::IsShowMrecRequest);
    screen->SetActive(false);
    // Covers the whole life of the screen: a single hide and no show at all.
    EXPECT_EQ(admob->calls, Strings{"MrecHide"});
}

TEST_F(BannerLayoutTest, AnAreaMovesOnlyWhileABannerNetworkIsSetAndNamesItselfWithoutARectangle) {
    engine::RectTransform* home = Area("Home", {0, 0.2f}, {1, 0.8f});
    home->gameObject()->SetActive(true);
    auto* area = home->gameObject()->GetComponent<Base::Ads::AdsBannerArea>();
    // With no banner network the call leaves the anchors alone; the same call with AdMob set gives
    // 0.2 + 0.1 = 0.3.
    AdsManager::SettingsAds()->useBanner = Base::Ads::AdMediation::NONE;
    area->SetArea(0.1f, BannerPos::BottomCenter);
    EXPECT_FLOAT_EQ(home->anchorMin().y, 0.2f);
    AdsManager::SettingsAds()->useBanner = Base::Ads::AdMediation::ADMOB;
    area->SetArea(0.1f, BannerPos::BottomCenter);
    EXPECT_FLOAT_EQ(home->anchorMin().y, 0.3f);
    // Each call starts from the original anchors, not from the last result: the bottom goes back
    // from 0.3 to 0.2 and the top moves down, 0.8 - 0.1 = 0.7.
    area->SetArea(0.1f, BannerPos::TopCenter);
    EXPECT_FLOAT_EQ(home->anchorMin().y, 0.2f);
    EXPECT_FLOAT_EQ(home->anchorMax().y, 0.7f);
    area->SetArea(
        0.9f, BannerPos::BottomCenter);  // more than the area holds: it closes, never turns over
    // 0.2 + 0.9 = 1.1 would pass the top at 0.8, so the bottom stops there and the area has no
    // height.
    EXPECT_FLOAT_EQ(home->anchorMin().y, 0.8f);
    EXPECT_FLOAT_EQ(home->anchorMax().y, 0.8f);

    // Without a rectangle the call logs an error with the object's name, and the same component
    // works once a rectangle is added.
    auto* bare = engine::GameObject::Create("Bare", root->transform());
    bare->AddComponent<Base::Ads::AdsBannerArea>()->SetArea(0.1f, BannerPos::BottomCenter);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bare AdsBannerArea rectTransform NULL"));
    // Given a rectangle later, the area lays out from that rectangle's anchors.
    auto* late = bare->AddComponent<engine::RectTransform>();
    late->SetAnchors({0.1f, 0.1f}, {0.9f, 0.9f});
    bare->GetComponent<Base::Ads::AdsBannerArea>()->SetArea(0.1f, BannerPos::BottomCenter);
    EXPECT_FLOAT_EQ(late->anchorMin().x, 0.1f);
    EXPECT_FLOAT_EQ(late->anchorMin().y, 0.2f);
    EXPECT_FLOAT_EQ(late->anchorMax().y, 0.9f);
}

TEST_F(BannerLayoutTest, APlaceholderWithBadProportionsKeepsTheSafeAreaAndSaysSo) {
    const float nan = std::numeric_limits<float>::quiet_NaN(),
                inf = std::numeric_limits<float>::infinity();
    // The first four cases spoil the proportions and the last four the screen width, each beside a
    // good value of the other. Zero, a negative, NaN and infinity must each be refused.
    struct Case {
        float screenWidth, aspectRatio;
    } cases[] = {{480, 0},  {480, -6.8f}, {480, nan},  {480, inf},
                 {0, 6.8f}, {-480, 6.8f}, {nan, 6.8f}, {inf, 6.8f}};
    root->SetSizeDelta({1080, 1920});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenWidth) + " " + std::to_string(c.aspectRatio));
        // A value no measurement here would give (the good proportions gave 158), so finding it
        // afterwards means nothing was written.
        AdsManager::SettingsAds()->customSafeBannerArea = 77;
        // A capture per case, so the count of 1 below is not added up over the cases.
        engine::LogCapture caseLog;
        auto* go = engine::GameObject::Create("BannerObj", root->transform());
        auto* own = go->AddComponent<engine::RectTransform>();
        own->SetSizeDelta({320, 50});
        go->AddComponent<engine::AspectRatioFitter>();
        auto* placeholder = go->AddComponent<Base::Ads::AdsBannerObj>();
        // Can still be set after AddComponent, since the placeholder first measures itself after a
        // frame's updates.
        placeholder->defaultScreenWidth = c.screenWidth;
        placeholder->defaultAspectRatio = c.aspectRatio;
        Frames(3);
        EXPECT_EQ(AdsManager::SettingsAds()->customSafeBannerArea, 77);
        EXPECT_FLOAT_EQ(own->sizeDelta().x, 320);
        EXPECT_FLOAT_EQ(own->sizeDelta().y, 50);
        EXPECT_EQ(caseLog.Count(engine::LogLevel::Error), 1);  // once, not every frame
        EXPECT_TRUE(caseLog.Contains(engine::LogLevel::Error, "BannerObj AdsBannerObj"));
        engine::Destroy(go);
        Frames(1);
    }
}

}  // namespace banner_layout_test
