#pragma once
// Checks a level template against what the ride needs of it: it loads without errors and
// names only registered components; exactly one finish tagged "Complete"; a spawn point a
// little above solid ground; the finish ahead of the spawn in x with ridable ground between
// (no gap longer than kMaxGap, no rise steeper than kMaxStep per probe, nothing solid
// standing in the wheels' way); the CheckStart trigger; a
// checkpoint on every level from the third on, each over ground; a modest triangle count.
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
inline constexpr float kWheelProbe = 0.45f;  // (m) above the surface, where walls are looked for
inline constexpr int kMaxTriangles = 4000;   // drawn triangles per level

LevelReport CheckLevel(int number);

}  // namespace levels
