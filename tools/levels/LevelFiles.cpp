/*
 * Reads the course descriptions, takes the levels' clocks from the solutions and generates the
 * levels in memory; an error up to there returns before anything is written. The 3-star targets
 * are then taken from the level-times record and stamped into the templates, and the scene gets
 * the same list, so the three agree. Every write goes through ReplaceFile, and the first that
 * fails ends the run with ok still false, the files already replaced staying as they are.
 */
#include "tools/levels/LevelFiles.h"

#include <fstream>
#include <optional>

#include "data/GameConfiguration.h"
#include "engine/core/Resources.h"
#include "ride/controls/ControlTimeline.h"
#include "tools/levels/TargetTimes.h"

namespace levels {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadAll(const fs::path& file) { return engine::Resources::ReadText(file.string()); }

}  // namespace

LevelFilesPlan LevelFilesPlan::For(const fs::path& assets) {
    LevelFilesPlan plan;
    plan.assets = assets;
    plan.courses = assets / "settings" / "courses.json";
    plan.outDir = assets / "templates" / "Level";
    plan.times = assets / "settings" / "level-times.json";
    return plan;
}

bool ReplaceFile(const fs::path& file, const std::string& text, std::string& error) {
    if (std::optional<std::string> old = ReadAll(file); old && *old == text) return true;
    std::error_code ec;
    // The error code is not looked at here: without the folder the temporary file cannot be
    // opened, and that is reported below.
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".tmp";
    {
        // The inner block closes the stream before the rename, so no text is still buffered when
        // the file takes its final name.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) error = "cannot replace " + file.string() + ": " + ec.message();
    return !ec;
}

LevelFilesResult WriteLevelFiles(const LevelFilesPlan& plan) {
    LevelFilesResult result;
    std::string error;
    std::optional<nlohmann::json> courses = ControlTimeline::ReadJson(plan.courses.string(), error);
    if (!courses) {
        result.errors.push_back(error);
        return result;
    }
    // The type is tested before the lookup because operator[] would add a null "levels" to an
    // object without one and throw on an array. A count of 0 is no error here.
    const int count = courses->is_object() && courses->contains("levels") && (*courses)["levels"].is_array()
                          ? static_cast<int>((*courses)["levels"].size())
                          : 0;
    std::vector<std::optional<float>> clocks = SolutionClocks(plan.assets, count, result.errors);
    result.generated = GenerateLevels(*courses, plan.courses.string(), clocks);
    // Clock and generation errors are gathered first, so one run reports both kinds.
    for (const auto& e : result.generated.errors) result.errors.push_back(e);
    if (!result.errors.empty()) return result;

    auto write = [&](const fs::path& file, const std::string& text) {
        // The old text must be read before the replacement, or a changed file could not be told
        // from an unchanged one.
        std::optional<std::string> old = ReadAll(file);
        if (!ReplaceFile(file, text, error)) {
            result.errors.push_back(error);
            return false;
        }
        if (!old || *old != text) result.written.push_back(file.string());
        return true;
    };
    // The level-times record keeps the targets; the templates and the scene copy its list.
    const nlohmann::json times = TimesFile(result.generated, *courses);
    const std::vector<float> targets = RecordedTargets(times);
    // Must come before the loop below, which turns each level into text.
    StampTargets(result.generated, targets);
    for (const GeneratedLevel& g : result.generated.levels)
        if (!write(plan.outDir / ("Level" + std::to_string(g.number) + ".json"), FileText(g.level))) return result;
    if (!write(plan.times, FileText(times))) return result;
    if (plan.updateScene) {
        const fs::path scene = plan.assets / "scenes" / (GameConfiguration::GAME_SCENE + ".json");
        std::optional<std::string> text = ReadAll(scene);
        std::optional<std::string> updated = text ? WithSceneTargets(*text, targets) : std::nullopt;
        if (!updated) {
            result.errors.push_back(scene.string() + ": no \"target_time_for_3_stars\" list to update");
            return result;
        }
        if (!write(scene, *updated)) return result;
    }
    result.ok = true;
    return result;
}

}  // namespace levels
