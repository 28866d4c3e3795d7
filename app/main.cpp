// kickstand: starts the engine, loads the build's first scene (or a ride of a chosen level) and
// runs the frame loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/Setup.h"
#include "app/Systems.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "data/GameConfiguration.h"
#include "data/Progress.h"
#include "menus/home/MainMenu.h"
#include "ride/controls/ControlTimeline.h"
#include "startup/SplashEntry.h"

namespace {

struct Options {
    bool headless = false;
    bool offscreen = false;
    long frames = -1;      // headless: stop after this many frames
    double seconds = -1;   // headless: stop after this much game-loop time
    std::string dataDir;
    std::string assets;
    int width = 1280, height = 720;
    int level = -1;        // a ride of this level straight away (-1: the build's first scene)
    int bike = -1;         // with --level: the bike (-1: the selected one)
    std::string input;     // a scripted input timeline to play
    std::string scene;     // a scene to open instead of the build's first one
};

void Usage() {
    std::printf(
        "usage: kickstand [options]\n"
        "  --headless          run without a window or audio\n"
        "  --offscreen         draw into an off-screen buffer (no display needed)\n"
        "  --frames N          stop after N frames\n"
        "  --seconds T         stop after T seconds of frames (1/60 s each when headless)\n"
        "  --size WxH          window or off-screen size (1280x720)\n"
        "  --data-dir DIR      where preferences and the save file live\n"
        "  --assets DIR        the assets folder\n"
        "  --level N           ride level N (1 to 40) straight away\n"
        "  --bike B            with --level: ride bike B (default: the selected bike)\n"
        "  --scene NAME        open this scene (a name under assets/scenes such as\n"
        "                      test/ui_anim, or the path of its .json file) instead of\n"
        "                      the build's first scene\n"
        "  --input FILE        play an input timeline: scripted input or a control timeline\n"
        "                      such as a level solution (JSON, see the README); frames then\n"
        "                      advance 1/60 s each, so the ride replays as it was recorded\n"
        "  --version           print the version and exit\n"
        "  --help              this text\n");
}

// The exit status, as kickstand-cli's: 1 when the game cannot run, 2 for bad input (an unknown
// option, a bad value, a level or bike the game lacks, an input file it cannot play).
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

enum class Parsed { Run, Help, Version, Bad };

Parsed Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kickstand: %s needs %s\n", a.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            Usage();
            return Parsed::Help;
        } else if (a == "--version") {
            return Parsed::Version;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--offscreen") {
            o.offscreen = true;
        } else if (a == "--frames" || a == "--seconds") {
            const char* v = value("a number");
            if (!v) return Parsed::Bad;
            char* end = nullptr;
            double n = std::strtod(v, &end);
            if (*end != '\0' || n < 0) {
                std::fprintf(stderr, "kickstand: %s takes a number that is not negative, not '%s'\n", a.c_str(), v);
                return Parsed::Bad;
            }
            if (a == "--frames")
                o.frames = static_cast<long>(n);
            else
                o.seconds = n;
        } else if (a == "--size") {
            const char* v = value("a size WxH");
            if (!v) return Parsed::Bad;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v, "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192) {
                std::fprintf(stderr, "kickstand: --size takes WxH (16 to 8192 each), not '%s'\n", v);
                return Parsed::Bad;
            }
            o.width = w;
            o.height = h;
        } else if (a == "--level" || a == "--bike") {
            const char* v = value("a number");
            if (!v) return Parsed::Bad;
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (*end != '\0' || *v == '\0' || n < 0 || n > 1000000) {
                std::fprintf(stderr, "kickstand: %s takes a whole number, not '%s'\n", a.c_str(), v);
                return Parsed::Bad;
            }
            (a == "--level" ? o.level : o.bike) = static_cast<int>(n);
        } else if (a == "--scene") {
            const char* v = value("a scene");
            if (!v) return Parsed::Bad;
            o.scene = v;
        } else if (a == "--input") {
            const char* v = value("a file");
            if (!v) return Parsed::Bad;
            o.input = v;
        } else if (a == "--data-dir" || a == "--assets") {
            const char* v = value("a folder");
            if (!v) return Parsed::Bad;
            (a == "--data-dir" ? o.dataDir : o.assets) = v;
        } else {
            std::fprintf(stderr, "kickstand: unknown option '%s' (see --help)\n", a.c_str());
            return Parsed::Bad;
        }
    }
    if (o.level >= 0 && (o.level < 1 || o.level > GameConfiguration::maxLevel)) {
        std::fprintf(stderr, "kickstand: --level takes a level from 1 to %d, not %d\n", GameConfiguration::maxLevel,
                     o.level);
        return Parsed::Bad;
    }
    if (o.level >= 0 && !o.scene.empty()) {
        std::fprintf(stderr, "kickstand: --level and --scene each choose the first scene: give one\n");
        return Parsed::Bad;
    }
    if (o.bike >= 0 && o.level < 0) {
        std::fprintf(stderr, "kickstand: --bike picks the bike of a ride: give the level too (--level N --bike %d)\n",
                     o.bike);
        return Parsed::Bad;
    }
    return Parsed::Run;
}

