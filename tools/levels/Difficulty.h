#pragma once
// How hard a level is, as `kickstand-cli levels difficulty` shows it and the suite holds the
// courses to it. Four fixed ways of riding that need no skill: throttle alone, throttle with
// nitro, throttle with the lean back held, throttle with the lean forward held; each is ridden
// pressed at once and pressed once the bike has come to rest at the spawn point, and counts as
// finishing when either does. Beside them, what the committed solution holds: how often each
// control is pressed (a press is a frame it goes down) and for how long, and which of them it
// needs: ridden again without that one, frame by frame as it is, it does not finish.
//
// The courses rise in difficulty: the first levels can be finished by throttle alone, from
// kNoFixedRideFrom on none of the fixed ways finishes, and from kThreeSkillsFrom on the
// solution uses at least three of the rider's skills (lean back, lean forward, jump, brake,
// nitro): the solution ridden without any one of those it needs does not finish.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "ride/controls/ControlTimeline.h"
#include "tools/levels/LevelRide.h"

namespace levels {

inline constexpr int kThrottleTeachesTo = 3;   // levels 1 to this finish by throttle alone
inline constexpr int kNoFixedRideFrom = 6;     // from this level no fixed way finishes
inline constexpr int kThreeSkillsFrom = 11;    // from this level the solution needs three skills
inline constexpr int kHardFrom = 31;           // the last ten: four skills
inline constexpr int kHardSkills = 4;

enum class FixedRide { Throttle, Nitro, LeanBack, LeanForward };
inline constexpr std::array<FixedRide, 4> kFixedRides = {FixedRide::Throttle, FixedRide::Nitro, FixedRide::LeanBack,
                                                          FixedRide::LeanForward};
// "throttle", "throttle+nitro", "throttle+leanBack", "throttle+leanForward".
const char* FixedRideName(FixedRide ride);
HeldControls FixedHold(FixedRide ride);

struct FixedResult {
    Outcome outcome = Outcome::Riding;  // Finished when either start finished, else the at-once ride's
    float clock = 0;                    // of the finish (or the at-once ride)
    float reachedX = 0, finishX = 0;    // the furthest of the two rides
    std::string error;
    bool finished() const { return outcome == Outcome::Finished; }
};

// Rides `ride` in both starts (at most `timeLimit` s each, or until it gets nowhere for 10 s).
FixedResult RideFixed(engine::Engine& engine, int level, int bike, FixedRide ride, float timeLimit = 120);

// The skills a rider uses beside the throttle, in the table's order.
enum class Skill { LeanBack, LeanForward, Jump, Brake, Nitro };
inline constexpr int kSkillCount = 5;
const char* SkillName(Skill skill);

struct ControlUse {
    std::array<int, kSkillCount> presses{};   // times each skill goes down
    std::array<int, kSkillCount> frames{};    // frames each is held (a jump: its taps)
    int throttleFrames = 0;
    int SkillsUsed() const;
    // "leanBack 12 (3.1 s), jump 2, brake 3 (1.2 s)"; "-" when none.
    std::string Text() const;
};
// What a timeline holds over its first `frames` ride frames.
ControlUse UseOf(const ControlTimeline& timeline, int frames);

// The timeline ridden in `engine` with one skill never pressed (its other controls as they
// are, frame by frame): whether the ride still finishes tells whether the line needs the skill.
Outcome RideWithout(engine::Engine& engine, int level, const ControlTimeline& timeline, Skill skill, float timeLimit);

// One line of the table.
struct DifficultyRow {
    int level = 0;
    std::array<FixedResult, 4> fixed;  // by kFixedRides
    bool hasSolution = false;
    float solutionClock = 0;
    ControlUse use;
    std::array<bool, kSkillCount> needed{};  // the solution does not finish without it
    int SkillsNeeded() const;
    float target = 0;  // the 3-star target (level-times record)
    // What breaks the rules above ("" when none).
    std::vector<std::string> Faults() const;
};

// The row of a level: its fixed rides with bike 0 in `engine` (one after another: rides in an
// engine are independent), its committed solution under `assets` and its target from the
// level-times record. A solution or record that does not read leaves hasSolution false or the
// target 0.
DifficultyRow RateLevel(engine::Engine& engine, const std::filesystem::path& assets, int level);

// The table's heading and a row of it.
std::string DifficultyHeading();
std::string DifficultyLine(const DifficultyRow& row);

}  // namespace levels
