/*
 * Pure functions of their arguments, with no shared state; ClockText formats what ReadClock
 * splits.
 */
#include "ride/results/SessionRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace SessionRules {

float TwoStarTarget(float threeStarTarget) {
    // Round to nearest, an exact half to even (the default rounding mode): 10.5 gives 10.
    const float extra = threeStarTarget * 0.175f;
    return threeStarTarget + std::nearbyint(extra);
}

// Integer division makes the steps: levels 1 and 2 cost 1500, levels 3 to 5 cost 2500.
int CoinsToRevive(int level) { return level / 3 * 1000 + 1500; }

ClockReading ReadClock(float seconds) {
    return {static_cast<int>(seconds) / 60, static_cast<int>(std::round(std::fmod(seconds, 60.0f)))};
}

std::string ClockText(float seconds) {
    const ClockReading r = ReadClock(seconds);
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d : %02d", r.minutes, r.seconds);
    return buffer;
}

int NextMusicIndex(int current, int clipCount) {
    const int next = current + 1;
    return next >= clipCount ? 0 : next;
}

int StarsForTime(float clock, float threeStarTarget, float twoStarTarget) {
    // Truncation favours the rider: 30.9 s against a target of 30 still earns three stars.
    const int whole = static_cast<int>(clock);
    if (whole <= static_cast<int>(threeStarTarget)) return 3;
    if (whole <= static_cast<int>(twoStarTarget)) return 2;
    return 1;
}

int CountUpValue(int target, float elapsed, float duration) {
    // A duration of zero or less counts as finished, and the cap keeps a late frame from
    // overshooting.
    const float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
    return static_cast<int>(static_cast<float>(target) * t);
}

}  // namespace SessionRules
