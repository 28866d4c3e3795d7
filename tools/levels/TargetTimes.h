#pragma once
// The 3-star target time of a level comes from its committed solution (assets/solutions/
// LevelN.json, a finished ride with the first bike): the solution's clock and a tenth more,
// rounded up to the whole second, so a rider who rides the line the solution rides earns the
// third star with some room. A level without a solution keeps its course's nominal time.
//
// The targets are kept in one place, the level-times record assets/settings/level-times.json
// ("target_time_for_3_stars"), which `kickstand-cli levels generate` and `kickstand-cli solve`
// write. Two copies are generated from it: each level template's "targetTime3Stars" (with
// "targetTime3StarsFrom" saying how it was found), by the same commands, and the game scene's
// `target_time_for_3_stars`, which is what the session reads (tools/scenes/make_game_scene.py
// writes the scene from the record; the commands rewrite the scene's list the same way).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levels/CourseGenerator.h"

namespace levels {

inline constexpr float kTargetMargin = 1.1f;  // the target is the solution's clock times this

// Whole seconds: ceil(clock × kTargetMargin).
float TargetFromSolution(float solutionClock);

// The clock of each level's solution under `assets` (index level - 1; nullopt where there is
// none). A solution that does not read, or is not a finished ride of that level with bike 0,
// is an error (naming the file) and counts as none.
std::vector<std::optional<float>> SolutionClocks(const std::filesystem::path& assets, int levelCount,
                                                 std::vector<std::string>& errors);

// The level-times record's targets (index level - 1); empty when the record has no list of
// numbers there.
std::vector<float> RecordedTargets(const nlohmann::json& times);

// Each generated template's "targetTime3Stars" from `targets` (the record's), with
// "targetTime3StarsFrom"; levels beyond the list keep none.
void StampTargets(GenerateResult& generated, const std::vector<float>& targets);

// The game scene file's text with its `target_time_for_3_stars` list replaced by these
// (formatted as the scene generator writes it); nullopt when the list is not there.
std::optional<std::string> WithSceneTargets(const std::string& sceneText, const std::vector<float>& targets);

}  // namespace levels
