// The in-app update stand-in: what the store answers, and the statuses each flow passes
// through to its outcome, as the settings script them.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "sdk/AppUpdateManager.h"
#include "tests/sdk/StandInFixture.h"

namespace sdktest {
namespace {

using sdk::AppUpdateManager;
using sdk::AppUpdateType;
using sdk::InstallStatus;

class AppUpdateStandInTest : public StandInTest {
protected:
    std::optional<sdk::AppUpdateInfo> info;
    std::string error;
    // Check() does not reset this, so a test that checks a second time must clear it first or it
    // would see the earlier answer.
    bool answered = false;
    // The frame count is how long the answer may take; two are enough when the settings script no
    // delay.
    void Check(int frames = 2) {
        Engine();
        AppUpdateManager::GetAppUpdateInfo(
            [this](std::optional<sdk::AppUpdateInfo> i, const std::string& e) {
                answered = true;
                info = i;
                error = e;
            });
        Frames(frames);
    }
    static std::vector<std::string> Names(const std::vector<InstallStatus>& s) {
        std::vector<std::string> out;
        for (InstallStatus x : s) out.push_back(sdk::InstallStatusName(x));
        return out;
    }
};

TEST_F(AppUpdateStandInTest, AsShippedNoUpdateIsAvailable) {
    Check();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->availability, sdk::UpdateAvailability::UpdateNotAvailable);
    EXPECT_FALSE(info->IsUpdateTypeAllowed(AppUpdateType::Flexible));
    EXPECT_FALSE(info->IsUpdateTypeAllowed(AppUpdateType::Immediate));
    std::vector<InstallStatus> statuses;
    // Starting a type that is not allowed reports a single Failed, with no Pending before it.
    AppUpdateManager::StartUpdate(*info, AppUpdateType::Immediate,
                                  [&](InstallStatus s) { statuses.push_back(s); });
    Frames(2);
    EXPECT_EQ(Names(statuses), std::vector<std::string>{"Failed"});
}

// Each flow's statuses in order, for each scripted outcome and type allowed or not.
TEST_F(AppUpdateStandInTest, EachFlowPassesItsStatusesToItsOutcome) {
    struct Case {
        const char* settings;
        AppUpdateType type;
        std::vector<std::string> statuses;
        bool installsLater;  // a downloaded flexible update installs on CompleteUpdate
    };
    const char* available = R"("availability": "UpdateAvailable", "availableVersionCode": 7)";
    // Each case's text continues this object, so it starts with its own comma: adding ,
    // "immediateAllowed": false gives the two common fields followed by that third one. An empty
    // text leaves just the two.
    auto with = [&](const char* rest) { return std::string("{") + available + rest + "}"; };
    // A flexible update stops at Downloaded and waits for CompleteUpdate, while an immediate one
    // goes on to Installed by itself. A scripted outcome replaces whatever would follow
    // Downloading.
    const std::vector<Case> cases = {
        {"", AppUpdateType::Flexible, {"Pending", "Downloading", "Downloaded"}, true},
        {"",
         AppUpdateType::Immediate,
         {"Pending", "Downloading", "Installing", "Installed"},
         false},
        {R"(, "immediate": {"outcome": "Canceled"})",
         AppUpdateType::Immediate,
         {"Pending", "Downloading", "Canceled"},
         false},
        {R"(, "flexible": {"outcome": "Failed", "delay": 1})",
         AppUpdateType::Flexible,
         {"Pending", "Downloading", "Failed"},
         false},
        {R"(, "immediateAllowed": false)", AppUpdateType::Immediate, {"Failed"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Settings("app-update", with(c.settings));
        answered = false;
        Check();
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->availableVersionCode, 7);
        std::vector<InstallStatus> statuses;
        AppUpdateManager::StartUpdate(*info, c.type,
                                      [&](InstallStatus s) { statuses.push_back(s); });
        // 90 frames are 1.5 s, enough for the longest scripted delay of 1 s. The callback writes
        // to a local vector, so the flow has to finish within this round.
        Frames(90);
        EXPECT_EQ(Names(statuses), c.statuses);
        std::vector<InstallStatus> completed;
        // Called in every case on purpose: without a downloaded flexible update waiting, the
        // answer is a single Failed.
        AppUpdateManager::CompleteUpdate([&](InstallStatus s) { completed.push_back(s); });
        Frames(2);
        const std::vector<std::string> installed = {"Installing", "Installed"}, failed = {"Failed"};
        EXPECT_EQ(Names(completed), c.installsLater ? installed : failed);
        // Ended here so that the next round starts a new engine after its own settings are
        // written.
        EndEngine();
    }
}

TEST_F(AppUpdateStandInTest, TheCheckMayFailComeLateOrNever) {
    Settings("app-update",
             R"({"check": {"error": "Install Error(-10): The app is not owned", "delay": 0.5}})");
    // The delay of 0.5 s is 30 frames: after 29 there is no answer yet, and after two more there
    // must be one.
    Check(29);
    EXPECT_FALSE(answered);
    Frames(2);
    ASSERT_TRUE(answered);
    EXPECT_FALSE(info.has_value());
    EXPECT_EQ(error, "Install Error(-10): The app is not owned");
    EndEngine();
    Settings("app-update", R"({"check": {"never": true}})");
    // Removes the line left by the first check, so the single line counted at the end belongs to
    // the check that never answers.
    sdk::AnalyticsLog::Clear();
    answered = false;
    Check(120);
    EXPECT_FALSE(answered);
    // The call is logged even though its callback never comes.
    EXPECT_EQ(Logged("app-update", "getAppUpdateInfo").size(), 1u);
}

TEST_F(AppUpdateStandInTest, BadSettingsAreNamed) {
    // Installing and Downloaded are real install statuses but are refused as the outcome of a
    // flow, so the name being known is not enough.
    for (const auto& [json, field] : std::vector<std::pair<const char*, const char*>>{
             {R"({"availability": "Soon"})", "field availability"},
             {R"({"flexible": {"outcome": "Installing"}})", "field flexible.outcome"},
             {R"({"immediate": {"outcome": "Downloaded"}})", "field immediate.outcome"},
             {R"({"check": {"delay": -2}})", "field check.delay"}}) {
        SCOPED_TRACE(json);
        Settings("app-update", json);
        engine::LogCapture log;
        // Loads the settings directly, with no update call needed. The capture is opened first
        // because the error is logged during the load.
        const sdk::AppUpdateSettings s = sdk::AppUpdateSettings::Load();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, field));
        // Holds for the cases with a fault elsewhere as well as for the unknown availability: the
        // result still says that no update is available.
        EXPECT_EQ(s.availability, sdk::UpdateAvailability::UpdateNotAvailable);
    }
}

}  // namespace
}  // namespace sdktest
