#pragma once
// A rider for headless runs: each frame it reads the bike (pitch, pitch rate, speed, which
// wheels touch, the ground ahead by rays) and presses the session's control entry points
// (throttle, nitro, rear brake, lean nose-up and nose-down) as a player's HUD buttons would.
// RideLevel loads a level in a running engine and lets it ride to the finish, a crash or the
// time limit. The simulation is deterministic, so the same level and bike ride the same way.
#include <string>

#include "engine/core/Engine.h"

class BikeController;
class GameManager;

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

// Which buttons are held this frame.
struct Buttons {
    bool throttle = false, nitro = false, brake = false, noseUp = false, noseDown = false;
    bool operator==(const Buttons&) const = default;
};

struct AutopilotTuning {
    float cruiseSpeed = 9.0f;     // on plain ground (m/s)
    float gapSpeed = 15.0f;       // approaching a gap (m/s)
    float stepSpeed = 6.0f;       // over rough or falling ground (m/s)
    float groundPitchLimit = 0.35f;  // beyond the slope, lean against it on the ground (rad)
    float airGain = 1.0f;         // pitch rate per pitch error wanted in the air (1/s)
};

class Autopilot {
public:
    explicit Autopilot(AutopilotTuning tuning = {}) : tuning_(tuning) {}

    static BikeState Read(const BikeController& bike);
    Buttons Decide(const BikeState& s) const;
    // Presses and releases the session's entry points where the buttons changed.
    void Apply(GameManager& session, const Buttons& b);

private:
    AutopilotTuning tuning_;
    Buttons held_;
    bool first_ = true;
};

struct RideOptions {
    int bike = 0;
    float timeLimit = 150;    // seconds of ride before "timeout"
    int attempts = 3;         // a crash restarts the level with a more careful rider
    AutopilotTuning tuning;   // the rider of the first attempt
    bool trace = false;       // what the rider sees and presses, four times a second, on stderr
};

struct RideResult {
    int level = 0, bike = 0;
    std::string outcome;      // "finished", "crashed", "fell" (into a pit), "timeout" or "error"
    float clock = 0;          // the level clock at the end (s)
    int crashes = 0;          // attempts that crashed or fell
    int attempts = 0;
    int stars = 0;
    int flips = 0;
    float reachedX = 0, finishX = 0;  // furthest x of the last attempt, the finish's x (m)
    std::string error;

    std::string ToJson() const;
};

// Rides a level in `engine` (set up with the game's systems and project, the game scene
// available) with the autopilot: loads the game scene for the level and bike and drives it
// frame by frame (1/60 s) with no sleeps.
RideResult RideLevel(engine::Engine& engine, int level, const RideOptions& options = {});

}  // namespace levels
