/*
 * Checks the reward calculation by itself, with no scene or session: stars and hint come from the
 * clock's whole seconds, unless an ad passed the level, which gives one star and no hint however
 * fast the ride was.
 */
#include <gtest/gtest.h>

#include "data/Progress.h"
#include "ride/results/Rewards.h"

namespace {

// Level 4, a 40 s three-star target and 47 s for two: the clock's whole seconds decide.
TEST(ResultsRewards, StarsHintAndCoinsFollowTheClockUnlessTheAdPassedTheLevel) {
    struct Case {
        float clock;
        int flips;
        bool passedByAd;
        int stars;
        const char* hint;
    };
    for (const Case c : {Case{40.9f, 0, false, 3, ""}, Case{41.0f, 2, false, 2, "Time for 3 Stars: 00 : 40"},
                         Case{48.0f, 1, false, 1, "Time for 2 Stars: 00 : 47"},
                         Case{10.0f, 3, true, 1, ""}}) {
        const results::Reward r = results::RewardFor({.level = 4, .clock = c.clock, .threeStarTarget = 40,
                                                      .twoStarTarget = 47, .flips = c.flips,
                                                      .passedByAd = c.passedByAd});
        EXPECT_EQ(r.stars, c.stars) << c.clock << " s";
        EXPECT_EQ(r.nextStarHint, c.hint) << c.clock << " s";
        // The expected coins come from the same table the game uses, fed with the stars of the
        // case, so this checks which flips and stars are passed on and not the amounts.
        const data::CompletionCoins expected = data::Progress::CoinsFor(4, c.flips, c.stars);
        EXPECT_EQ(r.coins.level, expected.level) << c.clock << " s";
        EXPECT_EQ(r.coins.flips, expected.flips) << c.clock << " s";
        EXPECT_EQ(r.coins.time, expected.time) << c.clock << " s: the time coins pay the stars earned";
    }
}

}  // namespace
