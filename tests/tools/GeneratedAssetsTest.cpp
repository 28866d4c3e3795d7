// The scenes and templates are generated: tools/scenes/*.py and `kickstand-cli levels generate`
// run on a copy of the assets give back the committed files byte for byte, so an edit made to
// a generated file alone (or a generator changed without regenerating) is caught.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunProgram.h"

#ifndef KS_CLI_PATH
#define KS_CLI_PATH KS_SOURCE_DIR "/build/kickstand-cli"
#endif
#ifndef KS_PYTHON
#define KS_PYTHON "/usr/bin/python3"
#endif

namespace generated_assets_test {

namespace fs = std::filesystem;

// The files under `root`, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(GeneratedAssets, RegeneratingThemChangesNoCommittedFile) {
    const fs::path source = KS_SOURCE_DIR;
    testsupport::TempFolder copy;
    const fs::path root = copy.path();
    // The generators find the assets beside their own folder: a copy of both, never the repository.
    fs::create_directories(root / "tools");
    fs::copy(source / "tools/scenes", root / "tools/scenes", fs::copy_options::recursive);
    fs::copy(source / "tools/models", root / "tools/models", fs::copy_options::recursive);
    fs::copy(source / "assets", root / "assets", fs::copy_options::recursive);

    // The meshes of the scenery and the bikes come first: the templates name them.
    {
        auto r = testsupport::RunProgram(KS_PYTHON, {"-B", (root / "tools/models/make_models.py").string()}, copy / "stderr");
        ASSERT_EQ(r.exit, 0) << "make_models.py: " << testsupport::ReadFile(copy / "stderr");
    }
    // In the order they build on each other: the rider's figure goes into the bike templates the
    // menu's showcases copy, the screens' templates into the menu scene, and the level tool
    // writes the 3-star targets into the game scene last. The framework's UI test scene and
    // template, the services' templates and the start-up scenes stand apart.
    for (const char* script : {"make_rider.py", "make_level_menus.py", "make_menu_scene.py", "make_game_scene.py",
                               "make_ui_framework.py", "make_services.py", "make_startup.py", "make_splash.py",
                               "make_ads_manager.py", "make_ads_placements.py"}) {
        auto r = testsupport::RunProgram(KS_PYTHON, {"-B", (root / "tools/scenes" / script).string()}, copy / "stderr");
        ASSERT_EQ(r.exit, 0) << script << ": " << testsupport::ReadFile(copy / "stderr");
    }
    auto r = testsupport::RunProgram(KS_CLI_PATH, {"levels", "generate", "--assets", (root / "assets").string()},
                                     copy / "stderr");
    ASSERT_EQ(r.exit, 0) << testsupport::ReadFile(copy / "stderr");

    const std::vector<std::string> committed = FilesUnder(source / "assets");
    EXPECT_EQ(FilesUnder(root / "assets"), committed) << "a generator writes a file that is not committed";
    for (const std::string& file : committed) {
        EXPECT_TRUE(testsupport::ReadFile((root / "assets" / file).string()) ==
                    testsupport::ReadFile((source / "assets" / file).string()))
            << "assets/" << file << " is not what its generator writes: run tools/scenes/*.py and "
            << "kickstand-cli levels generate, and commit both";
    }
}

}  // namespace generated_assets_test
