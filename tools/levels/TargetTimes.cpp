/*
 * Gathers the clocks of finished solution rides, works out 3-star targets from a clock, and puts a
 * recorded list of targets into generated levels and scene text. Level numbers start at 1 and list
 * positions at 0, so level n sits at n - 1 throughout. Bad solution files are reported through the
 * caller's error list and the scan goes on.
 */
#include "tools/levels/TargetTimes.h"

#include <cmath>
#include <cstdio>

#include "ride/controls/ControlTimeline.h"

namespace levels {

// The float 1.1 lies slightly above 1.1, so a clock of 20 multiplies to about 22.0000005; taking
// off 0.000001 first lets ceil give 22. A clock of 30.5 gives 33.55, hence 34.
float TargetFromSolution(float solutionClock) {
    // In double, so that a clock of exactly 20 s gives 22, not 23.
    return static_cast<float>(std::ceil(static_cast<double>(solutionClock) * static_cast<double>(kTargetMargin) - 1e-6));
}

std::vector<std::optional<float>> SolutionClocks(const std::filesystem::path& assets, int levelCount,
                                                 std::vector<std::string>& errors) {
    // Starts with every level empty, so each skipped file below leaves nullopt. levelCount must
    // not be negative, as the cast would make it huge.
    std::vector<std::optional<float>> clocks(static_cast<std::size_t>(levelCount));
    for (int n = 1; n <= levelCount; ++n) {
        const std::filesystem::path file = assets / "solutions" / ("Level" + std::to_string(n) + ".json");
        std::error_code ec;
        // An absent solution is normal and adds no error; the error_code form keeps a failed check
        // from throwing.
        if (!std::filesystem::exists(file, ec)) continue;
        std::string error;
        std::optional<nlohmann::json> json = ControlTimeline::ReadJson(file.string(), error);
        if (!json) {
            errors.push_back(error);
            continue;
        }
        const nlohmann::json& j = *json;
        // is_object comes first because value() throws on other JSON types. The defaults 0 and -1
        // can't match, so a missing key is rejected like a wrong one.
        if (!j.is_object() || j.value("level", 0) != n || j.value("bike", -1) != 0 ||
            j.value("outcome", std::string()) != "finished" || !j.contains("clock") || !j["clock"].is_number() ||
            !(j["clock"].get<float>() > 0)) {
            errors.push_back(file.string() + ": not a finished ride of level " + std::to_string(n) +
                             " with bike 0 (\"level\", \"bike\", \"outcome\" and \"clock\")");
            continue;
        }
        clocks[static_cast<std::size_t>(n - 1)] = j["clock"].get<float>();
    }
    return clocks;
}

std::vector<float> RecordedTargets(const nlohmann::json& times) {
    std::vector<float> targets;
    if (!times.is_object() || !times.contains("target_time_for_3_stars")) return targets;
    const nlohmann::json& list = times["target_time_for_3_stars"];
    if (!list.is_array()) return targets;
    for (const nlohmann::json& t : list) {
        // One bad entry discards the whole list: skipping it would shift later targets onto the
        // wrong levels.
        if (!t.is_number()) return {};
        targets.push_back(t.get<float>());
    }
    return targets;
}

void StampTargets(GenerateResult& generated, const std::vector<float>& targets) {
    for (GeneratedLevel& g : generated.levels) {
        if (g.number < 1 || g.number > static_cast<int>(targets.size())) continue;
        g.level["targetTime3Stars"] = targets[static_cast<std::size_t>(g.number - 1)];
        g.level["targetTime3StarsFrom"] = g.targetFrom;
    }
}

std::optional<std::string> WithSceneTargets(const std::string& sceneText, const std::vector<float>& targets) {
    const std::string key = "\"target_time_for_3_stars\": [";
    const std::size_t at = sceneText.find(key);
    if (at == std::string::npos) return std::nullopt;
    const std::size_t open = at + key.size();
    const std::size_t close = sceneText.find(']', open);
    if (close == std::string::npos) return std::nullopt;
    // One number a line, a space deeper than the key's line, as the scene generator writes.
    const std::size_t lineStart = sceneText.rfind('\n', at) + 1;
    // With no newline before the key, rfind gives npos and the + 1 wraps to 0, the start of the
    // text. A key 4 columns in puts numbers at 5 and the closing bracket at 4.
    const std::string indent(at - lineStart, ' ');
    std::string list = "\n";
    char number[32];
    for (std::size_t i = 0; i < targets.size(); ++i) {
        std::snprintf(number, sizeof number, "%.1f", static_cast<double>(targets[i]));
        list += indent + " " + number + (i + 1 < targets.size() ? ",\n" : "\n");
    }
    list += indent;
    return sceneText.substr(0, open) + list + sceneText.substr(close);
}

}  // namespace levels
