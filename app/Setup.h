#pragma once
// What the game and the tools share at start-up: the assets folder, the project record
// (identifier, version, layer names, the build's scenes) and the component registrations.
#include <string>

namespace app {

// The assets folder: `override` when given, else next to the program, else the source tree's.
std::string FindAssets(const std::string& programPath, const std::string& override = {});
// Points Resources at the folder and applies assets/settings/project.json; false when the
// record is missing or malformed (the error is logged).
bool ConfigureProject(const std::string& assetsFolder);
// Registers every component type of the engine and the game, once.
void RegisterComponents();

}  // namespace app
