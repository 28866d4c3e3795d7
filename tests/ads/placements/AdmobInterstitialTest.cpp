// The standalone interstitial on the SDK stand-in, in both delivery modes: what a load and a
// show tell their caller, the states the ads manager hears, the game's pause around the ad, and
// the answers that come too late or for a component that is gone.
#include <gtest/gtest.h>

#include "ads/placements/AdmobInterstitial.h"
#include "tests/ads/placements/PlacementWorld.h"

namespace placement_test {
namespace inter {

using Base::Ads::AdmobInterstitial;

constexpr const char* kUnits = R"({
  "default": {"load": {"latency": 0.5},
              "show": {"steps": [{"step": "opened", "at": 0}, {"step": "impression", "at": 0.1},
                                 {"step": "paid", "at": 0.2}, {"step": "closed", "at": 1}]}},
  "units": {
    "fill": {},
    "error": {"load": {"outcome": "error", "latency": 0.25, "code": 3, "message": "No fill."}},
    "silent": {"load": {"outcome": "noAnswer"}},
    "late": {"load": {"latency": 3}},
    "failing": {"show": {"outcome": "fail", "code": 4, "message": "Activity gone."}}
  }})";

// Start has to run before Make, which reaches through AdsManager::instance. Load and Show only
// begin coroutines on the component, so their answers land in loadHeard and showHeard as the test
// advances frames.
class AdmobInterstitialTest : public PlacementWorld {
protected:
    AdmobInterstitial* Make(AdType type = AdType::InterOpen) {
        auto* c = engine::GameObject::Create("Interstitial")->AddComponent<AdmobInterstitial>();
        c->adType = type;
        AdsManager::instance->isDebug = true;
        return c;
    }
    void Load(AdmobInterstitial* c, const std::string& unit, float timeOut,
              bool destroyOnClose = false) {
        c->StartCoroutine(c->LoadAd(
            [this](AdEvent e, AdType t) {
                loadHeard.push_back({e, t});
            },
            unit, "splash", "item", timeOut, destroyOnClose));
    }
    void Show(AdmobInterstitial* c, float delay = 0) {
        c->StartCoroutine(c->ShowAd(
            [this](AdEvent e, AdType t) {
                showHeard.push_back({e, t});
            },
            "", "", delay, false));
    }
    std::vector<Told> loadHeard, showHeard;
};

// One scripted unit and the outcome expected at three listeners. The lists are compared whole, so
// an extra, missing or reordered event fails the row.
struct Row {
    const char* name;
    const char* unit;
    float timeOut;
    bool show;
    std::vector<AdEvent> load;      // what the load's caller hears
    std::vector<AdEvent> shown;     // what the show's caller hears
    std::vector<AdEvent> reported;  // the states the manager hears
};

// In the "late" row the caller gives up at 1 s and the ad arrives at 3 s, so the manager's list
// has LoadAvaiable after LoadTimeOut while the caller's list does not. The blank id is refused
// before any request, which leaves the manager's list empty.
const Row kRows[] = {
    {"fill",
     "fill",
     2,
     true,
     {LoadAvaiable},
     {ShowSuccess, Close},
     {LoadRequest, LoadAvaiable, Show, ShowSuccess, Close}},
    {"load error", "error", 2, false, {LoadNotAvaiable}, {}, {LoadRequest, LoadNotAvaiable}},
    {"no answer", "silent", 2, false, {LoadTimeOut}, {}, {LoadRequest, LoadTimeOut}},
    // The late answer is kept (the ad can still be shown) but the caller heard once.
    {"late answer",
     "late",
     1,
     true,
     {LoadTimeOut},
     {ShowSuccess, Close},
     {LoadRequest, LoadTimeOut, LoadAvaiable, Show, ShowSuccess, Close}},
    {"show failure",
     "failing",
     2,
     true,
     {LoadAvaiable},
     {ShowFailed},
     {LoadRequest, LoadAvaiable, Show, ShowFailed}},
    {"blank unit id", "  ", 2, true, {LoadNotAvaiable}, {ShowNotAvailable}, {}},
};

TEST_P(AdmobInterstitialTest, LoadAndShowTable) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own engine and empty lists, since the call counts and reported states
        // below are expected for one load only.
        EndEngine();
        reports.clear();
        loadHeard.clear();
        showHeard.clear();
        Fresh();
        Start(kUnits);
        AdmobInterstitial* c = Make();
        Load(c, row.unit, row.timeOut);
        // Four seconds outlast the slowest answer (3 s) and the longest time limit (2 s), so
        // nothing is still pending when the lists are compared.
        Seconds(4);
        std::vector<AdEvent> load;
        for (const Told& h : loadHeard) {
            load.push_back(h.event);
            EXPECT_EQ(h.type, AdType::InterOpen);
        }
        EXPECT_EQ(load, row.load);
        if (row.show) {
            Show(c);
            Seconds(0.5);
            // Two events, ShowSuccess and Close, mark the rows where an ad really opens. Half a
            // second in, it is still up, because it closes at 1 s; the failed and unavailable
            // shows have one event and nothing to pause for.
            if (row.shown.size() == 2) {
                EXPECT_TRUE(GamePaused()) << "the ad is on screen";
            }
            Seconds(1.5);
            std::vector<AdEvent> shown;
            for (const Told& h : showHeard) shown.push_back(h.event);
            EXPECT_EQ(shown, row.shown);
        }
        EXPECT_FALSE(GamePaused()) << "the game is given back";
        EXPECT_EQ(Reported(AdType::InterOpen), row.reported);
        // The id is wrapped in std::string so that the text is compared and not the pointers.
        EXPECT_EQ(Loads("InterstitialAd.Load"), std::string(row.unit) == "  " ? 0 : 1);
    }
}

