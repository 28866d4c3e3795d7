// The typed log operations, user properties and identifiers: dropped with a warning before the
// service is ready, then sent with the SDK's standard names.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "services/FirebaseRemote.h"
#include "tests/services/ServiceWorld.h"

namespace servicetest {
namespace {

using F = Base::FirebaseManager;

// Eight calls, one per typed operation, shared by the tests below so that the dropped and the sent
// runs cover the same list. The counts and indexes those tests check depend on the number and
// order of the calls here.
void EveryTypedOperation() {
    F::LogEarnVirtualCurrency(250, "coins");
    F::LogSpendVirtualCurrency(70000, "coins");
    F::LogTutorial(3, true, 4);
    F::LogLevelUp(12, "Level12", "rider", "trial");
    F::LogLevelStart(12, "Level12");
    F::LogLevelEnd(12, "Level12");
    F::LogException(std::runtime_error("the bike fell through the floor"));
    F::LogItem("UnlockItem", Base::ItemData{"bike_3", true, false});
}

TEST(AnalyticsCalls, BeforeTheServiceIsReadyEveryCallIsDroppedWithAWarning) {
    ServiceWorld world;
    world.Engine();
    engine::LogCapture log;
    EveryTypedOperation();
    F::SetUser("is_new", std::string("True"));
    // One warning per call: the eight typed operations plus SetUser make nine. LogTutorial warns
    // once here, although it sends two events once the service has started.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 9);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Firebase NULL"));
    // The second state: the service object exists but its start has not been run. The log is
    // cleared so that the next nine are counted afresh, eight operations plus LogATTrackingStatus.
    world.Service();  // there, but not started
    log.Clear();
    EveryTypedOperation();
    F::LogATTrackingStatus();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 9);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Firebase AnalyticStatus: Initialing level_up"));
    // The warnings alone would not prove that the calls were dropped, so the SDK records must be
    // empty too, including the one that exceptions go to.
    EXPECT_TRUE(world.Logged("firebase").empty());
    EXPECT_TRUE(world.Logged("crashlytics").empty());
}

TEST(AnalyticsCalls, OnceStartedTheTypedOperationsSendTheSdksNames) {
    ServiceWorld world;
    world.Data();
    world.Service();
    // Runs the start to its end before anything is logged; until then the operations would be
    // dropped as in the test above.
    world.Run(Base::FirebaseRemote::Init());
    // Events already in the record by now are skipped, so the checks below index from this offset.
    const std::size_t before = world.Logged("firebase", "logEvent").size();
    EveryTypedOperation();
    const auto events = world.Logged("firebase", "logEvent");
    std::vector<std::string> names;
    for (std::size_t i = before; i < events.size(); ++i) names.push_back(events[i]["name"]);
    // Eight calls give eight names, but not one each: LogTutorial sends two, the second built from
    // its numbers 3 and 4, and LogException sends none. The item's "UnlockItem" arrives in lower
    // case.
    EXPECT_EQ(names, (std::vector<std::string>{"earn_virtual_currency", "spend_virtual_currency",
                                               "tutorial_complete", "tutotial_3_4", "level_up",
                                               "level_start", "level_end", "unlockitem"}));
    // Offset 4 is level_up, because the tutorial call takes offsets 2 and 3. Comparing the dumped
    // text pins the order and type of the parameters as well as their values: "trial", the last
    // argument, is sent before "rider".
    const auto& levelUp = events[before + 4]["params"];
    EXPECT_EQ(levelUp.dump(), R"([{"name":"level","type":"int","value":12},)"
                              R"({"name":"level_name","type":"text","value":"Level12"},)"
                              R"({"name":"content","type":"text","value":"trial"},)"
                              R"({"name":"character","type":"text","value":"rider"}])");
    EXPECT_EQ(events[before + 7]["params"][0]["name"], "itemdd");
    // The flag travels as the text "True", not as a JSON boolean.
    EXPECT_EQ(events[before + 7]["params"][1]["value"], "True");
    // The exception takes its own route: it is recorded once, with its what() text as the message.
    const auto crash = world.Logged("crashlytics", "logException");
    ASSERT_EQ(crash.size(), 1u);
    EXPECT_EQ(crash[0]["message"], "the bike fell through the floor");
    F::LogIAP("remove_ads", Base::IAPStatus::Success);
    // The event name is the product id joined to the status in lower case: "remove_ads" and
    // Success give "remove_ads_success".
    EXPECT_EQ(world.Logged("firebase", "logEvent").back()["name"], "remove_ads_success");
}

TEST(AnalyticsCalls, UserPropertiesAndTheIdsOfThisDevice) {
    ServiceWorld world;
    world.Data();
    world.Service();
    world.Run(Base::FirebaseRemote::Init());
    engine::LogCapture log;
    F::SetUser("is_vip", std::nullopt);  // a missing property sends nothing
    // The status in the warning is already Initialized, so here it is the missing value that stops
    // the call, not the service's state.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Firebase AnalyticStatus: Initialized"));
    F::SetUser("is_vip", std::string("True"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Firebase SetUser: is_vip property: True"));
    F::SetUserId();
    F::SetUserId();
    const auto properties = world.Logged("firebase", "setUserProperty");
    // One is_vip, then a user_id and an appsflyer_id from each of the two SetUserId calls: 1 + 2 *
    // 2 = 5. The property without a value added nothing, so user_id stands at 1 and 3.
    ASSERT_EQ(properties.size(), 5u);
    EXPECT_EQ(properties[1]["name"], "user_id");
    EXPECT_EQ(properties[2]["name"], "appsflyer_id");
    EXPECT_EQ(properties[2]["value"], "1700000000000-4242424242424242424");
    const std::string id = properties[1]["value"];
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(properties[3]["value"], id);  // kept in the data folder, the same every time
    EXPECT_EQ(testsupport::ReadFile(world.folder / "device-id"), id + "\n");
    const auto event = world.Logged("firebase", "logEvent").back();
    EXPECT_EQ(event["name"], "set_user_property");
    EXPECT_EQ(event["params"].size(), 4u);
    EXPECT_EQ(event["params"][3]["name"], "ironsource_id");
    EXPECT_TRUE(log.Contains("SetUserId: user_id: " + id +
                             " appsflyer_id: 1700000000000-4242424242424242424"));
}

TEST(AnalyticsCalls, TheStatusEntryShowsEveryStateAndTheRecord) {
    ServiceWorld world;
    world.Data();
    world.Service();
    world.Run(Base::FirebaseRemote::Init());
    engine::LogCapture log;
    F::LogStatus();
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string entry = log.Lines()[0].text;
    // rfind with position 0 matches only at the very start, so this is a prefix test. The
    // messaging state is still Initialing after the remote start has completed.
    EXPECT_EQ(
        entry.rfind("------------------\nFirebase Status: Available\nAnalytic Status: Initialized\n"
                    "Remote Status: Completed\nMessage Status: Initialing\n{",
                    0),
        0u)
        << entry;
    // The header holds no brace, so the first one opens the JSON record that ends the entry.
    const auto record = engine::Json::parse(entry.substr(entry.find('{')));
    EXPECT_EQ(record["_rewardByAd"], 500);
    EXPECT_EQ(record["_timeToWaitOpenAd"], 8.6);
    EXPECT_EQ(record["forceVersion"], "0.0.0");
}

}  // namespace
}  // namespace servicetest