// A ride of the chosen level (one the game has) and bike, without the menu; false (with a
// message) for a bike the game does not have.
// The bikes the game has: its bike templates Bike0, Bike1, ... up to the first one missing.
int BikeTemplateCount() {
    int count = 0;
    std::error_code ec;
    while (std::filesystem::is_regular_file(
        engine::Resources::root() + "/templates/Bikes/Bike" + std::to_string(count) + ".json", ec))
        ++count;
    return count;
}

bool StartRide(const Options& o) {
    const int bike = o.bike >= 0 ? o.bike : data::Progress::SelectedBike(BikeTemplateCount());
    std::error_code ec;
    const std::string bikeFile = engine::Resources::root() + "/templates/Bikes/Bike" + std::to_string(bike) + ".json";
    if (!std::filesystem::is_regular_file(bikeFile, ec)) {
        std::fprintf(stderr, "kickstand: there is no bike %d (%s)\n", bike, bikeFile.c_str());
        return false;
    }
    MainMenu::CurrentLevel = o.level;
    MainMenu::CurrentBike = bike;
    engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
    return true;
}

// A scene by name or file, after the build's scenes (so that its menus reach them); false (with
// a message) for one that cannot be read.
bool OpenScene(std::string scene) {
    scene = engine::Resources::SceneName(scene);
    if (std::string error; !engine::Resources::ReadScene(scene, error)) {
        std::fprintf(stderr, "kickstand: cannot load %s\n", error.c_str());
        return false;
    }
    std::vector<std::string> build = engine::SceneManager::buildScenes();
    if (std::find(build.begin(), build.end(), scene) == build.end()) build.push_back(scene);
    engine::SceneManager::SetBuildScenes(build);
    engine::SceneManager::LoadScene(scene);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    const Parsed parsed = Parse(argc, argv, options);
    std::string assets = app::FindAssets(argv[0], options.assets);
    if (parsed == Parsed::Version) {
        app::ConfigureProject(assets);
        std::printf("kickstand %s (build %d)\n", engine::Application::version().c_str(),
                    engine::Application::buildNumber());
        return 0;
    }
    if (parsed == Parsed::Help) return 0;
    if (parsed == Parsed::Bad) return kBadInput;
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    engine::Application::SetHeadless(options.headless);

    engine::Engine engine;
    app::RegisterComponents();
    // (The error is logged; a folder given that is no assets folder is bad input.)
    if (!app::ConfigureProject(assets)) return options.assets.empty() ? kFailed : kBadInput;
    engine::RenderMode mode = options.headless    ? engine::RenderMode::Headless
                              : options.offscreen ? engine::RenderMode::Offscreen
                                                  : engine::RenderMode::Window;
    if (!app::AddEngineSystems(engine, mode, options.width, options.height)) return kFailed;
    if (engine::SceneManager::sceneCountInBuildSettings() == 0) {
        engine::Log::Error("Project: the build has no scenes");
        return kFailed;
    }
    if (options.level >= 0) {
        startup::OpenWithoutSplash();
        if (!StartRide(options)) return kBadInput;
    } else if (!options.scene.empty()) {
        startup::Opening(engine::Resources::SceneName(options.scene));
        if (!OpenScene(options.scene)) return kBadInput;
    } else {
        engine::SceneManager::LoadScene(0);
    }
    if (!options.input.empty()) {
        auto script = ControlTimeline::LoadInput(options.input);  // a bad file is reported by name
        if (!script) return kBadInput;
        if (auto* input = engine.GetSystem<engine::InputSystem>()) input->SetScript(std::move(*script));
    }

    using Clock = std::chrono::steady_clock;
    // Headless, and with an input timeline, every frame is 1/60 s of game time (a timeline
    // replays frame for frame as it was recorded); in a window those frames keep to the clock.
    const bool fixedFrames = options.headless || !options.input.empty();
    // ...and a scene's file is read in the frame that asks for it, not raced on a thread.
    if (fixedFrames) engine::SceneManager::SetBackgroundReads(false);
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    auto last = Clock::now();
    auto next = last;
    double elapsed = 0;
    for (long frame = 0; !engine::Application::quitRequested(); ++frame) {
        if (options.frames >= 0 && frame >= options.frames) break;
        if (options.seconds >= 0 && elapsed >= options.seconds) break;
        double dt = 1.0 / 60.0;
        if (!fixedFrames) {
            auto now = Clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        } else if (!options.headless) {
            next += frameTime;
            if (next < Clock::now() - frameTime * 8) next = Clock::now();  // fallen behind: do not race
            std::this_thread::sleep_until(next);
        }
        engine.Tick(dt);
        elapsed += dt;
    }
    engine.NotifyQuit();
    return 0;
}
