// The rectangle on the SDK stand-in, in both delivery modes: its loads and their outcomes, the
// walk over its id list, the view kept hidden until a rectangle is asked for, the paid event.
#include <gtest/gtest.h>

#include "ads/placements/AdmobMrec.h"
#include "tests/ads/placements/PlacementWorld.h"

namespace placement_test {
namespace mrec {

using Base::Ads::AdmobMrec;
using Base::Ads::BannerPos;

constexpr const char* kUnits = R"({
  "default": {"load": {"latency": 0.5}},
  "units": {
    "fill": {},
    "error-a": {"load": {"outcome": "error", "latency": 0.25, "message": "No fill."}},
    "error-b": {"load": {"outcome": "error", "latency": 0.25, "message": "No fill."}},
    "silent": {"load": {"outcome": "noAnswer"}},
    "late": {"load": {"latency": 3}}
  }})";

class AdmobMrecTest : public PlacementWorld {
protected:
    AdmobMrec* Make(std::vector<std::string> ids) {
        auto* c = engine::GameObject::Create("Mrec")->AddComponent<AdmobMrec>();
        c->InitAd(ids);
        return c;
    }
    void Load(AdmobMrec* c, float timeOut, std::string unit = "") {
        c->StartCoroutine(c->IELoadAd(
            [this](std::shared_ptr<sdk::BannerView> v, AdEvent e) {
                heard.push_back({e, v != nullptr});
            },
            BannerPos::LeftCenter, {24, 12}, unit, "default", "default", timeOut));
    }
    struct Answer {
        AdEvent event;
        bool view;
        bool operator==(const Answer&) const = default;
    };
    std::vector<Answer> heard;
};

struct Row {
    const char* name;
    std::vector<std::string> ids;
    float timeOut;
    bool requested;                 // a rectangle request is open while it loads
    std::vector<AdEvent> answered;  // what the load's caller hears
    std::vector<AdEvent> reported;  // the states the manager hears (after the reset to None)
    bool onScreen;
};

const Row kRows[] = {
    {"fill, not asked for", {"fill"}, 5, false, {LoadAvaiable}, {LoadRequest, LoadAvaiable}, false},
    // A rectangle on screen earns: its paid event is a success.
    {"fill, asked for",
     {"fill"},
     5,
     true,
     {LoadAvaiable},
     {LoadRequest, LoadAvaiable, ShowRequest, Show, ShowSuccess},
     true},
    {"load error", {"error-a"}, 5, true, {LoadNotAvaiable}, {LoadRequest, LoadNotAvaiable}, false},
    {"no answer", {"silent"}, 2, true, {LoadTimeOut}, {LoadRequest, LoadTimeOut}, false},
    // A late rectangle is still shown or hidden by the request open when it comes.
    {"late, asked for",
     {"late"},
     1,
     true,
     {LoadTimeOut},
     {LoadRequest, LoadTimeOut, LoadAvaiable, ShowRequest, Show, ShowSuccess},
     true},
    {"no ids", {}, 5, true, {LoadNotAvaiable}, {}, false},
};

TEST_P(AdmobMrecTest, LoadTable) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        EndEngine();
        reports.clear();
        heard.clear();
        Fresh();
        Start(kUnits);
        AdsManager::IsShowMrecRequest = row.requested;
        AdmobMrec* c = Make(row.ids);
        Load(c, row.timeOut);
        Seconds(4);
        std::vector<AdEvent> answered;
        for (const Answer& a : heard) answered.push_back(a.event);
        EXPECT_EQ(answered, row.answered);
        std::vector<AdEvent> reported = Reported(AdType::Mrec);
        std::erase(reported, None);
        EXPECT_EQ(reported, row.reported);
        EXPECT_EQ(sdk::AdsStandIn::Current().VisibleBanners().size(), row.onScreen ? 1u : 0u);
        EXPECT_EQ(Loads("BannerView.LoadAd"), row.ids.empty() ? 0 : 1);
    }
}

TEST_P(AdmobMrecTest, FailedLoadsWalkTheListAndAPaidImpressionGoesBackToTheFirst) {
    Start(kUnits);
    AdmobMrec* c = Make({"error-a", "error-b"});
    for (int i = 0; i < 3; ++i) {
        Load(c, 5);
        Seconds(1);
    }
    EXPECT_EQ(LoadedUnits("BannerView.LoadAd"),
              (std::vector<std::string>{"error-a", "error-b", "error-a"}));
    // A working list: the paid impression of its second id sends the next load to the first.
    c->mrecAdUnitIdList = {"error-a", "fill"};
    c->adUnitIdIndex = 1;
    AdsManager::IsShowMrecRequest = true;
    Load(c, 5);
    Seconds(1);
    ASSERT_TRUE(c->isCanShowAd());
    c->ad->OnAdPaid.Invoke(sdk::AdValue{1500, "USD", sdk::AdValue::PrecisionType::Estimated});
    Frames(2);
    EXPECT_EQ(c->status(), ShowSuccess);
    EXPECT_EQ(c->adUnitIdIndex, 0);
}

TEST_P(AdmobMrecTest, AHiddenRectangleWaitsForAShowAndTheHookOfAShowIsItsPosition) {
    Start(kUnits);
    AdmobMrec* c = Make({"fill"});
    Load(c, 5);
    Seconds(1);
    EXPECT_TRUE(c->isCanShowAd());
    EXPECT_TRUE(sdk::AdsStandIn::Current().VisibleBanners().empty())
        << "no rectangle request is open";
    c->ShowAd(BannerPos::LeftCenter, {24, 12});
    EXPECT_EQ(sdk::AdsStandIn::Current().VisibleBanners().size(), 1u);
    EXPECT_EQ(c->status(), Show);
    c->HideAd();
    EXPECT_TRUE(sdk::AdsStandIn::Current().VisibleBanners().empty());
    EXPECT_EQ(c->status(), Close);
    // A second load with the rectangle there does not load again.
    heard.clear();
    Load(c, 5);
    Frames(2);
    EXPECT_EQ(heard, (std::vector<Answer>{{LoadAvaiable, true}}));
    EXPECT_EQ(Loads("BannerView.LoadAd"), 1);
}

TEST_P(AdmobMrecTest, AnAdFreePlayerGivesTheRectangleNoIds) {
    Start(kUnits);
    AdsManager::UserData()->SetIsRemovedAds(true);
    AdmobMrec* c = Make({"fill"});
    EXPECT_TRUE(c->mrecAdUnitIdList.empty());
    EXPECT_TRUE(c->adUnitId.empty());
}

TEST_P(AdmobMrecTest, TheViewGoesWithTheComponent) {
    Start(kUnits);
    AdsManager::IsShowMrecRequest = true;
    AdmobMrec* c = Make({"fill"});
    Load(c, 5);
    Seconds(1);
    ASSERT_EQ(sdk::AdsStandIn::Current().VisibleBanners().size(), 1u);
    engine::Destroy(c->gameObject());
    Frames(1);
    EXPECT_TRUE(sdk::AdsStandIn::Current().VisibleBanners().empty());
}

INSTANTIATE_TEST_SUITE_P(Delivery, AdmobMrecTest, testing::Bool(), DeliveryName);

}  // namespace mrec
}  // namespace placement_test
