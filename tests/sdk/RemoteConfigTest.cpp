// The Remote Config stand-in: the value readers, defaults and activation, the fetch outcomes
// the settings choose, and the fetch cache in the data folder.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "sdk/RemoteConfig.h"
#include "sdk/SdkErrors.h"
#include "tests/sdk/StandInFixture.h"

namespace sdktest {
namespace {

// Exercises Remote Config from the raw text of a value up to a fetch served from disk. A fetched
// value passes through stages: the fetch stores it, ActivateAsync makes it readable, and GetValue
// then prefers it to the default of the same key. The tests start a task, run frames and then look
// at the task, Info() or the log. Config() makes the engine when there is none, so after EndEngine
// the next use begins a new run, with the cache file still in the data folder.
class RemoteConfigTest : public StandInTest {
protected:
    sdk::RemoteConfig& Config() {
        Engine();
        return sdk::RemoteConfig::DefaultInstance();
    }
    // Fetches and, when it succeeded, activates; frames until both have ended.
    sdk::Task<> FetchAndActivate(double cacheExpiration) {
        sdk::Task<> fetch = Config().FetchAsync(cacheExpiration);
        Frames(1);
        // A faulted task counts as completed too, hence the second check. A fetch still running
        // after one frame skips the activation as well, so this helper suits a latency of 0: at
        // 0.25 s the fetch would need 15 frames.
        if (fetch.IsCompleted() && !fetch.IsFaulted()) {
            Config().ActivateAsync();
            Frames(1);
        }
        return fetch;
    }
};

TEST(ConfigValue, TypedReadersFollowTheSdksRulesAndThrowOnAnotherType) {
    // Each is/as pair belongs to one reader: with the flag true the reader must return the value
    // beside it, with the flag false it must throw FormatError and the value is a filler that is
    // not compared. So 800 reads as a long and a double but throws as a flag, while 1 reads as all
    // three. One past INT64_MAX throws as a long instead of wrapping but still reads as a double,
    // and 1e999 overflows to infinity rather than throwing.
    const struct {
        const char* text;
        bool isLong;
        std::int64_t asLong;
        bool isBool;
        bool asBool;
        bool isDouble;
        double asDouble;
    } cases[] = {
        {"800", true, 800, false, false, true, 800},
        {"-3", true, -3, false, false, true, -3},
        {"+7", true, 7, false, false, true, 7},
        {"9223372036854775807", true, INT64_MAX, false, false, true, 9223372036854775807.0},
        {"9223372036854775808", false, 0, false, false, true, 9223372036854775808.0},
        {"1", true, 1, true, true, true, 1},
        {"0", true, 0, true, false, true, 0},
        {"True", false, 0, true, true, false, 0},
        {"off", false, 0, true, false, false, 0},
        {"Y", false, 0, true, true, false, 0},
        {"", false, 0, true, false, false, 0},
        {"abc", false, 0, false, false, false, 0},
        {" 2.5e1 ", false, 0, false, false, true, 25},
        {"8.6", false, 0, false, false, true, 8.6},
        {"1,5", false, 0, false, false, false, 0},
        {"1e999", false, 0, false, false, true, HUGE_VAL},
    };
    for (const auto& c : cases) {
        const sdk::ConfigValue v(c.text, sdk::ValueSource::RemoteValue);
        // The text comes back untouched, including the spaces around 2.5e1 that the double reader
        // accepts.
        EXPECT_EQ(v.StringValue(), c.text);
        if (c.isLong)
            EXPECT_EQ(v.LongValue(), c.asLong) << c.text;
        else
            EXPECT_THROW(v.LongValue(), sdk::FormatError) << c.text;
        if (c.isBool)
            EXPECT_EQ(v.BooleanValue(), c.asBool) << c.text;
        else
            EXPECT_THROW(v.BooleanValue(), sdk::FormatError) << c.text;
        if (c.isDouble)
            EXPECT_EQ(v.DoubleValue(), c.asDouble) << c.text;
        else
            EXPECT_THROW(v.DoubleValue(), sdk::FormatError) << c.text;
    }
    // NaN is unequal even to itself, so it cannot be a row of the table, where results are
    // compared with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(sdk::ConfigValue("NaN", sdk::ValueSource::RemoteValue).DoubleValue()));
}

TEST_F(RemoteConfigTest, DefaultsComeFirstAndFetchedValuesOnlyOnceActivated) {
    Settings("remote-config", R"({"rewardByAd": 800, "newKey": "on"})");
    auto defaults = Config().SetDefaultsAsync({{"rewardByAd", std::int32_t{500}},
                                               {"timeToWaitOpenAd", 8.6f},
                                               {"inAppUpdate", true},
                                               {"FTUE_Level", std::string()}});
    EXPECT_TRUE(Config().Keys().empty());  // the defaults are set when the task ends
    Frames(1);
    EXPECT_EQ(defaults.Status(), sdk::TaskStatus::RanToCompletion);
    EXPECT_EQ(Config().Keys(), (std::vector<std::string>{"rewardByAd", "timeToWaitOpenAd",
                                                         "inAppUpdate", "FTUE_Level"}));
    // The text is the short form of the float; printed in full as a double, 8.6f would read
    // 8.60000038 and more digits.
    EXPECT_EQ(Config().GetValue("timeToWaitOpenAd").StringValue(), "8.6");
    EXPECT_EQ(Config().GetValue("inAppUpdate").StringValue(), "true");
    EXPECT_EQ(Config().GetValue("rewardByAd").Source(), sdk::ValueSource::DefaultValue);
    // A key known neither from the defaults nor from the service gives a value with the source
    // StaticValue, not an exception.
    EXPECT_EQ(Config().GetValue("absent").Source(), sdk::ValueSource::StaticValue);

    // The expiration is in seconds: 12 * 3600 = 43200, which is 12 hours.
    sdk::Task<> fetch = Config().FetchAsync(12 * 3600);
    Frames(1);
    EXPECT_EQ(Config().Info().lastFetchStatus, sdk::LastFetchStatus::Success);
    EXPECT_EQ(Config().GetValue("rewardByAd").StringValue(), "500");  // fetched, not active yet
    auto activated = Config().ActivateAsync();
    Frames(1);
    // True means that fetched values were waiting and have now become the active ones.
    EXPECT_TRUE(activated.Result());
    EXPECT_EQ(Config().GetValue("rewardByAd").StringValue(), "800");
    EXPECT_EQ(Config().GetValue("rewardByAd").Source(), sdk::ValueSource::RemoteValue);
    // A key that only the service knows comes after the keys of the defaults.
    EXPECT_EQ(Config().Keys().back(), "newKey");
    EXPECT_FALSE(Config().ActivateAsync().Result());  // nothing new to activate
}

TEST_F(RemoteConfigTest, EachFetchOutcomeEndsTheTaskAndSetsTheLastFetchInformation) {
    using S = sdk::LastFetchStatus;
    using R = sdk::FetchFailureReason;
    // The task alone does not tell whether values arrived: pending ends it without a fault though
    // the info still says Pending. With neverEnds the task stays Running while the info reads
    // Failure.
    const struct {
        const char* outcome;
        sdk::TaskStatus task;
        S status;
        R reason;
    } cases[] = {
        {"success", sdk::TaskStatus::RanToCompletion, S::Success, R::Unknown},
        {"throttled", sdk::TaskStatus::Faulted, S::Failure, R::Throttled},
        {"error", sdk::TaskStatus::Faulted, S::Failure, R::Error},
        {"otherFailure", sdk::TaskStatus::Faulted, S::Failure, R::Unknown},
        {"pending", sdk::TaskStatus::RanToCompletion, S::Pending, R::Unknown},
        {"neverEnds", sdk::TaskStatus::Running, S::Failure, R::Unknown},
    };
    for (const auto& c : cases) {
        Settings(
            "firebase",
            std::string(R"({"remoteConfig": {"fetch": {"outcome": ")") + c.outcome +
                R"(", "latency": 0.25, "throttledSeconds": 60, "errors": [{"code": 2, "message": "x"}]}}})");
        EndEngine();
        // The success row leaves a cache file behind; if it stayed, the exists check below would
        // fail for the throttled row that follows.
        std::filesystem::remove(sdk::FetchCacheFile());
        sdk::Task<> fetch = Config().FetchAsync(0);
        // 0.25 s is 15 frames. The fetch ends within the 15th itself, with no further frame for a
        // hand-over, so it is open after 14 and ended after 15.
        Frames(14);
        EXPECT_FALSE(fetch.IsCompleted()) << c.outcome;
        Frames(1);
        EXPECT_EQ(fetch.Status(), c.task) << c.outcome;
        const sdk::ConfigInfo info = Config().Info();
        EXPECT_EQ(info.lastFetchStatus, c.status) << c.outcome;
        EXPECT_EQ(info.lastFetchFailureReason, c.reason) << c.outcome;
        if (c.task == sdk::TaskStatus::Faulted) {
            EXPECT_EQ(fetch.InnerErrors().size(), 1u);
        }
        if (c.reason == R::Throttled) {
            // The end time is a point on the SystemSeconds clock, so the 60 s from the settings
            // show only as a difference. The tolerance leaves room for the time that passes
            // between setting and reading it.
            EXPECT_NEAR(info.throttledEndTime - sdk::SystemSeconds(), 60, 5);
        }
        // Only a successful fetch may write the cache; otherwise a later run could be served the
        // result of a failed one.
        EXPECT_EQ(std::filesystem::exists(sdk::FetchCacheFile()), c.status == S::Success)
            << c.outcome;
    }
    Settings(
        "firebase",
        R"({"remoteConfig": {"fetch": {"outcome": "throws"}, "setDefaults": {"outcome": "throws"}}})");
    EndEngine();
    // With throws, the error leaves the call itself and no task is handed back, so a caller that
    // looks only at the task's state would miss it.
    EXPECT_THROW(Config().FetchAsync(0), sdk::FirebaseException);
    EXPECT_THROW(Config().SetDefaultsAsync({}), sdk::SdkError);
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheExpirationIsServedFromTheCache) {
    Settings("remote-config", R"({"rewardByAd": 800})");
    FetchAndActivate(12 * 3600);
    Settings("remote-config", R"({"rewardByAd": 900})");
    // From here the service holds 900 and answers with an error, so a later Success with 800 can
    // only have come from the cache.
    Settings("firebase", R"({"remoteConfig": {"fetch": {"outcome": "error"}}})");
    EndEngine();  // a new run: the cache is all that is left of the last one
    // Even a fetch served from the cache does not end within the call; its caller has to wait for
    // a frame too.
    EXPECT_EQ(Config().FetchAsync(12 * 3600).IsCompleted(), false);
    Frames(1);
    Config().ActivateAsync();
    Frames(1);
    EXPECT_EQ(Config().Info().lastFetchStatus, sdk::LastFetchStatus::Success);
    EXPECT_EQ(Config().GetValue("rewardByAd").StringValue(), "800");
    // With no cache expiration (debug mode) the service is asked, and here it fails.
    sdk::Task<> fresh = FetchAndActivate(0);
    EXPECT_TRUE(fresh.IsFaulted());
    const auto fetches = Logged("remote-config", "fetch");
    // The log file outlives the engine, so the first entry is the one written before EndEngine.
    ASSERT_EQ(fetches.size(), 3u);
    EXPECT_EQ(fetches[0]["served"], "network");
    EXPECT_EQ(fetches[1]["served"], "cache");
    EXPECT_EQ(fetches[1]["cacheExpirationHours"], 12);
    EXPECT_EQ(fetches[2]["served"], "network");
    EXPECT_EQ(fetches[2]["cacheExpirationHours"], 0);

    // A cache older than the expiration is not used; a broken one is reported and not used.
    sdk::CachedFetch old{sdk::SystemSeconds() - 13 * 3600, {{"rewardByAd", "700"}}};
    sdk::WriteFetchCache(old);
    // Reading takes no account of age: the entry is 13 hours old and still comes back whole. It is
    // the fetch below, with its limit of 12 hours, that turns it down.
    EXPECT_EQ(sdk::ReadFetchCache()->values, old.values);
    Config().FetchAsync(12 * 3600);
    EXPECT_EQ(Logged("remote-config", "fetch").back()["served"], "network");
    testsupport::WriteFile(sdk::FetchCacheFile(), "{\"fetchTime\": \"yesterday\"}");
    // The capture has to exist before the read, which is what logs the error. fetchTime holds a
    // word where a number of seconds belongs, so the read yields nothing.
    engine::LogCapture log;
    EXPECT_FALSE(sdk::ReadFetchCache());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, sdk::FetchCacheFile()));
}

}  // namespace
}  // namespace sdktest
