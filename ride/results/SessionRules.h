#pragma once
// The session's arithmetic, kept apart from the scene so it can be checked on its own.
#include <string>

namespace SessionRules {

// The 2-star target (s): t3 + t3 * 0.175 rounded half to even, in single precision.
float TwoStarTarget(float threeStarTarget);
// Coins a revive costs on a level: 1500, then 1000 more every third level.
int CoinsToRevive(int level);
// "mm : ss": whole minutes of the truncated clock, seconds of the remainder rounded half away
// from zero (so 59.6 s reads "00 : 60").
std::string ClockText(float seconds);
// The two numbers ClockText shows.
struct ClockReading {
    int minutes = 0, seconds = 0;
    bool operator==(const ClockReading&) const = default;
};
ClockReading ReadClock(float seconds);
// The next ride music clip, wrapping to 0 at the end of the list.
int NextMusicIndex(int current, int clipCount);
// Stars by time, comparing whole seconds truncated toward zero.
int StarsForTime(float clock, float threeStarTarget, float twoStarTarget);
// The value a coin count shows after `elapsed` of `duration` seconds.
int CountUpValue(int target, float elapsed, float duration);

}  // namespace SessionRules
