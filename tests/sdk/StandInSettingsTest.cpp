// Every stand-in reads its behaviour from its settings file; a bad one is reported once, by file
// and field, and changes nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/AppsFlyer.h"
#include "sdk/Device.h"
#include "sdk/Facebook.h"
#include "sdk/FirebaseSettings.h"
#include "sdk/RemoteConfigServer.h"
#include "tests/sdk/StandInFixture.h"

namespace sdktest {
namespace {

using Fetch = sdk::FirebaseSettings::FetchOutcome;

class StandInSettingsTest : public StandInTest {};

TEST_F(StandInSettingsTest, AsShippedEveryStepSucceedsAtOnce) {
    // In place before the first load, so that an error from one of the shipped files is counted at
    // the end of the test.
    engine::LogCapture log;
    // Settings has not been called and the data folder is the test's own, so what follows comes
    // from the shipped files.
    const auto firebase = sdk::FirebaseSettings::Load();
    EXPECT_TRUE(firebase.dependencyCheck.handsTask);
    EXPECT_EQ(firebase.dependencyCheck.status, sdk::DependencyStatus::Available);
    EXPECT_EQ(firebase.dependencyCheck.latency, 0);
    EXPECT_FALSE(firebase.enableCollectionThrows);
    EXPECT_EQ(firebase.setDefaults.outcome, sdk::FirebaseSettings::SetDefaultsOutcome::Completes);
    EXPECT_EQ(firebase.fetch.outcome, Fetch::Success);
    EXPECT_EQ(firebase.fetch.latency, 0);
    const auto appsflyer = sdk::AppsFlyerSettings::Load();
    EXPECT_EQ(appsflyer.conversion.outcome, sdk::AppsFlyerSettings::Outcome::Success);
    EXPECT_EQ(appsflyer.conversion.latency, 0);
    const auto facebook = sdk::FacebookSettings::Load();
    EXPECT_TRUE(facebook.initCompletes);
    // As shipped the service holds no values, so a fetch succeeds but brings none.
    EXPECT_TRUE(sdk::LoadServerValues().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(StandInSettingsTest, AFileInTheDataFolderReplacesTheShippedOneForTheRun) {
    Settings("firebase", R"({"dependencyCheck": {"status": "UnavailableMissing", "latency": 3},
                             "remoteConfig": {"fetch": {"outcome": "throttled", "throttledSeconds": 60,
                                                        "errors": [{"code": 8002, "message": "slow down"}]}}})");
    Settings(
        "remote-config",
        R"({"rewardByAd": 800, "inAppUpdate": false, "rewardLevelScale": 0.25, "forceVersion": "1.2"})");
    const auto s = sdk::FirebaseSettings::Load();
    EXPECT_EQ(s.dependencyCheck.status, sdk::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(s.dependencyCheck.latency, 3);
    EXPECT_EQ(s.fetch.outcome, Fetch::Throttled);
    EXPECT_EQ(s.fetch.throttledSeconds, 60);
    // An assertion rather than an expectation, because errors[0] must not be read from an empty
    // list.
    ASSERT_EQ(s.fetch.errors.size(), 1u);
    EXPECT_EQ(s.fetch.errors[0].code, 8002);
    EXPECT_EQ(s.fetch.errors[0].message, "slow down");
    // The service's values are texts; numbers and flags stand for their text (by key).
    const sdk::RemoteValues expected = {{"forceVersion", "1.2"},
                                        {"inAppUpdate", "false"},
                                        {"rewardByAd", "800"},
                                        {"rewardLevelScale", "0.25"}};
    // rewardByAd stands first in the JSON but third in expected, since the result is ordered by
    // key and not by place in the file.
    EXPECT_EQ(sdk::LoadServerValues(), expected);
    // This replaces the whole file written above, and the next Load sees it at once. noTask is
    // given in the place of a status but shows in handsTask, which it turns off.
    Settings("firebase", R"({"dependencyCheck": {"status": "noTask"}})");
    EXPECT_FALSE(sdk::FirebaseSettings::Load().dependencyCheck.handsTask);
}

TEST_F(StandInSettingsTest, ABadFileIsReportedOnceByFileAndFieldAndKeepsEveryDefault) {
    // The rows cover an unknown word (Availble), a number out of range (latency -1, times 0), a
    // wrong type (yes for a flag), an unknown field (latncy), text that is cut off and a top level
    // that is not an object. place is the path from the top of the file, with an index for list
    // items, as in errors[0].code. times is a field of conversion but is refused under
    // appOpenAttribution.
    const struct {
        const char* name;
        const char* json;
        const char* place;  // what the one error names besides the file
    } cases[] = {
        {"firebase", R"({"dependencyCheck": {"status": "Availble"}})",
         "field dependencyCheck.status"},
        {"firebase", R"({"dependencyCheck": {"latency": -1}})", "field dependencyCheck.latency"},
        {"firebase", R"({"enableCollectionThrows": "yes"})", "field enableCollectionThrows"},
        {"firebase", R"({"remoteConfig": {"fetch": {"outcome": "success", "latncy": 2}}})",
         "field remoteConfig.fetch.latncy"},
        {"firebase", R"({"remoteConfig": {"setDefaults": {"errors": [{"code": "x"}]}}})",
         "field remoteConfig.setDefaults.errors[0].code"},
        {"firebase", R"({"dependencyCheck": )", "malformed JSON"},
        {"firebase", R"([1, 2])", "not a JSON object"},
        {"appsflyer", R"({"conversion": {"outcome": "twice"}})", "field conversion.outcome"},
        {"appsflyer", R"({"conversion": {"times": 0}})", "field conversion.times"},
        {"appsflyer", R"({"appOpenAttribution": {"times": 2}})", "field appOpenAttribution.times"},
        {"facebook", R"({"init": {"outcome": "later"}})", "field init.outcome"},
        {"remote-config", R"({"rewardByAd": [800]})", "field rewardByAd"},
        {"device", R"({"reachability": "Wifi"})", "field reachability"},
    };
    for (const auto& c : cases) {
        // Bad files of earlier rows stay in the folder. They do not add to the error count,
        // because each row loads just the settings it names.
        Settings(c.name, c.json);
        // A new capture for each row, so that Lines()[0] below is this row's error and not an
        // earlier one.
        engine::LogCapture log;
        bool defaults = false;
        if (std::string(c.name) == "firebase") {
            const auto s = sdk::FirebaseSettings::Load();
            // The same defaults are expected in each firebase row, whichever field was wrong.
            defaults = s.dependencyCheck.status == sdk::DependencyStatus::Available &&
                       s.dependencyCheck.latency == 0 && !s.enableCollectionThrows &&
                       s.fetch.outcome == Fetch::Success && s.fetch.latency == 0 &&
                       s.setDefaults.errors.empty();
        } else if (std::string(c.name) == "appsflyer") {
            const auto s = sdk::AppsFlyerSettings::Load();
            defaults = s.conversion.outcome == sdk::AppsFlyerSettings::Outcome::Success &&
                       s.conversion.times == 1;
        } else if (std::string(c.name) == "facebook") {
            defaults = sdk::FacebookSettings::Load().initCompletes;
        } else if (std::string(c.name) == "remote-config") {
            defaults = sdk::LoadServerValues().empty();
        } else {
            // Set to something other than the default first; otherwise the check could pass even
            // if ApplySettings did nothing. It also shows that a bad device file gives the default
            // and does not keep the value from before.
            engine::Application::SetInternetReachability(
                engine::NetworkReachability::ReachableViaCarrier);
            sdk::Device::ApplySettings();
            defaults = engine::Application::internetReachability() ==
                       engine::NetworkReachability::ReachableViaLocalArea;
        }
        EXPECT_TRUE(defaults) << c.json;
        // The count must be exactly one, and the assertion guards the access to the first captured
        // line that follows.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1) << c.json;
        const std::string error = log.Lines()[0].text;
        // The error has to give the path inside the data folder, so that it cannot be taken for
        // the shipped file of the same name.
        EXPECT_NE(error.find(folder / ("sdk/" + std::string(c.name) + ".json")), std::string::npos)
            << error;
        EXPECT_NE(error.find(c.place), std::string::npos) << error;
    }
}

TEST_F(StandInSettingsTest, TheDeviceSettingsSetTheRunsReachability) {
    Settings("device", R"({"reachability": "NotReachable"})");
    sdk::Device::ApplySettings();
    EXPECT_EQ(engine::Application::internetReachability(),
              engine::NetworkReachability::NotReachable);
    // With the file gone, the next ApplySettings overwrites NotReachable with the shipped value,
    // so an applied setting lasts only until the settings are applied again.
    std::filesystem::remove(folder / "sdk/device.json");
    sdk::Device::ApplySettings();  // the shipped file
    EXPECT_EQ(engine::Application::internetReachability(),
              engine::NetworkReachability::ReachableViaLocalArea);
}

}  // namespace
}  // namespace sdktest
