// kickstand-cli screenshot SCENE --out FILE.png [--size WxH] [--frames N]
// Loads a scene, runs N frames offscreen (60 per second of game time) and writes the last
// frame as a PNG.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSystem.h"
#include "app/Setup.h"
#include "engine/core/Application.h"
#include "app/Systems.h"
#include "tools/cli/Command.h"

namespace {

std::string AssetsFolder() {
    std::error_code ec;
    return app::FindAssets(std::filesystem::read_symlink("/proc/self/exe", ec).string());
}

int Screenshot(const std::vector<std::string>& args) {
    std::string scene, out;
    int width = 1280, height = 720, frames = 3;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto next = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--out") {
            const std::string* v = next();
            if (!v) return std::fprintf(stderr, "screenshot: --out needs a file\n"), 2;
            out = *v;
        } else if (a == "--size") {
            const std::string* v = next();
            if (!v || std::sscanf(v->c_str(), "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0 ||
                width > 8192 || height > 8192)
                return std::fprintf(stderr, "screenshot: --size needs WIDTHxHEIGHT, e.g. 1280x720\n"), 2;
        } else if (a == "--frames") {
            const std::string* v = next();
            if (!v || std::sscanf(v->c_str(), "%d", &frames) != 1 || frames < 1)
                return std::fprintf(stderr, "screenshot: --frames needs a number of frames >= 1\n"), 2;
        } else if (scene.empty() && !a.starts_with("--")) {
            scene = a;
        } else {
            return std::fprintf(stderr, "screenshot: unexpected argument '%s'\n", a.c_str()), 2;
        }
    }
    if (scene.empty() || out.empty()) {
        std::fprintf(stderr, "screenshot: needs a scene and --out FILE.png\n");
        return 2;
    }
    app::RegisterComponents();
    app::ConfigureProject(AssetsFolder());
    engine::Application::SetHeadless(true);  // a picture needs no sound device
    engine::Engine engine;
    if (!app::AddEngineSystems(engine, engine::RenderMode::Offscreen, width, height)) {
        std::fprintf(stderr, "screenshot: cannot draw offscreen\n");
        return 1;
    }
    auto* render = engine.GetSystem<engine::RenderSystem>();
    engine::SceneManager::SetBuildScenes({scene});
    engine::SceneManager::LoadScene(scene);
    engine.RunFrames(1);  // the scene is built at the end of this frame
    if (!engine::SceneManager::GetSceneByName(scene)) {
        std::fprintf(stderr, "screenshot: scene '%s' did not load\n", scene.c_str());
        return 1;
    }
    engine.RunFrames(frames);
    auto image = render->ReadFrame();
    if (!image || !image->WritePng(out)) {
        std::fprintf(stderr, "screenshot: cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %dx%d after %d frames (%s)\n", out.c_str(), image->width, image->height, frames,
                render->glRendererName().c_str());
    return 0;
}

}  // namespace

KS_CLI_COMMAND(screenshot, "screenshot",
               "  screenshot SCENE --out FILE.png [--size WxH] [--frames N]\n"
               "      draws the scene offscreen after N frames (default 3) and writes a PNG",
               Screenshot);
