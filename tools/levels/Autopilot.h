#pragma once
// A rider for headless runs: each frame it reads the bike (pitch, pitch rate, speed, which
// wheels touch, the ground ahead by rays) and decides which controls a player would hold
// (throttle, nitro, brake, lean back and forward). It only looks: the rays change nothing, so
// a ride it steers replays exactly from the controls it held.
#include "ride/ControlTimeline.h"

class BikeController;

namespace levels {

// What the autopilot sees of the bike this frame.
struct BikeState {
    float x = 0, y = 0;          // position (m)
    float vx = 0, vy = 0;        // velocity along and up the course (m/s)
    float pitch = 0;             // nose above the course direction (rad)
    float pitchRate = 0;         // nose-up rate (rad/s)
    bool frontGround = false, rearGround = false;
    float groundSlope = 0;       // slope under the bike, rising ahead (rad)
    float landingSlope = 0;      // slope of the ground where the bike will come down (rad)
    float heightAboveGround = 0; // (m), from the bike's origin
    bool gapAhead = false;       // no ground within reach below the course ahead
    float gapDistance = 0;       // (m) to the gap's start
    float riseAhead = 0;         // highest ground rise within the look-ahead (m)
};

struct AutopilotTuning {
    float cruiseSpeed = 9.0f;     // on plain ground (m/s)
    float gapSpeed = 15.0f;       // approaching a gap (m/s)
    float stepSpeed = 6.0f;       // over rough or falling ground (m/s)
    float groundPitchLimit = 0.35f;  // beyond the slope, lean against it on the ground (rad)
    float airGain = 1.0f;         // pitch rate per pitch error wanted in the air (1/s)
    float jumpAtGap = 0;          // (m) tap jump with a gap this close ahead on the ground (0: never)
};

class Autopilot {
public:
    explicit Autopilot(AutopilotTuning tuning = {}) : tuning_(tuning) {}

    static BikeState Read(const BikeController& bike);
    // The controls to hold this frame: throttle, nitro and brake for the speed, leanBack and
    // leanForward for the pitch; `jump` whether to tap jump.
    HeldControls Decide(const BikeState& s, bool* jump = nullptr) const;
    void SetTuning(const AutopilotTuning& tuning) { tuning_ = tuning; }
    const AutopilotTuning& tuning() const { return tuning_; }

private:
    AutopilotTuning tuning_;
};

}  // namespace levels
