// A test screen's toggles and buttons bound to the ads manager's named switches.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/placements/AdsManagerUI.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/ads/TestAdmob.h"

namespace ads_manager_ui_test {

using Base::Ads::AdsManager;
using Base::Ads::AdsManagerUI;
using Base::Ads::AdType;
using Base::Ads::BannerPos;

// Gives each test a manager whose admob field points to a TestAdmob on a child object, which
// records what it is told to do in asked and calls. A test then opens a row, works its widget and
// reads back the switch or the record.
class AdsManagerUITest : public testing::Test {
protected:
    AdsManagerUITest() {
        Reset();
        auto* go = engine::GameObject::Create("AdsManager");
        manager = go->AddComponent<AdsManager>();
        admob = engine::GameObject::Create("Admob", go->transform())
                    ->AddComponent<ads_test::TestAdmob>();
        manager->admob = admob;
    }
    ~AdsManagerUITest() override { Reset(); }
    // The switches write into static state and settings that outlive a fixture, so both are
    // cleared before the manager is created and again at the end.
    static void Reset() {
        AdsManager::ResetStatics();
        Base::Ads::AdsSettings::ResetCache();
    }
    // A toggle row of the test screen, hidden until the screen opens; the toggle as authored.
    engine::Toggle* Row(const std::string& eventName, bool authored) {
        auto* go = engine::GameObject::Create(eventName);
        // Switched off before the components are added, so the binding is first enabled when the
        // test opens the row, with its eventName already set.
        go->SetActive(false);
        auto* toggle = go->AddComponent<engine::Toggle>();
        // Sets the starting position without a change event, which would otherwise count as use.
        toggle->SetIsOnWithoutNotify(authored);
        go->AddComponent<AdsManagerUI>()->eventName = eventName;
        return toggle;
    }

