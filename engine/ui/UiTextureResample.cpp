/*
 * Resizes a UI texture's pixels in place, trying the GPU first and falling back to the CPU.
 * Fitting works out a target size and hands it to the resample, which checks its input, fills a
 * separate buffer and moves it into the texture once one path has succeeded. The outcome tells the
 * caller which path ran.
 */
#include "engine/ui/UiTextureResample.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/render/BilinearResample.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TextureFit.h"

namespace engine {

namespace {
// The render system that draws with OpenGL, when this thread may use it.
RenderSystem* GpuRenderSystem() {
    // HasCurrent comes first because the next line needs a current engine.
    if (!Engine::HasCurrent() || !MainThread::IsCurrent()) return nullptr;
    RenderSystem* r = Engine::Current().GetSystem<RenderSystem>();
    return r && r->ok() && r->mode() != RenderMode::Headless ? r : nullptr;
}
}  // namespace

ResampleOutcome ResampleTexture(UiTexture& texture, int width, int height) {
    std::string error = ResampleInputError(texture.rgba.size(), texture.width, texture.height, width, height);
    if (!error.empty()) {
        Log::Error("[UI] cannot resample texture \"" + texture.name + "\": " + error);
        return {};
    }
    // Placed after the input check, so a texture whose pixels do not match its size is still
    // reported when the size asked for is its own. The version stays, so nothing is uploaded
    // again.
    if (width == texture.width && height == texture.height) return {true, ResampledOn::Nothing};
    std::vector<std::uint8_t> pixels;
    ResampledOn on = ResampledOn::Nothing;
    if (RenderSystem* gpu = GpuRenderSystem()) {
        if (gpu->ResampleOnGpu(texture.rgba, texture.width, texture.height, width, height, pixels, error))
            on = ResampledOn::Gpu;
        else
            Log::Warning("[UI] texture \"" + texture.name + "\" resampled on the CPU: " + error);
    }
    // Reached with Nothing both when there is no GPU to use and when the GPU attempt failed.
    if (on == ResampledOn::Nothing) {
        if (!ResampleBilinear(texture.rgba, texture.width, texture.height, width, height, pixels, &error)) {
            Log::Error("[UI] cannot resample texture \"" + texture.name + "\": " + error);
            return {};
        }
        on = ResampledOn::Cpu;
    }
    // Pixels, size and version change together, after the last step that can fail. The raised
    // version is what makes HandleFor upload a texture again.
    texture.rgba = std::move(pixels);
    texture.width = width;
    texture.height = height;
    ++texture.version;
    return {true, on};
}

ResampleOutcome FitTextureInside(UiTexture& texture, Vector2 maxSize) {
    TextureFit fit = FitInside(texture.width, texture.height, maxSize);
    if (!fit.ok()) {
        Log::Error("[UI] cannot fit texture \"" + texture.name + "\": " + fit.error);
        return {};
    }
    if (!fit.resize) return {true, ResampledOn::Nothing};
    return ResampleTexture(texture, fit.width, fit.height);
}

}  // namespace engine
