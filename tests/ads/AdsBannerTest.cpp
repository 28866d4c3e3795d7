/*
 * Checks the banner side of AdsManager: which requests reach the banner's adapter, and how the
 * screen makes room for the banner. The fixture puts a recording adapter in the AdMob slot and
 * gives the manager a UI root whose height the area refresh needs. Requests go through the
 * manager's static calls and come out as a list of adapter calls. The placeholder works the other
 * way, from its parent's size to the safe area in the shared settings, so those settings are
 * dropped from the cache before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsBannerArea.h"
#include "ads/AdsBannerObj.h"
#include "ads/AdsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "tests/ads/TestAdapter.h"

namespace ads_banner_test {

using Base::Ads::AdMediation;
using Base::Ads::AdsManager;
using Base::Ads::BannerPos;

constexpr double kFrame = 1.0 / 60.0;

// Notes the order of the calls and does nothing else. It never reports a loaded or shown banner,
// so what the tests see comes from the manager.
struct BannerCalls : ads_test::TestAdapter {
    std::vector<std::string> calls;
    void BannerInit() override { calls.push_back("init"); }
    void BannerShow() override { calls.push_back("show"); }
    void BannerHide() override { calls.push_back("hide"); }
    void BannerDestroy() override { calls.push_back("destroy"); }
};

class AdsBannerTest : public testing::Test {
protected:
    AdsBannerTest() {
        AdsManager::ResetStatics();
        Base::Ads::AdsSettings::ResetCache();
        auto* go = engine::GameObject::Create("AdsManager");
        manager = go->AddComponent<AdsManager>();
        adapter = go->AddComponent<BannerCalls>();
        manager->admob = adapter;  // the shipped settings serve the banner on ADMOB
        root = engine::GameObject::Create("UIRoot")->AddComponent<engine::RectTransform>();
        manager->parentTransform = root;
    }
    ~AdsBannerTest() override {
        AdsManager::ResetStatics();
        Base::Ads::AdsSettings::ResetCache();  // the placeholder writes the safe area into it
    }
    // The half rounds to the nearest frame. 0.3 s is 18 frames, but the division may give slightly
    // less than 18 and the cast alone would then drop one.
    void Seconds(double s) { e.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }

    engine::Engine e;
    engine::LogCapture log;
    AdsManager* manager = nullptr;
    BannerCalls* adapter = nullptr;
    engine::RectTransform* root = nullptr;
};

TEST_F(AdsBannerTest, RequestsAreRecordedAndGoToTheBannerNetwork) {
    AdsManager::InitBanner();
    AdsManager::ShowBanner();
    AdsManager::HideBanner();
    // The flag holds what the game last asked for, so hiding clears what ShowBanner had set.
    EXPECT_FALSE(AdsManager::IsShowBannerRequest);
    AdsManager::DestroyBanner();
    EXPECT_EQ(adapter->calls, (std::vector<std::string>{"init", "show", "hide", "destroy"}));
    // An ad-free player's request is recorded but shows nothing; nor does a rectangle request.
    AdsManager::UserData()->SetIsRemovedAds(true);
    adapter->calls.clear();
    AdsManager::ShowBanner();
    EXPECT_TRUE(AdsManager::IsShowBannerRequest);
    AdsManager::ShowMrec(BannerPos::Center, {1, 2});
    // Unlike the banner's, an ad-free player's rectangle request is not even remembered: the flag
    // stays false and the position stays None.
    EXPECT_FALSE(AdsManager::IsShowMrecRequest);
    EXPECT_EQ(AdsManager::lastMrecPos, BannerPos::None);
    EXPECT_TRUE(adapter->calls.empty());
}

TEST_F(AdsBannerTest, TheStartUpRefreshesTheAreasThenStartsTheBannerWhenAsked) {
    // The area refresh waits until the root has a height, and the start waits for the refresh.
    // With a height of 0, IsInit would not become true here.
    root->SetSizeDelta({1080, 1000});
    manager->StartCoroutine(AdsManager::DOInit(true));
    EXPECT_FALSE(AdsManager::IsInit);  // waits for AdMob's start and the banner-area refresh
    Seconds(0.5);
    EXPECT_TRUE(AdsManager::IsInit);
    EXPECT_TRUE(AdsManager::IsShowBannerRequest);
    // The start only initialises the banner. The wish to show it is kept in the flag, and no
    // separate "show" call is made.
    EXPECT_EQ(adapter->calls, (std::vector<std::string>{"init"}));
}

TEST_F(AdsBannerTest, BecomingAdFreeEmptiesTheBannerAreasAndDestroysTheBanner) {
    root->SetSizeDelta({1080, 0});  // laid out later
    auto* placeholder = engine::GameObject::Create("BannerObj")->AddComponent<Base::Ads::AdsBannerObj>();
    auto* areaGo = engine::GameObject::Create("Area");
    // Kept inactive until the anchors are set, so the area finds its full-screen layout when
    // activation registers it.
    areaGo->SetActive(false);
    auto* rect = areaGo->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    areaGo->AddComponent<Base::Ads::AdsBannerArea>();
    areaGo->SetActive(true);  // registers and starts a refresh
    ASSERT_EQ(AdsManager::AdsBannerAreaList.size(), 1u);
    Seconds(1);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.f);  // the root has no height yet: still waiting
    root->SetSizeDelta({1080, 1000});
    Seconds(0.3);
    // 50 is the banner area in the shipped settings. Divided by the root's height of 1000, it
    // moves the bottom anchor up to 0.05.
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.05f);  // 50 of 1000 kept for the banner at the bottom
    EXPECT_TRUE(placeholder->gameObject()->activeSelf());

    AdsManager::UserData()->SetIsRemovedAds(true);  // the purchase refreshes the areas
    Seconds(0.3);
    EXPECT_FLOAT_EQ(rect->anchorMin().y, 0.f);
    EXPECT_FALSE(placeholder->gameObject()->activeSelf());
    // A single call: the purchase destroys the banner once, and no "init" precedes it because this
    // test never ran the manager's start.
    EXPECT_EQ(adapter->calls, (std::vector<std::string>{"destroy"}));
    areaGo->SetActive(false);
    EXPECT_TRUE(AdsManager::AdsBannerAreaList.empty());
}

// The banner keeps 1080 to 158.8235, a ratio of 6.8, along the parent's shorter side: for 480 the
// height is 480 / 6.8 = 70.5882. The published safe area is a whole number with the fraction cut
// off, so 158.8235 gives 158 and 70.5882 gives 70. The expected aspectRatio matches the width over
// 480: 1080 / 480 = 2.25.
TEST_F(AdsBannerTest, ThePlaceholderKeepsTheBannersProportionsAndPublishesItsHeight) {
    auto* parentGo = engine::GameObject::Create("Screen");
    auto* parent = parentGo->AddComponent<engine::RectTransform>();
    auto* go = engine::GameObject::Create("BannerObj", parentGo->transform());
    auto* own = go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::AspectRatioFitter>();
    auto* placeholder = go->AddComponent<Base::Ads::AdsBannerObj>();
    placeholder->isDebug = true;
    auto* settings = AdsManager::SettingsAds();
    struct Case {
        engine::Vector2 parentSize;
        engine::Vector2 ownSize;
        int safeArea;
        float aspectRatio;
    } cases[] = {
        {{1080, 1920}, {1080, 158.8235f}, 158, 2.25f},  // portrait: along the width
        {{1920, 1080}, {1080, 158.8235f}, 158, 2.25f},  // landscape: along the height
        {{480, 800}, {480, 70.5882f}, 70, 1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.safeArea);
        parent->SetSizeDelta(c.parentSize);
        // The placeholder notices a new parent size in its frame update, so one frame has to pass
        // before the sizes are read.
        e.RunFrames(1, kFrame);
        EXPECT_NEAR(own->sizeDelta().x, c.ownSize.x, 1e-3);
        EXPECT_NEAR(own->sizeDelta().y, c.ownSize.y, 1e-3);
        EXPECT_EQ(settings->customSafeBannerArea, c.safeArea);
        EXPECT_FLOAT_EQ(placeholder->aspectRatio, c.aspectRatio);
    }
    EXPECT_TRUE(log.Contains("customSafeBannerArea Changed: 158 aspectRatio: 2.250"));
    // An unchanged parent changes nothing, whatever else wrote the safe area.
    settings->customSafeBannerArea = 7;
    e.RunFrames(3, kFrame);
    EXPECT_EQ(settings->customSafeBannerArea, 7);
}

// The object differs from the one above in lacking an AspectRatioFitter. Without it the
// placeholder does not pick up its parent, and the safe area keeps the shipped 50 although the
// parent's 1080 width would give 158.
TEST_F(AdsBannerTest, APlaceholderWithoutAnAspectControlFollowsNoParentOfItsOwnAccord) {
    auto* parentGo = engine::GameObject::Create("Screen");
    parentGo->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
    auto* go = engine::GameObject::Create("BannerObj", parentGo->transform());
    go->AddComponent<engine::RectTransform>();
    auto* placeholder = go->AddComponent<Base::Ads::AdsBannerObj>();
    e.RunFrames(2, kFrame);
    EXPECT_EQ(AdsManager::SettingsAds()->customSafeBannerArea, 50);
    EXPECT_FALSE(placeholder->parent);
}

}  // namespace ads_banner_test
