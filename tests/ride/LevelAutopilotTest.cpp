// The autopilot rides the first levels headless with the first bike to the finish; the
// controls it held, replayed on their own, ride to the same finish on the same frame; a ride
// that cannot start is an error, not a crash.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"
#include "tools/levels/LevelRide.h"
#include "tools/levels/Solver.h"

namespace level_autopilot_test {

TEST(LevelAutopilot, FinishesTheFirstLevelsAndItsControlsReplayTheRide) {
    testsupport::TempFolder data;
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    levels::SolveOptions options;
    options.timeLimit = 60;
    for (int level : {1, 2, 3}) {
        levels::Attempt a = levels::RideWithAutopilot(h.engine(), level, {}, options);
        const levels::RideReport& r = a.report;
        ASSERT_EQ(r.outcome, levels::Outcome::Finished) << r.ToJson();
        EXPECT_GT(r.clock, 5.0f) << r.ToJson();
        EXPECT_LT(r.clock, 30.0f) << r.ToJson();
        EXPECT_NEAR(r.reachedX, r.finishX, 2.0f) << r.ToJson();
        EXPECT_GT(a.timeline.records.size(), 3u);

        // Open loop, in the same engine: the same ride to the frame.
        levels::LevelRide replay(h.engine());
        replay.Begin(level, 0);
        ASSERT_TRUE(replay.WaitForSession());
        while (!replay.over()) {
            replay.Hold(a.timeline.HeldAt(replay.frame()));
            replay.Frame();
        }
        EXPECT_EQ(replay.Report().ToJson(), r.ToJson()) << "level " << level;
    }
}

// A bike the game has no template for, and a level with no template, end in an error.
TEST(LevelAutopilot, ARideThatCannotStartIsAnError) {
    testsupport::TempFolder data;
    ridetest::RideHarness h(data.path(), KS_SOURCE_DIR "/assets");
    engine::LogCapture log;
    struct Case {
        int level, bike;
        const char* why;
    };
    for (Case c : {Case{1, 99, "bike 99"}, Case{41, 0, "no level template Level/Level41"}}) {
        levels::LevelRide ride(h.engine());
        ride.Begin(c.level, c.bike);
        EXPECT_FALSE(ride.WaitForSession()) << c.level << " " << c.bike;
        EXPECT_EQ(ride.outcome(), levels::Outcome::Error);
        EXPECT_NE(ride.Report().error.find(c.why), std::string::npos) << ride.Report().error;
        EXPECT_NE(ride.Report().ToJson().find("\"outcome\":\"error\""), std::string::npos) << ride.Report().ToJson();
    }
}

}  // namespace level_autopilot_test
