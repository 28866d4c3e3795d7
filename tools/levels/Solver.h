#pragma once
// Finds a control timeline that rides a level to the finish. The autopilot rides it first,
// and the controls it held are the timeline; each ride starts once the bike has come to rest
// at the spawn point. Where it crashes, falls or gets stuck, a
// best-first search changes the rider's style from some way before the place it failed
// (faster or slower, calmer or firmer in the air, ...) and rides the level again from the
// start: the simulation is deterministic, so the ride up to the change is its parent's, and
// the search goes on from the attempts that got furthest until one finishes. Asked for flips,
// it also rides styles that turn back flips on the jumps, and only a finish with that many
// flips will do.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "ride/controls/ControlTimeline.h"
#include "tools/levels/Autopilot.h"
#include "tools/levels/LevelRide.h"

namespace levels {

// From the furthest x reached (m) on, the rider takes up the style of this index.
struct StyleChange {
    float fromX = 0;
    int style = 0;
    bool operator==(const StyleChange&) const = default;
};
using Schedule = std::vector<StyleChange>;

// The styles the search chooses from; index 0 is the autopilot's own. With flips asked for,
// the flip styles follow them (FlipStyles(), from index Styles().size()).
const std::vector<AutopilotTuning>& Styles();
const std::vector<AutopilotTuning>& FlipStyles();
// "0", "0 3@84.5 5@120.0": the styles and where they start.
std::string ScheduleText(const Schedule& schedule);

struct Attempt {
    Schedule schedule;
    RideReport report;
    ControlTimeline timeline;  // what the rider held, by ride frame
};

struct SolveOptions {
    int bike = 0;
    float timeLimit = 150;  // (s) of ride
    float stallSeconds = 12;  // a ride that gets no further for this long is stuck
    int maxRides = 240;     // rides the search may make
    int minFlips = 0;       // a finish counts with at least this many flips
    // Told of each ride (for progress lines).
    std::function<void(const Attempt&, int rides)> onRide;
};

struct SolveResult {
    bool solved = false;
    Attempt best;  // the finish found, or the attempt that got furthest
    int rides = 0;
};

// One ride of the level in `engine`, steered by the autopilot in the styles of the schedule.
Attempt RideWithAutopilot(engine::Engine& engine, int level, const Schedule& schedule, const SolveOptions& options);

SolveResult Solve(engine::Engine& engine, int level, const SolveOptions& options);

}  // namespace levels