TEST_P(AdmobInterstitialTest, ThePaidEventIsReportedAsRevenueUnderItsUnit) {
    Start(kUnits);
    AdmobInterstitial* c = Make();
    Load(c, "fill", 2);
    Seconds(1);
    Show(c);
    // Long enough for the paid step, which comes 0.2 s after the show.
    Seconds(1);
    EXPECT_TRUE(log.Contains("ADMOB INTER OnAdPaid"));
    EXPECT_TRUE(log.Contains("GoogleMobileAds.Api.AdValue: 1500"));
}

TEST_P(AdmobInterstitialTest, TheDelayedShowPausesTheGameRightBeforeTheAdAndNotEarlier) {
    Start(kUnits);
    AdmobInterstitial* c = Make();
    Load(c, "fill", 2);
    Seconds(1);
    Show(c, 0.25f);
    // The two waits straddle the 0.25 s delay: at 0.2 s neither the pause nor the SDK show may
    // have happened, at 0.3 s both must have.
    Seconds(0.2);
    EXPECT_FALSE(GamePaused());
    EXPECT_EQ(Loads("InterstitialAd.Show"), 0);
    Seconds(0.1);
    EXPECT_TRUE(GamePaused());
    EXPECT_EQ(Loads("InterstitialAd.Show"), 1);
}

TEST_P(AdmobInterstitialTest, TheDelayCountsRealTimeWhileTheGameIsStopped) {
    Start(kUnits);
    AdmobInterstitial* c = Make();
    Load(c, "fill", 2);
    Seconds(1);
    // At scale 0 a wait in game time would never end, so the show below can only come from a
    // real-time delay.
    engine::Time::SetTimeScale(0);  // a ride paused from its panel
    Show(c, 0.25f);
    Seconds(0.3);
    EXPECT_EQ(Loads("InterstitialAd.Show"), 1);
    Seconds(1.5);
    // The pause around the ad must put back the scale it found, here 0, rather than set it to 1.
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the ride's own pause stays after the ad";
}

TEST_P(AdmobInterstitialTest, DestroyedOnCloseTheNextShowFindsNoAd) {
    Start(kUnits);
    AdmobInterstitial* c = Make();
    Load(c, "fill", 2, /*destroyOnClose=*/true);
    Seconds(1);
    Show(c);
    Seconds(2);
    EXPECT_EQ(c->ad, nullptr);
    // Drops the first show's events, so the list below holds only the answer to the second show,
    // which has to come within a frame.
    showHeard.clear();
    Show(c);
    Frames(1);
    EXPECT_EQ(showHeard, (std::vector<Told>{{ShowNotAvailable, AdType::InterOpen}}));
}

TEST_P(AdmobInterstitialTest, ALoadWithAShowableAdHeldShowsItInsteadOfLoading) {
    Start(kUnits);
    AdmobInterstitial* c = Make();
    Load(c, "fill", 2);
    Seconds(1);
    // Without this the first load's LoadAvaiable would still head the list. The second load's
    // caller hears show events instead, as its call turns into a show.
    loadHeard.clear();
    Load(c, "fill", 2);
    Seconds(2);
    EXPECT_EQ(Loads("InterstitialAd.Load"), 1);
    EXPECT_EQ(loadHeard,
              (std::vector<Told>{{ShowSuccess, AdType::InterOpen}, {Close, AdType::InterOpen}}));
}

TEST_P(AdmobInterstitialTest, AnAnswerForAComponentThatIsGoneReleasesItsAd) {
    Start(kUnits);
    AdmobInterstitial* c = Make();
    Load(c, "fill", 2);
    // The load is under way but its 0.5 s have not passed, so the object is destroyed with the
    // answer still to come.
    Frames(2);
    engine::Destroy(c->gameObject());
    Seconds(1);
    EXPECT_TRUE(loadHeard.empty());
    // The ad that arrives has no owner left, so it must be released at the SDK, and exactly once.
    EXPECT_EQ(Loads("InterstitialAd.Destroy"), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ADMOB INTER OnDestroy"));
}

// The bool picks the delivery mode, so each test above runs once in either mode.
INSTANTIATE_TEST_SUITE_P(Delivery, AdmobInterstitialTest, testing::Bool(), DeliveryName);

}  // namespace inter
}  // namespace placement_test
