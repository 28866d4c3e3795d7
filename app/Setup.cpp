/*
 * Prepares the process before a scene can load. FindAssets picks a folder, ConfigureProject makes
 * it the resource root and copies the project record into the engine's global settings, and
 * RegisterComponents fills the component registry and hooks up profile analytics and input
 * includes. The folder has to be found first, because ConfigureProject reads the record through
 * the root it has just set.
 */
#include "app/Setup.h"

#include <filesystem>

#include "ads/AdsModule.h"
#include "ads/placements/NativeAdsModule.h"
#include "ads/placements/PlacementsModule.h"
#include "data/DataManager.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "menus/MenusModule.h"
#include "ride/controls/ControlTimeline.h"
#include "ride/BikeModule.h"
#include "ride/PropsModule.h"
#include "ride/SessionModule.h"
#include "menus/LevelsModule.h"
#include "services/FirebaseManager.h"
#include "services/ServicesModule.h"
#include "startup/StartupModule.h"
#include "ui/UiModule.h"

namespace app {

namespace fs = std::filesystem;

// An override is returned unchecked, so a wrong folder shows up only when ConfigureProject fails
// to load its record.
std::string FindAssets(const std::string& programPath, const std::string& override) {
    if (!override.empty()) return override;
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(programPath), ec).parent_path();
    // The project record marks a real assets folder, so another folder that happens to be called
    // "assets" is passed over. For /opt/game/bin/kickstand this tries /opt/game/bin/assets, then
    // /opt/game/assets.
    for (fs::path candidate : {exe / "assets", exe.parent_path() / "assets"})
        if (fs::is_regular_file(candidate / "settings/project.json", ec)) return candidate.string();
    return std::string(KS_SOURCE_DIR) + "/assets";
}

bool ConfigureProject(const std::string& assetsFolder) {
    engine::Resources::SetRoot(assetsFolder);
    auto project = engine::Resources::LoadJson("settings/project");  // a missing file is logged
    if (!project) return false;
    if (!project->is_object()) {
        engine::Log::Error("Project: " + assetsFolder + "/settings/project.json is not an object");
        return false;
    }
    const auto& p = *project;
    // A value of the wrong type or a layer key that is not a number throws, and the catch turns
    // that into a logged false. Values applied before the bad one stay in force.
    try {
        if (p.contains("identifier")) engine::Application::SetIdentifier(p["identifier"].get<std::string>());
        engine::Application::SetVersion(p.value("version", std::string("1.0.0")), p.value("buildNumber", 1));
        // Layer keys are numbers written as text: "8": "Ground" names layer 8.
        if (p.contains("layers"))
            for (auto& [index, name] : p["layers"].items())
                engine::Layers::SetName(std::stoi(index), name.get<std::string>());
        // A record without buildScenes sets an empty list, which still counts as success here; the
        // caller has to check the scene count.
        engine::SceneManager::SetBuildScenes(p.value("buildScenes", std::vector<std::string>{}));
    } catch (const std::exception& e) {
        engine::Log::Error("Project: " + assetsFolder + "/settings/project.json has a bad value: " + e.what());
        return false;
    }
    return true;
}

void RegisterComponents() {
    // Set before the work starts, so a second call returns at once and neither the registrations
    // nor the profile listener are repeated.
    static bool done = false;
    if (done) return;
    done = true;
    engine::RegisterPhysicsComponents();
    engine::RegisterRenderComponents();
    engine::RegisterAnimComponents();
    engine::RegisterAudioComponents();
    engine::RegisterUiComponents();
    RegisterFrameworkUiComponents();
    engine::ComponentRegistry::Register<DataManager>("DataManager");
    RegisterServiceComponents();
    RegisterAdsComponents();
    RegisterAdsPlacementComponents();
    RegisterNativeAdComponents();
    RegisterStartupComponents();
    // The profile publishes its user properties; analytics passes them on.
    Base::FirebaseManager::ListenToProfile();
    RegisterSessionComponents();
    RegisterLevelMenuComponents();
    RegisterBikeComponents();
    RegisterPropComponents();
    RegisterMenuComponents();
    // Whole-game scripts may include a ride's control timeline (a level solution): it plays
    // from the ride's start as in a direct ride.
    engine::InputScript::SetIncludeForm([](const engine::Json& file, const std::string& label)
                                            -> std::optional<engine::InputScript> {
        // Starts as the message for a file that has neither key, and is also handed to FromJson
        // for a timeline it cannot accept; both failures end in the one log line below.
        std::string error = label + ": neither \"events\" (scripted input) nor \"controls\" (a control timeline)";
        if (file.is_object() && file.contains("controls"))
            if (auto timeline = ControlTimeline::FromJson(file, label, error))
                return timeline->ToInputScript(ControlTimeline::kDirectRideFirstFrame);
        engine::Log::Error("Input: " + error);
        return std::nullopt;
    });
}

}  // namespace app
