#pragma once
// Turns the compact course descriptions of assets/settings/courses.json into level templates.
//
// A course is a list of pieces laid one after another along +x, each an array
// [kind, numbers...] (lengths and heights in metres; the cursor is the ground's end):
//   ["flat", L]            level ground
//   ["slope", L, dy]       straight incline rising dy (negative: falling)
//   ["table", L, h]        ramp up, flat top, ramp down, h high
//   ["kicker", L, h]       jump ramp of length L rising h on the ground, with a drop behind
//   ["steps", n, h, w]     n steps of rise h (negative: down) and tread w
//   ["ledge", h, w]        a wall h high (0.5 to 1.5 m) too high to ride up, jumped up onto a
//                          tread w long (4 m unless told)
//   ["bumps", n, h, w]     n bumps of height h, each w long
//   ["gap", L, dy]         no ground for L; the far side is dy higher (a pit floor below)
//   ["bridge", L]          a gap of L spanned by a plank
//   ["seesaw", L]          a plank of length L on a pivot, tipping as the bike crosses
//   ["tube", L, v]         ground under a tunnel shell; v 1 puts the renderer on the parent
//   ["crates", n]          n breakable crates on the ground
//   ["tnt", n]             n explosive barrels that vanish once the rider touches them
//   ["ball", r]            a bouncing ball of radius r lying on the ground
//   ["pad"]                a bounce pad (tagged "punch") on the ground
//   ["launcher"]           a pad that throws the bike up while it is over it
//   ["spinner", n]         n bars spinning over the course, started by a trigger
//   ["stones"]             a rock that falls behind the rider
//   ["banner"]             a hanging banner the rider rides through
//   ["gate", s]            a low start gate that vanishes after s seconds
//   ["sign", s]            a roadside sign that hides after s seconds
//   ["zone", tag, L]       a trigger over the course carrying one of the rider's quiet tags;
//                          a "SoundActivate" zone sounds a clip as the bike enters it
//                          (["zone", "SoundActivate", L, clip], "whoosh" unless told)
//   ["checkpoint"]         a checkpoint gate at the cursor
//   ["lesson", name]       where the HUD's lesson of that name (leanBack, jump, nitro) shows
//   ["paddle"]             a bar over the course started by a zone and stopped by a switch
//   ["heli"]               a crate on the course that a helicopter lifts away behind the rider
//   ["jumper"]             a figure beside the course that jumps every ten seconds
//   ["car", L]             a car on a side road of length L that sets off with the throttle
//   ["twister"]            two gates that turn the bike round and back
// Every course gets a lead-in with the spawn point and the CheckStart trigger and a run-out
// with the finish gate, low walls at both ends, and a floor: every ground piece reaches down
// to it and the pit floor lies on it, so nothing is under the ground but solid ground. Behind
// the spawn point the lead-in holds nothing above the ground for the follow camera's 12 m. The 3-star target time comes from the level's solution when it has one
// (see TargetTimes.h), else it is the course's nominal riding time: each piece's length over the
// nominal speed, times the piece's slowness factor, plus the start.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace levels {

using Json = nlohmann::json;

struct GeneratedLevel {
    int number = 0;
    Json level;              // the template
    float targetTime = 0;    // seconds for 3 stars, as the level-times record takes it
    std::string targetFrom;  // how targetTime was found
    float nominalTime = 0;   // the course's riding time at the nominal speed (s)
    std::optional<float> solutionClock;  // the clock of the solution the target comes from (s)
    float length = 0;        // spawn to finish along x (m)
    int triangles = 0;       // drawn triangles (procedural shapes estimated)
};

struct GenerateResult {
    std::vector<GeneratedLevel> levels;
    std::vector<std::string> errors;  // "courses.json: level 7, piece 3: ..." (one per fault)
};

// Builds every level of the description. Faulty pieces are reported and skipped. The 3-star
// targets come from the solutions' clocks where given (index level - 1); they go into the
// templates from the level-times record (StampTargets), the one place they are kept.
GenerateResult GenerateLevels(const Json& courses, const std::string& label,
                              const std::vector<std::optional<float>>& solutionClocks = {});

// The text of a generated file: indented, with lists of numbers kept on one line.
std::string FileText(const Json& json);

// The level-times record: {"_about": how the targets are found, "nominalSpeed": v,
// "target_time_for_3_stars": [t1, ..., tN], "solution_clock": [c1, ..., cN] (null: none),
// "nominal_time": [...]}, indexed by level - 1.
Json TimesFile(const GenerateResult& result, const Json& courses);

}  // namespace levels
