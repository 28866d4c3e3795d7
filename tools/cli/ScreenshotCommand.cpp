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
#include "tools/cli/Command.h"

namespace {

std::string AssetsFolder() {
#ifdef KS_SOURCE_DIR
    if (std::filesystem::is_directory(KS_SOURCE_DIR "/assets")) return KS_SOURCE_DIR "/assets";
#endif
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "assets")) return (exe.parent_path() / "assets").string();
    return "assets";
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
    engine::Resources::SetRoot(AssetsFolder());
    engine::RegisterRenderComponents();
    engine::Engine engine;
    engine.AddSystem(std::make_unique<engine::InputSystem>(engine::InputSystem::Source::Injected));
    auto* render = engine.AddSystem(engine::CreateRenderSystem(engine::RenderMode::Offscreen, width, height));
    if (!render->ok()) {
        std::fprintf(stderr, "screenshot: cannot draw offscreen: %s\n", render->error().c_str());
        return 1;
    }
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
