/*
 * Prepares one process for windowless rides and undoes that at the end. The constructor goes
 * through console, screen, project, component types and preference store in turn, and stops at a
 * project that does not load. NewEngine and TakeErrors share the log capture: both empty it, so
 * the errors a caller takes after a ride are those logged since its engine was made or since the
 * last take.
 */
#include "tools/levels/HeadlessRides.h"

#include <filesystem>

#include <unistd.h>

#include "app/Setup.h"
#include "app/Systems.h"
#include "data/GameConfiguration.h"
#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/render/Screen.h"
#include "ride/controls/ControlTimeline.h"
#include "tools/levels/LevelRide.h"

namespace levels {

namespace fs = std::filesystem;

HeadlessRides::HeadlessRides(const std::string& assets) {
    engine::Log::SetConsoleEnabled(false);
    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(1280, 720);
    // Returning here leaves dataDir_ empty, which tells the destructor that no preference store
    // was opened and no folder is to be removed.
    if (!app::ConfigureProject(assets)) {
        error_ = "the project record in " + assets + " did not load: " + TakeErrors();
        return;
    }
    app::RegisterComponents();
    std::error_code ec;
    // The process id in the name keeps tools running at the same time out of each other's
    // preferences.
    fs::path dir = fs::temp_directory_path(ec) / ("kickstand-ride-" + std::to_string(::getpid()));
    fs::create_directories(dir, ec);
    dataDir_ = dir.string();
    engine::Preferences::Open(dataDir_);
}

HeadlessRides::~HeadlessRides() {
    if (!dataDir_.empty()) {
        // The store is closed before its folder is deleted.
        engine::Preferences::Close();
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    engine::Log::SetConsoleEnabled(true);
}

std::unique_ptr<engine::Engine> HeadlessRides::NewEngine() {
    auto engine = std::make_unique<engine::Engine>();
    app::AddEngineSystems(*engine, engine::RenderMode::Headless, 1280, 720);
    // Lines logged while the systems were added are dropped here, errors included.
    log_.Clear();
    return engine;
}

std::string HeadlessRides::TakeErrors() {
    std::string out;
    for (const engine::LogLine& line : log_.Lines())
        if (line.level == engine::LogLevel::Error || line.level == engine::LogLevel::Exception)
            out += (out.empty() ? "" : "\n") + line.text;
    log_.Clear();
    return out;
}

std::string HeadlessRides::CheckLevelAndBike(int level, int bike) {
    const int maxLevel = GameConfiguration::maxLevel;
    if (level < 1 || level > maxLevel)
        return "there is no level " + std::to_string(level) + " (levels are 1 to " + std::to_string(maxLevel) + ")";
    const int bikes = BikeCount();
    if (bike < 0 || bike >= bikes)
        return "there is no bike " + std::to_string(bike) + " (bikes are 0 to " + std::to_string(bikes - 1) + ")";
    std::string error;
    // Reached with a level number in range, so a failure from here on concerns the file itself.
    const std::string file = engine::Resources::root() + "/templates/Level/Level" + std::to_string(level) + ".json";
    std::optional<engine::Json> json = ControlTimeline::ReadJson(file, error);
    if (!json) return error;
    if (!json->is_object()) return file + ": a level template must be a JSON object";
    return "";
}

}  // namespace levels
