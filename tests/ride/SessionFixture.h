#pragma once
// A ride scene for the session tests: the real game scene, project record and HUD templates
// copied into a temporary assets folder beside small stand-in levels (flat ground, a finish
// 60 m along +x, the spawn point the scene gives) and bikes (a box body), so the session's
// rules are checked apart from the real courses and bike tuning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/GameConfiguration.h"
#include "engine/core/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "menus/home/MainMenu.h"
#include "ride/hud/HudView.h"
#include "ride/session/GameManager.h"
#include "tests/ride/SessionHarness.h"
#include "tests/support/TempFolder.h"

namespace sessiontest {

namespace fs = std::filesystem;

inline void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

inline void CopyAsset(const fs::path& root, const std::string& relative) {
    const fs::path to = root / relative;
    fs::create_directories(to.parent_path());
    fs::copy_file(fs::path(KS_SOURCE_DIR) / "assets" / relative, to, fs::copy_options::overwrite_existing);
}

class SessionTest : public testing::Test {
protected:
    SessionTest() {
        GameManager::ResetStatics();
        GameConfiguration::ResetToLaunchValues();
        MainMenu::CurrentLevel = 1;
        MainMenu::CurrentBike = 0;
        const fs::path root = assets.path();
        for (const char* f : {"settings/project.json", "scenes/GameManager.json", "scenes/MainMenu.json",
                              "scenes/LoadScene.json", "templates/UI/FlipAnim.json", "templates/UI/CheckpointAnim.json",
                              "templates/UI/ReviveAnim.json", "templates/GameStateManager.json"})
            CopyAsset(root, f);
        for (int bike = 0; bike < 8; ++bike) CopyAsset(root, "templates/Menu/BikeShowcase" + std::to_string(bike) + ".json");
        for (int level = 1; level <= 40; ++level)
            WriteFile(root / ("templates/Level/Level" + std::to_string(level) + ".json"), R"({
  "name": "Level", "children": [
    {"name": "Ground", "position": [30, -0.5, 0], "components": [{"type": "BoxCollider", "size": [120, 1, 10]}]},
    {"name": "Finish", "tag": "Complete", "position": [60, 1, 0]}
  ]})");
        for (int bike = 0; bike < 8; ++bike)
            WriteFile(root / ("templates/Bikes/Bike" + std::to_string(bike) + ".json"), R"({
  "name": "Bike", "tag": "Player", "components": [
    {"type": "Rigidbody", "mass": 200}, {"type": "BoxCollider", "size": [2, 1, 0.5]}]})");
        harness = std::make_unique<ridetest::RideHarness>(data.path(), root.string());
    }
    ~SessionTest() override {
        harness.reset();
        GameManager::ResetStatics();
        GameConfiguration::ResetToLaunchValues();
    }

    GameManager* Start(int level, int bike = 0) { return harness->StartRide(level, bike); }
    void Frames(int n) { harness->Frames(n); }
    static std::string TextOf(engine::Text* t) { return t ? t->text() : std::string("<no text>"); }
    // The HUD panel's view: the level caption, the clock, the coin total, the progress bar.
    static HudView* Hud(GameManager* gm) { return gm->HUDPanel->GetComponent<HudView>(); }
    static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }

    testsupport::TempFolder data;
    testsupport::TempFolder assets;
    std::unique_ptr<ridetest::RideHarness> harness;
};

}  // namespace sessiontest
