// The ads test panel as a developer reaches it: the debug panel's ADS TEST button opens it
// from its template, and its buttons load and show the standalone interstitial, open the
// rectangle interstitial and ask the ads manager for its test requests.
#include <gtest/gtest.h>

#include "ads/placements/AdsTestPanel.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "services/DebugMode.h"
#include "services/ServicesModule.h"
#include "tests/ads/placements/PlacementWorld.h"

namespace placement_test {
namespace test_panel {

using Base::Ads::AdsTestPanel;

class AdsTestPanelTest : public PlacementWorld {
protected:
    AdsTestPanelTest() { RegisterServiceComponents(); }
    void Press(engine::GameObject* root, const std::string& path) {
        engine::Transform* t = root->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    }
};

TEST_F(AdsTestPanelTest, TheDebugPanelOpensItAndItsButtonsReachTheAds) {
    Start(R"({"default": {"load": {"latency": 0.3},
              "show": {"steps": [{"step": "opened", "at": 0}, {"step": "closed", "at": 1}]}}})",
          true);
    engine::GameObject* debug = engine::Instantiate(engine::Resources::Load("DebugMode"));
    ASSERT_NE(debug, nullptr);
    Frames(1);
    Press(debug, "Panel/AdsTest");
    Frames(1);
    ASSERT_NE(AdsTestPanel::instance, nullptr);
    engine::GameObject* panel = AdsTestPanel::instance->gameObject();
    EXPECT_TRUE(AdsTestPanel::instance->panel->activeInHierarchy());

    // The standalone interstitial: the splash's id, loaded, shown and closed.
    Press(panel, "Panel/Interstitial");
    Seconds(0.7);  // loaded at 0.3 s, shown a quarter second later
    EXPECT_EQ(LoadedUnits("InterstitialAd.Load"),
              (std::vector<std::string>{"ks-standin/android/interopen/1"}));
    EXPECT_TRUE(GamePaused());
    Seconds(1.3);
    EXPECT_FALSE(GamePaused());
    EXPECT_EQ(Reported(AdType::InterOpen).back(), Close);
    EXPECT_EQ(std::string(AdsTestPanel::instance->status->text()), "Interstitial: Close InterOpen");

    // The rectangle interstitial, from its own template and with its own ids.
    Press(panel, "Panel/MrecInter");
    Seconds(0.5);
    ASSERT_NE(AdsTestPanel::instance->mrecInter(), nullptr);
    EXPECT_TRUE(AdsTestPanel::instance->mrecInter()->isOpen());
    EXPECT_EQ(LoadedUnits("BannerView.LoadAd"),
              (std::vector<std::string>{"ks-standin/android/mrecinter/1"}));
    Seconds(6);
    AdsTestPanel::instance->mrecInter()->Close();
    Seconds(0.5);
    EXPECT_EQ(std::string(AdsTestPanel::instance->status->text()),
              "MrecInter: ShowSuccess MrecInter");

    // The manager's test requests go through TriggerEvent.
    AdsManager::instance->isDebug = true;
    Press(panel, "Panel/TestInterstitial");
    Frames(1);
    EXPECT_TRUE(log.Contains("Test Interstitial: "));
    EXPECT_EQ(std::string(AdsTestPanel::instance->status->text()), "TestInterstitial: asked");

    // ADS TEST again, or CLOSE, hides it.
    Press(debug, "Panel/AdsTest");
    EXPECT_FALSE(AdsTestPanel::instance->panel->activeSelf());
    Press(debug, "Panel/AdsTest");
    Press(panel, "Panel/Close");
    EXPECT_FALSE(AdsTestPanel::instance->panel->activeSelf());
}

}  // namespace test_panel
}  // namespace placement_test
