#pragma once
// A data folder of the test's own (where the stand-ins' per-run settings, their log and the
// fetch cache live), the shipped assets, and an engine with the stand-ins' frame step. Frames
// are 1/60 s of real time.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"
#include "sdk/AnalyticsLog.h"
#include "sdk/SdkRuntime.h"
#include "tests/support/TempFolder.h"

namespace sdktest {

class StandInTest : public testing::Test {
protected:
    StandInTest() {
        engine::Application::SetPersistentDataPath(folder.path());
        engine::Resources::SetRoot(KS_SOURCE_DIR "/assets");
    }
    ~StandInTest() override {
        engine_.reset();
        engine::Application::SetPersistentDataPath(previous_);
    }

    // <data dir>/sdk/NAME.json for this run.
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
    void Frames(int n) { Engine().RunFrames(n, 1.0 / 60.0); }
    void EndEngine() { engine_.reset(); }

    // The log's lines, parsed, optionally of one service and call.
    std::vector<engine::Json> Logged(const std::string& sdk = "",
                                     const std::string& call = "") const {
        std::vector<engine::Json> lines;
        const std::string text = testsupport::ReadFile(sdk::AnalyticsLog::File());
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            engine::Json line = engine::Json::parse(text.substr(start, end - start));
            if ((sdk.empty() || line["sdk"] == sdk) && (call.empty() || line["call"] == call))
                lines.push_back(line);
        }
        return lines;
    }

    testsupport::TempFolder folder;

private:
    std::string previous_ = engine::Application::persistentDataPath();
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace sdktest
