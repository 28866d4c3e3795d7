#pragma once
// One headless ride of a level in a running engine (set up with the game's systems and
// project), one frame of 1/60 s at a time. The game scene is loaded as the menu loads it, the
// controls are the player's keys pressed through the input system (the same path as a person
// at the keyboard and as `kickstand --input`), and the outcome is read from the session.
//
// Rides in one engine are independent: each starts from the statics and keys of a fresh
// start, and the engine replays a scene bit for bit whatever ran before it, so the ride's
// first frame is frame 0 of its control timeline wherever it falls in the engine's count.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "ride/controls/ControlTimeline.h"

class BikeController;
class GameManager;

namespace levels {

enum class Outcome {
    Riding,    // not over yet
    Finished,  // the finish reached
    Crashed,   // the rider hit something
    Fell,      // down a gap towards the pit floor: the game calls it a crash
    Timeout,   // out of time
    Error,     // the level or bike did not start
};
// "finished", "crashed" (a fall too), "timeout"; "riding" and "error" otherwise.
const char* OutcomeName(Outcome outcome);

// What a ride came to: the ride command's JSON line.
struct RideReport {
    int level = 0, bike = 0;
    Outcome outcome = Outcome::Riding;
    float clock = 0;    // the level clock (s)
    int flips = 0;
    int stars = 0;      // from the results once they have run, else by the session's targets
    int coins = 0;      // the results' total (level, flips, stars)
    int frames = 0;     // ride frames run
    float reachedX = 0, finishX = 0;  // the furthest x of the bike, the finish gate's (m)
    std::string error;

    // {"level": 5, "bike": 0, "outcome": "finished", "clock": 21.37, "flips": 0, "stars": 3,
    //  "coins": 1450, ...}; a fall adds "fell": true, an error "error": "...".
    std::string ToJson() const;
};

class LevelRide {
public:
    static constexpr double kFrame = 1.0 / 60.0;  // (s) one ride frame

    explicit LevelRide(engine::Engine& engine) : engine_(engine) {}
    ~LevelRide();
    LevelRide(const LevelRide&) = delete;
    LevelRide& operator=(const LevelRide&) = delete;

    // Asks for the game scene with this level and bike, from the statics of a fresh start and
    // with every control key up. An input script, if any, is the engine's scripted input for
    // the whole ride (its frames counted as the engine counts them).
    void Begin(int level, int bike, std::optional<engine::InputScript> script = std::nullopt);
    // Runs the frames until the session has started (two); the next frame is the ride's frame
    // 0. False (outcome Error, the reason in the report) when there is no session, bike or finish.
    bool WaitForSession();
    // After the game has asked for its scene again itself (Retry, a revive): runs the frames
    // until the new session has started and rides on in it from frame 0, keeping the statics
    // the game carries over; every control is let go. False as WaitForSession.
    bool Rejoin();

    // The controls held from the next frame on, with a jump tapped in it.
    void Hold(const HeldControls& held, bool jump = false);
    // One frame, then the outcome is brought up to date. A frame past the time limit ends the
    // ride in a timeout.
    void Frame();
    // Frames until the ride is over.
    void RideOut();
    // After a finish, runs the results until they have paid the coins (at most 20 s).
    void SettleResults();

    Outcome outcome() const { return report_.outcome; }
    bool over() const { return report_.outcome != Outcome::Riding; }
    int frame() const { return frames_; }
    void SetTimeLimit(float seconds) { timeLimit_ = seconds; }
    const ControlTimeline& recorded() const { return recorded_; }
    RideReport Report() const;

    GameManager* session() const;
    BikeController* bike() const { return bike_; }
    float x() const;
    float reachedX() const { return report_.reachedX; }
    float finishX() const { return report_.finishX; }

private:
    void Fail(const std::string& why);
    void Update();

    engine::Engine& engine_;
    RideReport report_;
    BikeController* bike_ = nullptr;
    float fallLine_ = -1e9f;  // (m) world height, level::kFallHeight over the pit floor
    float timeLimit_ = 180;
    int frames_ = 0;
    HeldControls held_;
    bool tapped_ = false;
    int lastJump_ = -2;  // ride frame of the last jump tap
    int coinsBefore_ = 0;
    bool settled_ = false;
    ControlTimeline recorded_;
    std::uint64_t loadedToken_ = 0;
};

// The number of bike templates ("Bikes/Bike0" up): bikes are 0 to count - 1.
int BikeCount();

}  // namespace levels
