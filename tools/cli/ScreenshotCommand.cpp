// kickstand-cli screenshot SCENE --out FILE.png [--size WxH] [--frames N] [--input FILE]
//                           [--data-dir DIR] [--timeout S]
// kickstand-cli screenshot --level N [--bike B] --out FILE.png ...
// Loads a scene, runs N frames offscreen (60 per second of game time) and writes the last
// frame as a PNG. With an input script the game is played from that scene (menus lead on to
// other scenes as in the game) until the script is done, then N frames more. The preferences
// and the save file live in DIR, or in a fresh temporary folder, so a picture neither reads
// nor changes the player's own progress. --level starts the game scene on that level (with
// that bike) straight away, as `kickstand --level` does; the script's times count from there.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Setup.h"
#include "app/Systems.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "data/GameConfiguration.h"
#include "flow/Run.h"
#include "ride/controls/ControlTimeline.h"
#include "startup/SplashEntry.h"
#include "tools/cli/Args.h"
#include "tools/cli/Command.h"

namespace {

std::string AssetsFolder() {
    std::error_code ec;
    return app::FindAssets(std::filesystem::read_symlink("/proc/self/exe", ec).string());
}

// A temporary data folder, removed when done.
struct TempData {
    std::string path;
    TempData() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "kickstand-shot-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempData() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

int Screenshot(const std::vector<std::string>& args) {
    std::string scene, out, input, dataDir = cli::DataDirOption();
    int width = 1280, height = 720, frames = 3, level = 0, bike = 0;
    double timeout = 600;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--out" || a == "--input") {
            const std::string* v = next();
            if (!v) return std::fprintf(stderr, "screenshot: %s needs a file\n", a.c_str()), cli::kBadInput;
            (a == "--out" ? out : input) = *v;
        } else if (a == "--size") {
            const std::string* v = next();
            char tail = 0;
            if (!v || std::sscanf(v->c_str(), "%dx%d%c", &width, &height, &tail) != 2 || width <= 0 ||
                height <= 0 || width > 8192 || height > 8192)
                return std::fprintf(stderr, "screenshot: --size needs WIDTHxHEIGHT, e.g. 1280x720\n"), cli::kBadInput;
        } else if (a == "--frames") {
            const std::string* v = next();
            const std::optional<int> n = v ? cli::ParseInt(*v) : std::nullopt;
            if (!n || *n < 1)
                return std::fprintf(stderr, "screenshot: --frames needs a number of frames >= 1\n"), cli::kBadInput;
            frames = *n;
        } else if (a == "--level" || a == "--bike") {
            const std::string* v = next();
            const std::optional<int> n = v ? cli::ParseInt(*v) : std::nullopt;
            if (!n || *n < (a == "--level" ? 1 : 0) || (a == "--level" && *n > GameConfiguration::maxLevel))
                return std::fprintf(stderr, "screenshot: %s needs a %s\n", a.c_str(),
                                    a == "--level" ? "level from 1 to 40" : "bike number from 0"),
                       cli::kBadInput;
            (a == "--level" ? level : bike) = *n;
        } else if (a == "--timeout") {
            const std::string* v = next();
            const std::optional<float> t = v ? cli::ParseSeconds(*v) : std::nullopt;
            if (!t)
                return std::fprintf(stderr, "screenshot: --timeout needs seconds > 0\n"), cli::kBadInput;
            timeout = *t;
        } else if (scene.empty() && !a.starts_with("--")) {
            scene = a;
        } else {
            return std::fprintf(stderr, "screenshot: unexpected argument '%s'\n", a.c_str()), cli::kBadInput;
        }
    }
    if (level > 0 && !scene.empty())
        return std::fprintf(stderr, "screenshot: --level and a scene each choose the scene: give one\n"), cli::kBadInput;
    if (level > 0) {
        scene = GameConfiguration::GAME_SCENE;
        flow::nextRun.level = level;
        flow::nextRun.bike = bike;
    }
    if (scene.empty() || out.empty()) {
        std::fprintf(stderr, "screenshot: needs a scene (or --level N) and --out FILE.png\n");
        return cli::kBadInput;
    }
    TempData temp;
    if (dataDir.empty()) {
        if (temp.path.empty())
            return std::fprintf(stderr, "screenshot: cannot make a temporary data folder\n"), cli::kFailed;
        dataDir = temp.path;
    }
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    engine::Application::SetPersistentDataPath(dataDir);
    engine::Preferences::Open(dataDir);
    app::RegisterComponents();
    app::ConfigureProject(AssetsFolder());
    engine::Application::SetHeadless(true);  // a picture needs no sound device
    // A scene that cannot be drawn is said so before anything runs: the scene manager would
    // build an empty scene in its place and the picture would be black.
    if (level > 0) {
        std::error_code bikeError;
        const std::string bikeFile =
            engine::Resources::root() + "/templates/Bikes/Bike" + std::to_string(bike) + ".json";
        if (!std::filesystem::is_regular_file(bikeFile, bikeError)) {
            std::fprintf(stderr, "screenshot: there is no bike %d (%s)\n", bike, bikeFile.c_str());
            engine::Preferences::Close();
            return cli::kBadInput;
        }
    }
    scene = engine::Resources::SceneName(scene);
    if (std::string error; !engine::Resources::ReadScene(scene, error)) {
        std::fprintf(stderr, "screenshot: cannot load %s\n", error.c_str());
        engine::Preferences::Close();
        return cli::kBadInput;
    }
    std::optional<engine::InputScript> script;
    if (!input.empty()) {
        script = ControlTimeline::LoadInput(input);  // either input form; a bad file is reported by name
        if (!script) {
            engine::Preferences::Close();
            return cli::kBadInput;
        }
    }
    int code = 0;
    {
        engine::Engine engine;
        if (!app::AddEngineSystems(engine, engine::RenderMode::Offscreen, width, height)) {
            std::fprintf(stderr, "screenshot: cannot draw offscreen\n");
            return cli::kFailed;
        }
        auto* render = engine.GetSystem<engine::RenderSystem>();
        // The build's scenes keep their places, so menus reach the scenes after them; any
        // other scene (a test scene) joins at the end.
        std::vector<std::string> build = engine::SceneManager::buildScenes();
        if (std::find(build.begin(), build.end(), scene) == build.end()) build.push_back(scene);
        engine::SceneManager::SetBuildScenes(build);
        // (A scene may hand over to the next one in the frame it is built: LoadScene does.)
        bool loaded = false;
        const auto token = engine::SceneManager::sceneLoaded().Subscribe(
            [&](engine::Scene* s, engine::LoadSceneMode) {
                loaded = loaded || (s && s->name() == scene);
            });
        startup::Opening(scene);  // a picture of the splash is the only one that waits for it
        engine::SceneManager::LoadScene(scene);
        if (script) engine.GetSystem<engine::InputSystem>()->SetScript(std::move(*script));
        engine.RunFrames(1);  // the scene is built at the end of this frame
        engine::SceneManager::sceneLoaded().Unsubscribe(token);
        if (!loaded) {
            std::fprintf(stderr, "screenshot: scene '%s' did not load\n", scene.c_str());
            engine::Preferences::Close();
            return cli::kFailed;
        }
        if (const engine::InputScript* s = engine.GetSystem<engine::InputSystem>()->script()) {
            const auto limit = static_cast<std::uint64_t>(timeout * 60.0);
            while (!s->finished() && engine::Time::frameCount() < limit) engine.RunFrames(1);
            if (!s->finished()) {
                const std::string waiting = s->waitingFor();
                std::fprintf(
                    stderr, "screenshot: %s was not done after %g s%s\n", input.c_str(), timeout,
                    waiting.empty() ? "" : (" (it waits for the scene " + waiting + ")").c_str());
                code = cli::kFailed;
            }
        }
        if (code == 0) {
            engine.RunFrames(frames);
            auto image = render->ReadFrame();
            if (!image || !image->WritePng(out)) {
                std::fprintf(stderr, "screenshot: cannot write %s\n", out.c_str());
                code = cli::kFailed;
            } else {
                engine::Scene* active = engine::SceneManager::GetActiveScene();
                std::printf("%s: %dx%d of %s after %llu frames (%s)\n", out.c_str(), image->width,
                            image->height, active ? active->name().c_str() : scene.c_str(),
                            static_cast<unsigned long long>(engine::Time::frameCount()),
                            render->glRendererName().c_str());
            }
        }
        engine.NotifyQuit();
    }
    engine::Preferences::Close();
    return code;
}

}  // namespace

KS_CLI_COMMAND(
    screenshot, "screenshot",
    "  screenshot SCENE --out FILE.png [--size WxH] [--frames N] [--input FILE]\n"
    "             [--data-dir DIR] [--timeout S]\n"
    "  screenshot --level N [--bike B] --out FILE.png [the same options]\n"
    "      draws the scene (a name under assets/scenes, or the path of a .json file)\n"
    "      offscreen after N frames (default 3) and writes a PNG; with an\n"
    "      input script the game plays on from SCENE until the script is done (at most S\n"
    "      seconds, default 600), then N frames; preferences in DIR (default: a fresh one);\n"
    "      --level rides level N on bike B (default 0) instead, its script timed from the start",
    Screenshot);
