#pragma once
// Owns the window (or the offscreen target) and the OpenGL context, and draws every frame in
// Render(). Modes:
//   Window     a resizable, high-DPI aware SDL window with vsync; F11 or Alt+Enter toggles
//              fullscreen: a borderless window over the whole display (which works with and
//              without a window manager), and back to the window's own size and place.
//   Offscreen  an SDL window that is never shown (SDL's "offscreen" driver unless
//              SDL_VIDEODRIVER says otherwise) drawing into a framebuffer object of exactly
//              the size asked for; for screenshots and tests on machines without a display.
//   Headless   no OpenGL at all: Screen has the size given, cameras' math works, nothing is
//              drawn.
// Input reaches the game through InputSystem(Source::Sdl), which polls SDL's events once
// this system has started SDL video.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlResampler.h"
#include "engine/render/Picture.h"

struct SDL_Window;

namespace engine {

enum class RenderMode { Window, Offscreen, Headless };

class RenderSystem : public EngineSystem {
public:
    RenderSystem(RenderMode mode, int width, int height, std::string title);
    ~RenderSystem() override;

    // False when the mode needs OpenGL and no context could be made (the reason is logged).
    bool ok() const { return ok_; }
    RenderMode mode() const { return mode_; }
    const std::string& error() const { return error_; }

    void Render() override;

    // The last drawn frame as RGBA (offscreen: read from the target at once; window: the
    // frame drawn after RequestCapture). Empty when nothing was drawn.
    std::optional<Picture> ReadFrame();
    void RequestCapture() { captureRequested_ = true; }
    // Blocks until the GPU has finished every frame drawn so far (benchmarks: the time of a
    // whole frame, not only of its submission, without the cost of reading pixels back).
    void WaitForGpu();

    // Offscreen and headless: a new target size; window: resizes the window.
    void Resize(int width, int height);
    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void SetVSync(bool on);
    const RenderStats& stats() const { return renderer_ ? renderer_->stats() : noStats_; }
    std::string glRendererName() const;
    // Bilinear resample of RGBA8 pixels in this system's context (GlResampler); false with the
    // reason when it has none (headless, failed), off the main thread, or the driver refuses.
    bool ResampleOnGpu(std::span<const std::uint8_t> src, int srcWidth, int srcHeight, int dstWidth,
                       int dstHeight, std::vector<std::uint8_t>& dst, std::string& error);

private:
    bool CreateContext();
    bool CreateTarget();
    void DestroyTarget();
    void UpdateScreen();
    Picture Read(unsigned fbo) const;

    RenderMode mode_;
    int width_, height_;
    std::string title_;
    bool ok_ = false;
    std::string error_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    unsigned fbo_ = 0, colorRb_ = 0, depthRb_ = 0;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<GlResampler> resampler_;  // made on first use
    RenderStats noStats_;
    bool fullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // to go back to
    bool drawn_ = false;
    bool captureRequested_ = false;
    std::optional<Picture> capture_;
};

std::unique_ptr<RenderSystem> CreateRenderSystem(RenderMode mode, int width, int height,
                                                 const std::string& title = "Kickstand");

}  // namespace engine
