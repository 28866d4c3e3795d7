// The autopilot rides the first levels headless with the first bike to the finish, and the
// same level ridden twice takes the same time to the frame.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/Autopilot.h"

namespace level_autopilot_test {

TEST(LevelAutopilot, FinishesTheFirstLevelsWithTheFirstBike) {
    testsupport::TempFolder data;
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    levels::RideOptions options;
    options.bike = 0;
    options.timeLimit = 60;
    options.attempts = 1;
    for (int level : {1, 2, 3}) {
        levels::RideResult r = levels::RideLevel(h.engine(), level, options);
        EXPECT_EQ(r.outcome, "finished") << r.ToJson();
        EXPECT_EQ(r.crashes, 0) << r.ToJson();
        EXPECT_GT(r.clock, 5.0f) << r.ToJson();
        EXPECT_LT(r.clock, 30.0f) << r.ToJson();
        EXPECT_GE(r.stars, 1) << r.ToJson();
        EXPECT_NEAR(r.reachedX, r.finishX, 2.0f) << r.ToJson();
    }
}

TEST(LevelAutopilot, TwoRidesOfALevelTakeTheSameTime) {
    testsupport::TempFolder data;
    levels::RideOptions options;
    options.attempts = 1;
    options.timeLimit = 60;
    levels::RideResult runs[2];
    for (levels::RideResult& r : runs) {
        GameManager::ResetStatics();
        ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
        r = levels::RideLevel(h.engine(), 1, options);
    }
    ASSERT_EQ(runs[0].outcome, "finished") << runs[0].ToJson();
    EXPECT_EQ(runs[0].clock, runs[1].clock);
    EXPECT_EQ(runs[0].reachedX, runs[1].reachedX);
    EXPECT_EQ(runs[0].ToJson(), runs[1].ToJson());
}

// A level outside the game, or a bike the session has no template for, ends in an error.
TEST(LevelAutopilot, AMissingBikeIsAnErrorNotACrash) {
    testsupport::TempFolder data;
    GameManager::ResetStatics();
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    engine::LogCapture log;
    levels::RideOptions options;
    options.bike = 99;
    levels::RideResult r = levels::RideLevel(h.engine(), 1, options);
    EXPECT_EQ(r.outcome, "error");
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.attempts, 1);
}

}  // namespace level_autopilot_test
