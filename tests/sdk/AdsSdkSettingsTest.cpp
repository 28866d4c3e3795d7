// A bad ads-sdk.json: one error naming the file and the field, and the stand-in keeps all of
// its defaults (which fill), whatever the fault.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/ads/FullScreenAd.h"
#include "tests/sdk/AdsStandInFixture.h"

namespace sdktest {
namespace {

class AdsSdkSettingsFile : public AdsStandInTest {};

TEST_F(AdsSdkSettingsFile, ABadFileNamesTheFileAndTheFieldAndKeepsTheDefaults) {
    struct Case {
        const char* fault;
        const char* json;
        // A dotted path with list positions counted from 0: a bad second step is named
        // default.show.steps[1].step. Where no field can be named, it is a piece of the message or
        // of the input.
        const char* named;  // in the error
    };
    const Case cases[] = {
        {"unknown enum name", R"({"default": {"load": {"outcome": "sometimes"}}})", "default.load.outcome"},
        {"unknown precision", R"({"units": {"u": {"paid": {"precision": "Exact"}}}})", "units.u.paid.precision"},
        {"wrong type", R"({"device": {"scale": "big"}})", "device.scale"},
        {"wrong type of a list", R"({"default": {"show": {"steps": {"step": "opened"}}}})", "default.show.steps"},
        {"negative count", R"({"default": {"paid": {"micros": -5}}})", "default.paid.micros"},
        {"negative count of images", R"({"default": {"native": {"images": -1}}})", "default.native.images"},
        {"negative rating", R"({"units": {"n": {"native": {"starRating": -2}}}})", "units.n.native.starRating"},
        {"negative reward", R"({"default": {"reward": {"amount": -1}}})", "default.reward.amount"},
        {"negative width", R"({"device": {"safeWidth": -1}})", "device.safeWidth"},
        {"negative latency", R"({"default": {"load": {"latency": -0.5}}})", "default.load.latency"},
        // JSON has no infinity: a number beyond a double is named where the reader stops.
        {"non-finite number", R"({"headlessCloseAfter": 1e999})", "1e999"},
        {"unknown sequence step", R"({"default": {"show": {"steps": [{"step": "opened"}, {"step": "dance"}]}}})",
         "default.show.steps[1].step"},
        {"step without a name", R"({"default": {"show": {"steps": [{"at": 1}]}}})", "default.show.steps[0].step"},
        {"unknown field", R"({"units": {"u": {"lod": {}}}})", "units.u.lod"},
        {"unknown adapter state", R"({"initialization": {"adapters": {"A": "Warm"}}})", "initialization.adapters.A"},
        {"malformed JSON", R"({"default": )", "malformed JSON"},
        {"not an object", R"([1, 2])", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        EndEngine();
        Settings("ads-sdk", c.json);
        // Opened before Ads(), since the error is logged while the file is being read.
        engine::LogCapture log;
        Ads();
        // Fatal on failure, because the message two lines down reads the first captured line. It
        // also ends the whole test, so the remaining cases do not run.
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, folder / "sdk/ads-sdk.json"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.named)) << log.Lines()[0].text;
        // The defaults: a load fills after half a second, the show sequence is the shipped one.
        const sdk::AdsSdkSettings& s = sdk::AdsStandIn::Current().settings();
        // Some of the faulty files do define units; the list is empty all the same, so one bad
        // field discards the whole file.
        EXPECT_TRUE(s.units.empty());
        EXPECT_EQ(s.defaults.load, sdk::LoadOutcome::Fill);
        EXPECT_EQ(s.defaults.steps.size(), 4u);
        EXPECT_FLOAT_EQ(s.deviceScale, 2.625f);
        bool filled = false;
        // The callback gets a null ad when a load fails. It writes to a local by reference, so the
        // frames that deliver the answer must run inside this round.
        sdk::InterstitialAd::Load("u", {}, [&](auto ad, auto) { filled = ad != nullptr; });
        Seconds(1);
        EXPECT_TRUE(filled);
    }
}

TEST_F(AdsSdkSettingsFile, TheShippedFileReadsWithoutErrorAndFills) {
    engine::LogCapture log;
    // Called without JSON, so nothing is written over the shipped settings.
    Ads();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(sdk::AdsStandIn::Current().settings().defaults.load, sdk::LoadOutcome::Fill);
}

}  // namespace
}  // namespace sdktest
