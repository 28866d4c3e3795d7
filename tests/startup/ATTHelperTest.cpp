// The tracking step on each platform: only iOS asks (and only while undecided), every platform
// starts the attribution, and the step keeps its pauses, with or without its objects.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "sdk/TrackingAuthorization.h"
#include "services/AppsFlyerHelper.h"
#include "startup/ATTHelper.h"
#include "startup/StartupModule.h"
#include "tests/services/ServiceWorld.h"

namespace startuptest {
namespace {

class ATTHelperTest : public testing::Test {
protected:
    ATTHelperTest() { RegisterStartupComponents(); }
    ~ATTHelperTest() override { engine::PlatformInfo::Set(engine::Platform::Other); }

    // The attribution object as the start-up makes it, from its template.
    void MakeAttribution() {
        world.Engine();
        ASSERT_NE(engine::Instantiate(engine::Resources::Load("Attribution")), nullptr);
        ASSERT_NE(ATTHelper::instance, nullptr);
        ASSERT_EQ(ATTHelper::GetAppsFlyerHelper(), AppsFlyerHelper::instance);
    }

    servicetest::ServiceWorld world;
};

TEST_F(ATTHelperTest, OnlyAnUndecidedIPhoneAsksAndEveryPlatformStartsTheAttribution) {
    struct Case {
        engine::Platform platform;
        const char* tracking;  // tracking.json for the run
        bool asks;
        int minFrames, maxFrames;  // the step's length at 60 frames a second
    };
    using P = engine::Platform;
    const char* undecided = R"({"status": "NotDetermined", "answer": "Denied", "delay": 0.5})";
    for (const Case& c :
         {Case{P::Other, undecided, false, 12, 13}, Case{P::Android, undecided, false, 12, 13},
          Case{P::macOS, undecided, false, 12, 13}, Case{P::iOS, undecided, true, 42, 45},
          Case{P::iOS, R"({"status": "Authorized"})", false, 12, 13}}) {
        SCOPED_TRACE(std::string(engine::PlatformInfo::Name(c.platform)) + " " + c.tracking);
        servicetest::ServiceWorld run;
        RegisterStartupComponents();
        run.Settings("tracking", c.tracking);
        engine::PlatformInfo::Set(c.platform);
        run.Engine();
        ASSERT_NE(engine::Instantiate(engine::Resources::Load("Attribution")), nullptr);
        const int frames = run.Run(ATTHelper::DOCheckATT());
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        EXPECT_EQ(run.Logged("tracking", "requestTrackingAuthorization").size(), c.asks ? 1u : 0u);
        EXPECT_EQ(run.Logged("appsflyer", "startSDK").size(), 1u);
        if (c.asks) {
            EXPECT_EQ(sdk::TrackingAuthorization::GetTrackingAuthorizationStatus(),
                      sdk::TrackingAuthorizationStatus::Denied);
        }
    }
}

// An answer that never comes holds the step no longer than its time-out.
TEST_F(ATTHelperTest, AnAnswerThatNeverComesTimesOut) {
    world.Settings("tracking", R"({"status": "NotDetermined", "never": true})");
    engine::PlatformInfo::Set(engine::Platform::iOS);
    MakeAttribution();
    const int frames = world.Run(ATTHelper::DOCheckATT(), 10000);
    EXPECT_GE(frames, static_cast<int>(ATTHelper::kAuthorizationTimeout * 60));
    EXPECT_LE(frames, static_cast<int>(ATTHelper::kAuthorizationTimeout * 60) + 14);
    EXPECT_EQ(world.Logged("appsflyer", "startSDK").size(), 1u);
}

// Without its instance or its attribution component the step says so, still takes its time and
// lets the start-up go on.
TEST_F(ATTHelperTest, WithoutItsObjectsTheStepIsAnErrorAndStillTakesItsTime) {
    world.Engine();
    engine::LogCapture log;
    EXPECT_GE(world.Run(ATTHelper::DOCheckATT()), 12);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ATTHelper NULL"));

    engine::GameObject::Create("Alone")->AddComponent<ATTHelper>();
    log.Clear();
    EXPECT_GE(world.Run(ATTHelper::DOCheckATT()), 12);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ATTHelper AppsFlyerHelper NULL"));
    EXPECT_TRUE(world.Logged("appsflyer", "startSDK").empty());
}

}  // namespace
}  // namespace startuptest
