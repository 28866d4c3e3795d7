// The rectangle interstitial from its template "UI/MrecInter": the countdown and its labels,
// the close button after the countdown, the game paused while the panel is up, and a player who
// can always leave, with or without a rectangle. All of it counts real time.
#include <gtest/gtest.h>

#include "ads/placements/AdmobMrecInter.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ads/placements/PlacementWorld.h"

namespace placement_test {
namespace mrec_inter {

using Base::Ads::AdmobMrecInter;

// Runs the AdmobMrecInter panel from its template through opening, countdown and closing, on a
// unit that loads after 0.5 s and on one that never answers. Open builds the panel and asks it to
// show; the tests then advance time and read the label, the close button, the pause and the
// banners on screen. The caller's answers gather in told, apart from the states reported to the
// manager.
constexpr const char* kUnits = R"({
  "default": {"load": {"latency": 0.5}},
  "units": {"fill": {}, "silent": {"load": {"outcome": "noAnswer"}}}})";

// As with the interstitial, Start comes first so that the script is in place before Open asks for
// a unit.
class AdmobMrecInterTest : public PlacementWorld {
protected:
    AdmobMrecInter* Open(const std::string& unit) {
        engine::GameObject* go = engine::Instantiate(engine::Resources::Load("UI/MrecInter"));
        EXPECT_NE(go, nullptr);
        auto* c = go ? go->GetComponent<AdmobMrecInter>() : nullptr;
        EXPECT_NE(c, nullptr);
        Frames(1);
        c->InitAd({unit});
        c->CheckToShow(
            [this](AdEvent e, AdType t) {
                told.push_back({e, t});
            },
            "ads_test", "default", 5);
        return c;
    }
    std::string Label(AdmobMrecInter* c) const {
        return std::string(c->timeEnableCloseStatus->text());
    }
    // Looks at the whole hierarchy, so a button under a hidden parent does not count as shown.
    bool CloseShown(AdmobMrecInter* c) const {
        return c->closeButton->gameObject()->activeInHierarchy();
    }
    std::vector<Told> told;
};

TEST_P(AdmobMrecInterTest,
       TheCountdownReadsDownToTwoThenThanksAndTheCloseButtonComesAtFiveSeconds) {
    Start(kUnits);
    AdmobMrecInter* c = Open("fill");
    EXPECT_TRUE(c->content->gameObject()->activeSelf());
    EXPECT_FALSE(CloseShown(c));
    Seconds(0.7);  // the rectangle has loaded (0.5 s) and is shown
    EXPECT_TRUE(GamePaused());
    EXPECT_EQ(sdk::AdsStandIn::Current().VisibleBanners().size(), 1u);
    std::vector<std::string> labels;
    // The bound ends the loop if the button never comes. Only changes of the label are kept, so
    // the list does not depend on how many frames each text stays.
    for (int i = 0; i < 6 * 60; ++i) {
        Frames(1);
        if (labels.empty() || labels.back() != Label(c)) labels.push_back(Label(c));
        if (CloseShown(c)) break;
    }
    // There is no "1 second remaining": the text goes from two straight to the thanks.
    EXPECT_EQ(labels, (std::vector<std::string>{"5 seconds remaining", "4 seconds remaining",
                                                "3 seconds remaining", "2 seconds remaining",
                                                "Thanks for watching"}));
    EXPECT_TRUE(CloseShown(c));
    EXPECT_TRUE(GamePaused());
    c->closeButton->onClick.Invoke();
    Seconds(0.3);
    EXPECT_FALSE(GamePaused());
    EXPECT_FALSE(c->content->gameObject()->activeSelf());
    EXPECT_TRUE(sdk::AdsStandIn::Current().VisibleBanners().empty());
    // The caller is answered once; the closing itself reaches the manager as Close but adds
    // nothing here.
    EXPECT_EQ(told, (std::vector<Told>{{ShowSuccess, AdType::MrecInter}}));
    const std::vector<AdEvent> reported = Reported(AdType::MrecInter);
    EXPECT_NE(std::find(reported.begin(), reported.end(), Show), reported.end());
    EXPECT_EQ(reported.back(), Close);
}

