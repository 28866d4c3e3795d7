#pragma once
// A rider for headless runs: each frame it reads the bike (pitch, pitch rate, speed, which
// wheels touch, the ground ahead by rays) and decides which controls a player would hold
// (throttle, nitro, brake, lean back and forward). It only looks: the rays change nothing, so
// a ride it steers replays exactly from the controls it held. It slows for a ledge ahead and
// jumps up it from its foot. In its flip style it turns a back flip on a jump with the air
// time for one: leaning back from the take-off until the bike has nearly come round, then
// lining up for the landing as on any jump.
#include "ride/controls/ControlTimeline.h"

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
    float airTimeLeft = 0;       // (s) in the air until that landing (0 on the ground)
    float heightAboveGround = 0; // (m), from the bike's origin
    bool gapAhead = false;       // no ground within reach below the course ahead
    float gapDistance = 0;       // (m) to the gap's start
    float riseAhead = 0;         // highest ground rise within the look-ahead (m)
    bool wallAhead = false;      // a rise too steep to ride up ahead: taken slowly
    float wallDistance = 0;      // (m) to its foot
    bool wallIsLedge = false;    // with ground on top to jump up onto (not a bar over the course)
};

struct AutopilotTuning {
    float cruiseSpeed = 9.0f;     // on plain ground (m/s)
    float gapSpeed = 15.0f;       // approaching a gap (m/s)
    float stepSpeed = 6.0f;       // over rough or falling ground (m/s)
    float groundPitchLimit = 0.35f;  // beyond the slope, lean against it on the ground (rad)
    float airGain = 1.0f;         // pitch rate per pitch error wanted in the air (1/s)
    float jumpAtGap = 0;          // (m) tap jump with a gap this close ahead on the ground (0: never)
    bool flip = false;            // turn a back flip on a jump with the air time for it
    float flipAirTime = 1.6f;     // (s) in the air ahead at the take-off that a flip needs
    float flipStopLead = 0.7f;    // (rad) short of a full turn, stop leaning back
    float jumpAtWall = 2.5f;      // (m) tap jump with a ledge this close ahead on the ground (0: never)
    float wallSpeed = 7.0f;       // approaching a ledge (m/s)
};

class Autopilot {
public:
    explicit Autopilot(AutopilotTuning tuning = {}) : tuning_(tuning) {}

    static BikeState Read(const BikeController& bike);
    // The controls to hold this frame: throttle, nitro and brake for the speed, leanBack and
    // leanForward for the pitch; `jump` whether to tap jump. Called once a frame: it follows
    // how far the bike has turned in the air.
    HeldControls Decide(const BikeState& s, bool* jump = nullptr);
    void SetTuning(const AutopilotTuning& tuning) { tuning_ = tuning; }
    const AutopilotTuning& tuning() const { return tuning_; }

private:
    // In the flip style: lean back through the flip (overrides the pitch controls).
    void Flip(const BikeState& s, bool grounded, HeldControls& b);

    AutopilotTuning tuning_;
    float turned_ = 0;      // (rad) nose-up turn since the wheels left the ground
    float lastPitch_ = 0;
    bool flipTried_ = false;  // this flight has had its flip (or its chance of one)
    bool flipping_ = false;
};

}  // namespace levels
