#pragma once
// Checks a level template against what the ride needs of it: it loads without errors and
// names only registered components; exactly one finish tagged "Complete"; a spawn point a
// little above solid ground; the finish ahead of the spawn in x with ridable ground between
// (no gap longer than kMaxGap, no rise steeper than kMaxStep per probe but for ledges up to
// kMaxLedge that a jump clears, nothing solid standing in the wheels' way); the CheckStart trigger; a
// checkpoint on every level from the third on, each over ground; a finish whose first child's
// first child is its celebration effect, inactive until the finish; a modest triangle count;
// a pit floor whose fall line lies below all the course, with the ground reaching down to it
// (no room under the ground); the follow camera's way in at the start (read from the game
// scene) clear of anything solid; every "SoundActivate" object with a sound to play.
// Over all the levels together, every prop tag and component the ride knows is used somewhere,
// and every bike carries the parts the props react to: a part tagged "player" (the bouncing
// balls) and the trigger box with CarBoxCheckDown (crates, balls, "SoundActivate").
// Runs in the current engine (the component types must be registered); the level is built,
// stepped once so the physics world knows its colliders, probed and destroyed again.
#include <string>
#include <vector>

namespace levels {

struct LevelReport {
    int number = 0;
    std::vector<std::string> problems;  // empty: the level passes
    float spawnX = 0, finishX = 0;      // (m)
    int triangles = 0;
    int checkpoints = 0;
    bool ok() const { return problems.empty(); }
};

inline constexpr float kMaxGap = 12.0f;      // (m) longest stretch without ground
inline constexpr float kMaxStep = 0.5f;      // (m) highest rise between probes 0.25 m apart
inline constexpr float kMaxLedge = 1.5f;     // (m) highest wall a jump takes the bike up
inline constexpr float kWheelProbe = 0.45f;  // (m) above the surface, where walls are looked for
inline constexpr int kMaxTriangles = 12000;  // drawn triangles per level, its scenery included

LevelReport CheckLevel(int number);

// The tags the rider's and the wheels' triggers and the props react to, and the prop
// components, that level content carries: each must be in some level. (Tags set at run time,
// "Hurdle", and those of the bike, rider and menu, "player", "Player", "GiftButton", are not;
// the bikes' "player" parts are checked on the bike templates.)
const std::vector<std::string>& LevelTags();
const std::vector<std::string>& LevelComponents();

// What no level of 1 to `count` uses of LevelTags() and LevelComponents(), and what a bike
// template lacks of the parts the props react to, one line each.
std::vector<std::string> CheckCoverage(int count);

}  // namespace levels