TEST_P(AdmobMrecInterTest, WithNoRectangleAfterItsLoadThePlayerStillGetsTheCloseButton) {
    Start(kUnits);
    AdmobMrecInter* c = Open("silent");
    // The panel waits about 5 s for a rectangle. It does not pause the game at 4.9 s, and at 5.2 s
    // it has gone on without one.
    Seconds(4.9);
    EXPECT_FALSE(GamePaused()) << "the load still waits";
    Seconds(0.3);
    EXPECT_TRUE(GamePaused());
    EXPECT_FALSE(CloseShown(c));
    // The countdown starts only after that wait, so the button is due about 10 s after opening,
    // and this check falls at 10.2 s.
    Seconds(5);
    EXPECT_TRUE(CloseShown(c));
    EXPECT_EQ(Label(c), "Thanks for watching");
    c->closeButton->onClick.Invoke();
    Seconds(0.3);
    EXPECT_FALSE(GamePaused());
    EXPECT_FALSE(c->isOpen());
    // No rectangle was watched: no success is counted.
    EXPECT_EQ(told, (std::vector<Told>{{Close, AdType::MrecInter}}));
    const std::vector<AdEvent> reported = Reported(AdType::MrecInter);
    EXPECT_EQ(std::find(reported.begin(), reported.end(), ShowSuccess), reported.end());
    EXPECT_EQ(AdsManager::TotalInterSuccess, 0);
}

TEST_P(AdmobMrecInterTest, ItsWaitsHoldTheirPaceWhileTheGameIsStopped) {
    Start(kUnits);
    engine::Time::SetTimeScale(0);  // a ride paused from its own panel
    AdmobMrecInter* c = Open("silent");
    // Covers the 5 s wait for the rectangle and the 5 s countdown, with half a second to spare.
    // With the game stopped, neither would end if it counted game time.
    Seconds(10.5);
    EXPECT_TRUE(CloseShown(c));
    c->Close();
    Seconds(0.3);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the ride's own pause stays";
}

TEST_P(AdmobMrecInterTest, APanelThatGoesWhileItHoldsThePauseGivesTheGameBack) {
    Start(kUnits);
    AdmobMrecInter* c = Open("fill");
    Seconds(1);
    // Fatal on purpose: if the pause were not held here, the last check would pass without proving
    // anything.
    ASSERT_TRUE(GamePaused());
    // The panel is destroyed without Close being called, so the pause has to be released by its
    // teardown.
    engine::Destroy(c->gameObject());
    Frames(2);
    EXPECT_FALSE(GamePaused());
}

TEST_P(AdmobMrecInterTest, ARectangleThatComesAfterThePanelClosedStaysOffTheScreen) {
    // With 12 s of latency the load outlasts the panel, which is closed at 10.5 s; the rectangle
    // arrives before the checks at 12.5 s.
    Start(R"({"units": {"slow": {"load": {"latency": 12}}}})");
    AdsManager::ShowMrec(Base::Ads::BannerPos::LeftCenter,
                         {24, 12});  // another screen's request is open
    AdmobMrecInter* c = Open("slow");
    Seconds(10.5);
    ASSERT_TRUE(CloseShown(c));
    c->Close();
    Seconds(2);
    EXPECT_TRUE(c->isCanShowAd()) << "the late rectangle is kept";
    // The other screen's open request must not bring this panel's rectangle up: it is loaded and
    // showable, yet nothing is visible.
    EXPECT_TRUE(sdk::AdsStandIn::Current().VisibleBanners().empty());
}

INSTANTIATE_TEST_SUITE_P(Delivery, AdmobMrecInterTest, testing::Bool(), DeliveryName);

}  // namespace mrec_inter
}  // namespace placement_test
