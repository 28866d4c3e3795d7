/*
 * Derives stars and hint from the clock, then coins from the level, flips and those stars.
 */
#include "ride/results/Rewards.h"

#include "ride/results/SessionRules.h"

namespace results {

Reward RewardFor(const Completion& ride) {
    Reward r;
    // A skip keeps the defaults: one star and an empty hint.
    if (!ride.passedByAd) {
        r.stars = SessionRules::StarsForTime(ride.clock, ride.threeStarTarget, ride.twoStarTarget);
        if (r.stars == 2) r.nextStarHint = "Time for 3 Stars: " + SessionRules::ClockText(ride.threeStarTarget);
        if (r.stars == 1) r.nextStarHint = "Time for 2 Stars: " + SessionRules::ClockText(ride.twoStarTarget);
    }
    r.coins = data::Progress::CoinsFor(ride.level, ride.flips, r.stars);
    return r;
}

}  // namespace results
