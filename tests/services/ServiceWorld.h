#pragma once
// One run of the services, on its own: a data folder (preferences, save file, the stand-ins'
// settings for the run, their log and the fetch cache), an engine with the stand-ins' frame
// step, the process-wide state of the data manager, analytics and the debug mode as at process
// start, and helpers to make the service objects and run their routines frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/vocabulary/AdsSettings.h"
#include "data/DataManager.h"
#include "data/GlobalValues.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/UiModule.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"
#include "services/DebugMode.h"
#include "services/FirebaseManager.h"
#include "services/ServicesModule.h"
#include "tests/support/TempFolder.h"
#include "ui/UiModule.h"

namespace servicetest {

class ServiceWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    ServiceWorld() {
        static const bool registered = [] {
            engine::RegisterUiComponents();
            RegisterFrameworkUiComponents();
            RegisterServiceComponents();
            engine::ComponentRegistry::Register<DataManager>("DataManager");
            return true;
        }();
        (void)registered;
        ResetProcess();
        engine::Application::SetPersistentDataPath(folder.path());
        engine::Resources::SetRoot(KS_SOURCE_DIR "/assets");
        engine::Preferences::Open(folder.path());
    }
    ~ServiceWorld() {
        engine_.reset();
        engine::Preferences::Close();
        engine::Application::SetPersistentDataPath(previous_);
        ResetProcess();
    }
    ServiceWorld(const ServiceWorld&) = delete;
    ServiceWorld& operator=(const ServiceWorld&) = delete;

    static void ResetProcess() {
        DataManager::ResetStatics();
        Base::FirebaseManager::ResetStatics();
        DebugMode::ResetStatics();
        Base::Ads::AdsSettings::ResetCache();
        GlobalValues::timeOutLoadOpenApp = 5;
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalArea);
    }

    // <data dir>/sdk/NAME.json for this run; before the first stand-in reads it.
    void Settings(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(folder / "sdk");
        testsupport::WriteFile(folder / ("sdk/" + name + ".json"), json);
    }

    engine::Engine& Engine() {
        if (!engine_) {
            engine_ = std::make_unique<engine::Engine>();
            sdk::SdkRuntime::Current();
        }
        return *engine_;
    }
    void Frames(int n) { Engine().RunFrames(n, kFrame); }

    // A data manager with the default records, loaded.
    DataManager* Data() {
        Engine();
        engine::GameObject* go = engine::GameObject::Create("DataManager");
        go->SetActive(false);
        auto* data = go->AddComponent<DataManager>();
        data->bundleVersion = 1;
        data->loadOnStart = false;
        go->SetActive(true);
        Run(DataManager::DOLoad());
        return data;
    }
    Base::FirebaseManager* Service() {
        Engine();
        return engine::GameObject::Create("FirebaseManager")->AddComponent<Base::FirebaseManager>();
    }
    // Runs the routine frame by frame until it ends (or the frames run out); its frames.
    int Run(engine::Routine routine, int maxFrames = 1000) {
        if (!runner_)
            runner_ = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
        const engine::RoutineId id = runner_->StartCoroutine(std::move(routine));
        int frames = 0;
        while (id && Engine().routines().IsRunning(id) && frames < maxFrames) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    // The log's lines of a service and call, parsed.
    std::vector<engine::Json> Logged(const std::string& sdk, const std::string& call = "") const {
        std::vector<engine::Json> lines;
        const std::string text = testsupport::ReadFile(sdk::AnalyticsLog::File());
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            engine::Json line = engine::Json::parse(text.substr(start, end - start));
            if (line["sdk"] == sdk && (call.empty() || line["call"] == call)) lines.push_back(line);
        }
        return lines;
    }
    // The names of the events that reached the analytics SDK, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& line : Logged("firebase", "logEvent")) names.push_back(line["name"]);
        return names;
    }

    testsupport::TempFolder folder;

private:
    std::string previous_ = engine::Application::persistentDataPath();
    std::unique_ptr<engine::Engine> engine_;
    engine::Behaviour* runner_ = nullptr;
};

}  // namespace servicetest
