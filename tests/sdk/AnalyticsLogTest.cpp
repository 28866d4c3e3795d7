// The stand-ins' log: one JSON line a call, keys in the order written, on disk when the call
// returns, whole lines from any thread.
#include <gtest/gtest.h>

#include <thread>

#include "sdk/FirebaseAnalytics.h"
#include "tests/sdk/StandInFixture.h"

namespace sdktest {
namespace {

// Checks the log file itself by reading it back after calls made through FirebaseAnalytics or
// directly through Line and Append. Nothing flushes or runs frames in between, so a line has to be
// in the file once its call returns.
class AnalyticsLogTest : public StandInTest {};

TEST_F(AnalyticsLogTest, EventsAreLinesWithTheirParametersTypedAndInOrder) {
    Engine();
    // The three values cover the three type tags: a 64-bit integer is written as "int", a floating
    // value as "double" and a string as "text", with its quotes escaped.
    sdk::FirebaseAnalytics::LogEvent(
        "level_up",
        {{"level", std::int64_t{12}}, {"value", 0.5}, {"character", std::string("rider \"one\"")}});
    // An event without parameters still writes an empty params list.
    sdk::FirebaseAnalytics::LogEvent("replay");
    sdk::FirebaseAnalytics::SetUserProperty("is_vip", "True");
    // Written out before the calls return.
    EXPECT_EQ(testsupport::ReadFile(sdk::AnalyticsLog::File()),
              "{\"sdk\":\"firebase\",\"call\":\"logEvent\",\"name\":\"level_up\",\"params\":["
              "{\"name\":\"level\",\"type\":\"int\",\"value\":12},"
              "{\"name\":\"value\",\"type\":\"double\",\"value\":0.5},"
              "{\"name\":\"character\",\"type\":\"text\",\"value\":\"rider \\\"one\\\"\"}]}\n"
              "{\"sdk\":\"firebase\",\"call\":\"logEvent\",\"name\":\"replay\",\"params\":[]}\n"
              "{\"sdk\":\"firebase\",\"call\":\"setUserProperty\",\"name\":\"is_vip\",\"value\":"
              "\"True\"}\n");
}

TEST_F(AnalyticsLogTest, LinesFromSeveralThreadsStayWhole) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // Four threads of 50 lines make the 200 expected below. The 200 letters of padding
            // make each line long, so that interleaved writes would show up as broken JSON.
            for (int i = 0; i < 50; ++i) {
                sdk::LogLine line = sdk::AnalyticsLog::Line("firebase", "logEvent");
                line["name"] = "thread_" + std::to_string(t) + "_" + std::string(200, 'x');
                sdk::AnalyticsLog::Append(line);
            }
        });
    // All threads must finish before the log is read, or the count could fall short.
    for (auto& t : threads) t.join();
    EXPECT_EQ(Logged("firebase", "logEvent").size(), 200u);  // each parses as one object
}

TEST_F(AnalyticsLogTest, ClearEmptiesTheLogAndLeavesNoLogAlone) {
    // With no log yet, clearing succeeds and creates no file.
    EXPECT_TRUE(sdk::AnalyticsLog::Clear());
    EXPECT_FALSE(std::filesystem::exists(sdk::AnalyticsLog::File()));
    sdk::AnalyticsLog::Append(sdk::AnalyticsLog::Line("facebook", "init"));
    EXPECT_TRUE(sdk::AnalyticsLog::Clear());
    EXPECT_EQ(testsupport::ReadFile(sdk::AnalyticsLog::File()), "");
}

}  // namespace
}  // namespace sdktest