    engine::Engine e;
    engine::LogCapture log;
    AdsManager* manager = nullptr;
    ads_test::TestAdmob* admob = nullptr;
};

// The value each switch holds, as the manager reads it.
struct Switch {
    const char* eventName;
    std::function<bool()> get;
    std::function<void(bool)> set;
};

// get and set reach the value directly and not through TriggerEvent, so they check the binding
// from outside. The lambdas run when a test calls them, not when the table is built, so they find
// the config and user record that are current after Reset.
const Switch kSwitches[] = {
    {"TestForceBackup", [] { return AdsManager::TestForceBackup; },
     [](bool v) { AdsManager::TestForceBackup = v; }},
    {"AdUseTest", [] { return AdsManager::SettingsAds()->useAdmobTestAdUnitId; },
     [](bool v) { AdsManager::SettingsAds()->useAdmobTestAdUnitId = v; }},
    {"AdUseBackup", [] { return AdsManager::GameConfig()->adUseBackup; },
     [](bool v) { AdsManager::GameConfig()->adUseBackup = v; }},
    {"AdUseBackupBannerInter", [] { return AdsManager::GameConfig()->adUseBackupBannerInter; },
     [](bool v) { AdsManager::GameConfig()->adUseBackupBannerInter = v; }},
    {"AdUseBackupRewardInter", [] { return AdsManager::GameConfig()->adUseBackupRewardInter; },
     [](bool v) { AdsManager::GameConfig()->adUseBackupRewardInter = v; }},
    {"IsRemoveAds", [] { return AdsManager::UserData()->isRemovedAds(); },
     [](bool v) { AdsManager::UserData()->SetIsRemovedAds(v); }},
};

TEST_F(AdsManagerUITest, AToggleShowsItsSwitchWhenOpenedAndSetsItOnEveryChange) {
    for (const Switch& s : kSwitches) {
        for (bool value : {true, false}) {
            SCOPED_TRACE(std::string(s.eventName) + (value ? " on" : " off"));
            s.set(value);
            // Authored as the opposite of the switch, so the match after opening can only come
            // from the binding: with the switch on, the toggle starts off and must read on.
            engine::Toggle* toggle = Row(s.eventName, !value);
            toggle->gameObject()->SetActive(true);
            EXPECT_EQ(toggle->isOn(), value);
            EXPECT_EQ(s.get(), value);  // showing the value sets nothing
            toggle->SetIsOn(!value);
            EXPECT_EQ(s.get(), !value);
            toggle->SetIsOn(value);
            EXPECT_EQ(s.get(), value);
            // Changed elsewhere while the screen was closed: the toggle follows on reopening.
            toggle->gameObject()->SetActive(false);
            s.set(!value);
            toggle->gameObject()->SetActive(true);
            EXPECT_EQ(toggle->isOn(), !value);
            engine::Destroy(toggle->gameObject());
            // The frame lets the destroy complete, so that the old row is no longer bound to the
            // switch in the next pass.
            e.RunFrames(1, 1.0 / 60.0);
        }
    }
}

// These names start something instead of holding a value, so there is nothing for the toggle to
// show. Opening the row must not fire them, and a change must, whether it turns the toggle on or
// off.
TEST_F(AdsManagerUITest, TheActionSwitchesKeepTheToggleAsAuthoredAndActOnUse) {
    struct Case {
        const char* eventName;
        std::function<bool()> acted;
    } cases[] = {
        {"TestInterstitial", [this] { return admob->asked == std::vector<AdType>{AdType::Inter}; }},
        {"TestVideoReward", [this] { return admob->asked == std::vector<AdType>{AdType::Reward}; }},
        {"TestMrecDefault",
         [this] {
             return admob->calls == std::vector<std::string>{"MrecShow default"} &&
                    AdsManager::lastMrecPos == BannerPos::TopCenter &&
                    AdsManager::lastOffsetPosition == std::pair<int, int>{0, -32};
         }},
    };
    for (const auto& c : cases) {
        for (bool authored : {true, false}) {
            SCOPED_TRACE(std::string(c.eventName) + (authored ? " authored on" : " authored off"));
            // One recorder serves all the passes, and each expected list holds exactly one entry,
            // so a leftover or a double call would fail the check.
            admob->asked.clear();
            admob->calls.clear();
            engine::Toggle* toggle = Row(c.eventName, authored);
            toggle->gameObject()->SetActive(true);
            EXPECT_EQ(toggle->isOn(), authored);
            EXPECT_TRUE(admob->asked.empty());
            EXPECT_TRUE(admob->calls.empty());
            toggle->SetIsOn(!authored);
            EXPECT_TRUE(c.acted());
            engine::Destroy(toggle->gameObject());
            e.RunFrames(1, 1.0 / 60.0);
        }
    }
}

TEST_F(AdsManagerUITest, AButtonFiresItsSwitchWithTrue) {
    struct Case {
        const char* eventName;
        std::function<bool()> acted;
    } cases[] = {
        {"TestInterstitial", [this] { return admob->asked == std::vector<AdType>{AdType::Inter}; }},
        {"TestMrecDefault",
         [this] { return admob->calls == std::vector<std::string>{"MrecShow default"}; }},
        {"AdUseBackup", [] { return AdsManager::GameConfig()->adUseBackup; }},
        {"IsRemoveAds", [] { return AdsManager::UserData()->isRemovedAds(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eventName);
        AdsManager::GameConfig()->adUseBackup = false;
        // Off before each click, so that the value read afterwards comes from the click, and so
        // that the cases asking for ads run for a player who still gets them.
        AdsManager::UserData()->SetIsRemovedAds(false);
        admob->asked.clear();
        admob->calls.clear();
        auto* go = engine::GameObject::Create(c.eventName);
        auto* button = go->AddComponent<engine::Button>();
        // This object is already active, so the name arrives after the binding was added; the
        // click must still act on it.
        go->AddComponent<AdsManagerUI>()->eventName = c.eventName;
        EXPECT_FALSE(c.acted());
        button->onClick.Invoke();
        EXPECT_TRUE(c.acted());
        engine::Destroy(go);
        e.RunFrames(1, 1.0 / 60.0);
    }
}

TEST_F(AdsManagerUITest, WidgetsOnAnotherObjectAreLeftAloneOnceTheBindingIsGone) {
    auto* widgets = engine::GameObject::Create("Row");
    auto* toggle = widgets->AddComponent<engine::Toggle>();
    toggle->SetIsOnWithoutNotify(false);
    auto* go = engine::GameObject::Create("Binding");
    // Kept off until both fields are set, because the toggle sits on another object and has to be
    // handed over before the binding is enabled.
    go->SetActive(false);
    auto* ui = go->AddComponent<AdsManagerUI>();
    ui->toggle = toggle;
    ui->eventName = "AdUseBackup";
    go->SetActive(true);
    engine::Destroy(go);
    e.RunFrames(1, 1.0 / 60.0);
    AdsManager::GameConfig()->adUseBackup = false;
    // The toggle outlives the binding, so the binding must have taken its listener with it; one
    // left behind would turn adUseBackup on here.
    toggle->SetIsOn(true);
    EXPECT_FALSE(AdsManager::GameConfig()->adUseBackup);
}

}  // namespace ads_manager_ui_test
