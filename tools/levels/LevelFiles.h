#pragma once
// Writing what the course descriptions and the solutions make: the level templates, the
// level-times record and the game scene's 3-star targets (see TargetTimes.h). Files are
// replaced whole (written beside and renamed), and only when their text changes.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/levels/CourseGenerator.h"

namespace levels {

struct LevelFilesPlan {
    std::filesystem::path assets;   // the assets folder: solutions/, the scene
    std::filesystem::path courses;  // the course descriptions
    std::filesystem::path outDir;   // where LevelN.json go
    std::filesystem::path times;    // the level-times record
    bool updateScene = true;        // the targets into assets/scenes/GameManager.json
    // The usual places under `assets`.
    static LevelFilesPlan For(const std::filesystem::path& assets);
};

struct LevelFilesResult {
    bool ok = false;
    GenerateResult generated;
    std::vector<std::string> errors;   // one per fault, naming the file
    std::vector<std::string> written;  // files whose text changed
};

LevelFilesResult WriteLevelFiles(const LevelFilesPlan& plan);

// Replaces `file` with `text` through a temporary file beside it; false with `error`.
bool ReplaceFile(const std::filesystem::path& file, const std::string& text, std::string& error);

}  // namespace levels
