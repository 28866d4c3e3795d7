// The ride's outcome is one value; the flags the session, the bike and the rider's trigger
// knew it by read it and move it as setting them meant.
#include <gtest/gtest.h>

#include <functional>

#include "flow/RideOutcome.h"

namespace ride_outcome_test {

using flow::Outcome;

// The four flags are separate objects that are never linked to each other here; they agree because
// each reads and writes the one global flow::ride. A test therefore sets the outcome there and
// looks at it through the flags, or writes a flag and looks at the outcome.
class RideOutcomeTest : public testing::Test {
protected:
    // The outcome is global, so it is put back to its initial value before another test can see
    // it.
    void TearDown() override { flow::ride = {}; }
    flow::EndedFlag finish;      // BodyTrigger::finish
    flow::FinishedFlag finished; // GameManager::isFinished
    flow::CrashedFlag crashed;   // BikeController::crashed
    flow::ReviveFlag respawn;    // GameManager::isRespawn
};

TEST_F(RideOutcomeTest, EachFlagReadsTheOutcomesItStoodFor) {
    // "finish" holds for every outcome except Riding, while "finished" means the finish alone. A
    // pending revive reads as crashed and respawn at once.
    const struct {
        Outcome outcome;
        bool finish, finished, crashed, respawn;
    } cases[] = {
        {Outcome::Riding, false, false, false, false},
        {Outcome::Finished, true, true, false, false},
        {Outcome::Crashed, true, false, true, false},
        // The revive is taken after a crash: the bike stays a wreck until the scene reloads.
        {Outcome::Revived, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        flow::ride.outcome = c.outcome;
        // The flags are objects, not bools, so the conversion under test is asked for explicitly.
        EXPECT_EQ(static_cast<bool>(finish), c.finish);
        EXPECT_EQ(static_cast<bool>(finished), c.finished);
        EXPECT_EQ(static_cast<bool>(crashed), c.crashed);
        EXPECT_EQ(static_cast<bool>(respawn), c.respawn);
        EXPECT_EQ(flow::ride.Ended(), c.finish);
    }
}

TEST_F(RideOutcomeTest, WritingAFlagMovesTheOutcomeAsSettingItMeant) {
    // The write is stored as a function because it must run only after the starting outcome has
    // been set.
    struct Case {
        const char* what;
        Outcome from;
        std::function<void()> write;
        Outcome to;
    };
    // Clearing a flag undoes only what that flag covers: crashed = false ends a crash but keeps a
    // finish, and respawn = false ends a revive but keeps a crash. Setting differs too: from
    // Crashed, finish = true changes nothing, whereas finished = true moves on to Finished. The
    // last row relies on that, since the two flags have different types and crashed is read as
    // true and then written as a finish.
    const Case cases[] = {
        {"the trigger's finish", Outcome::Riding, [&] { finish = true; }, Outcome::Finished},
        {"a finish after the end changes nothing", Outcome::Crashed, [&] { finish = true; }, Outcome::Crashed},
        {"a new rider's start after a finish", Outcome::Finished, [&] { finish = false; }, Outcome::Riding},
        {"a new rider's start after a crash", Outcome::Crashed, [&] { finish = false; }, Outcome::Riding},
        {"a new rider's start keeps a pending revive", Outcome::Revived, [&] { finish = false; }, Outcome::Revived},
        {"the finish reached", Outcome::Riding, [&] { finished = true; }, Outcome::Finished},
        {"a crash", Outcome::Riding, [&] { crashed = true; }, Outcome::Crashed},
        {"a crash keeps a pending revive", Outcome::Revived, [&] { crashed = true; }, Outcome::Revived},
        {"a new bike's start after a crash", Outcome::Crashed, [&] { crashed = false; }, Outcome::Riding},
        {"a new bike's start keeps a finish", Outcome::Finished, [&] { crashed = false; }, Outcome::Finished},
        {"the revive taken", Outcome::Crashed, [&] { respawn = true; }, Outcome::Revived},
        {"the revived session starts", Outcome::Revived, [&] { respawn = false; }, Outcome::Riding},
        {"a retry after a crash leaves it for the new bike", Outcome::Crashed, [&] { respawn = false; }, Outcome::Crashed},
        {"a menu start drops a pending revive", Outcome::Revived, [] { flow::ride.DropRevive(); }, Outcome::Riding},
        {"a menu start keeps a finish", Outcome::Finished, [] { flow::ride.DropRevive(); }, Outcome::Finished},
        {"one flag copied onto another", Outcome::Crashed, [&] { finished = crashed; }, Outcome::Finished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set afresh for each case, so no row depends on where the one before it ended.
        flow::ride.outcome = c.from;
        c.write();
        EXPECT_EQ(flow::ride.outcome, c.to);
    }
}

}  // namespace ride_outcome_test
