#pragma once
// What a completed ride earns, worked out before the complete panel counts it up: the stars
// by the clock (a level passed by watching an ad earns one, whatever the clock said), the
// line telling the next star's time, and the coins of each stage. The pay-out then goes
// through data::Progress (the stars, the balance).
#include <string>

#include "data/Progress.h"

namespace results {

struct Completion {
    int level = 0;
    float clock = 0;              // (s) the level clock at the finish
    float threeStarTarget = 0;    // (s) 0 when the level has none
    float twoStarTarget = 0;      // (s)
    int flips = 0;
    bool passedByAd = false;      // the failed panel's skip, paid with an ad
};

struct Reward {
    int stars = 1;
    std::string nextStarHint;     // "Time for 3 Stars: mm : ss", or empty (three stars, the skip)
    data::CompletionCoins coins;
};

Reward RewardFor(const Completion& ride);

}  // namespace results
