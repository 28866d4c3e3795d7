/*
 * Brings up SDL video, a window and an OpenGL 3.3 context, then draws frames through the renderer
 * into the window or an offscreen framebuffer. The constructor does the whole setup and leaves the
 * outcome in ok_, which Render and ReadFrame check first. Width and height are kept in pixels and
 * passed on to Screen, being refreshed from the window before it is drawn. Code that touches
 * OpenGL makes this context current first, as another one may have been bound since.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/input/Input.h"
#include "engine/render/RasteriserThreads.h"
#include "engine/render/Screen.h"

namespace engine {

std::unique_ptr<RenderSystem> CreateRenderSystem(RenderMode mode, int width, int height, const std::string& title) {
    return std::make_unique<RenderSystem>(mode, width, height, title);
}

// Sizes below 1 become 1, so a target or viewport never has an empty side. Nothing throws when
// setup fails: the object still exists with ok_ false, and the destructor releases whatever part
// was made.
RenderSystem::RenderSystem(RenderMode mode, int width, int height, std::string title)
    : mode_(mode), width_(std::max(1, width)), height_(std::max(1, height)), title_(std::move(title)) {
    Screen::SetSize(width_, height_);
    if (mode_ == RenderMode::Headless) {
        ok_ = true;
        return;
    }
    ok_ = CreateContext();
    if (!ok_) {
        Log::Error("Render: cannot draw (" + error_ + ")");
        return;
    }
    // Addresses go to the desktop's handler through SDL while there is a window.
    Application::SetSystemUrlHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Error("Application: cannot open \"" + url + "\": " + SDL_GetError());
    });
}

RenderSystem::~RenderSystem() {
    if (ok_ && mode_ != RenderMode::Headless) Application::SetSystemUrlHandler(nullptr);
    // OpenGL objects can only be deleted while their context is current. The renderer and
    // resampler are therefore reset here by hand; left to the members' own destruction they would
    // go after the context had been deleted.
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        renderer_.reset();
        resampler_.reset();
        DestroyTarget();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    if (mode_ != RenderMode::Headless) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Each failure stores its reason in error_ and returns at once, leaving the handles made so far
// for the destructor.
bool RenderSystem::CreateContext() {
    // SDL picks its video driver during SDL_InitSubSystem, so the hint has to come before it. A
    // driver named in the environment wins.
    if (mode_ == RenderMode::Offscreen && !std::getenv("SDL_VIDEODRIVER"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Before the driver starts: it reads its thread count once.
    ChooseRasteriserThreads();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // SDL uses these attributes when it makes the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (mode_ == RenderMode::Window)
        flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    else
        flags |= SDL_WINDOW_HIDDEN;
    // Offscreen drawing goes to a framebuffer object of its own, so the hidden window only has to
    // exist for the context and 16 x 16 is enough.
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               mode_ == RenderMode::Window ? width_ : 16, mode_ == RenderMode::Window ? height_ : 16,
                               flags);
    if (!window_) {
        error_ = std::string("SDL window (video driver ") +
                 (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + "): " + SDL_GetError();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    // epoxy gives the version as ten times the major number plus the minor: 3.3 is 33, 4.6 is 46.
    // It asks the current context, hence the call after SDL_GL_MakeCurrent.
    if (epoxy_gl_version() < 33) {
        error_ = "OpenGL 3.3 or newer is needed, the driver gives " + std::to_string(epoxy_gl_version());
        return false;
    }
    if (mode_ == RenderMode::Window) {
        SetVSync(true);
        float ddpi = 0;
        if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
    } else {
        SDL_GL_SetSwapInterval(0);
        if (!CreateTarget()) return false;
    }
    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->Init()) {
        error_ = "the renderer's shaders or shadow map could not be made";
        return false;
    }
    // On a high-DPI display the window can have more pixels than the size asked for, so the real
    // size replaces it before the first frame.
    UpdateScreen();
    return true;
}

// Builds a colour and a depth-stencil renderbuffer at width_ x height_, so those must be set
// first. An incomplete framebuffer keeps its names in the fields, and DestroyTarget frees them
// later.
bool RenderSystem::CreateTarget() {
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glGenRenderbuffers(1, &colorRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb_);
    glGenRenderbuffers(1, &depthRb_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error_ = "the offscreen framebuffer is incomplete";
    return complete;
}

void RenderSystem::DestroyTarget() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorRb_) glDeleteRenderbuffers(1, &colorRb_);
    if (depthRb_) glDeleteRenderbuffers(1, &depthRb_);
    // Zeroed names make a second call do nothing.
    fbo_ = colorRb_ = depthRb_ = 0;
}

// Only a window is asked for its size, since the user can drag it; the other modes keep the size
// they were given. A window reporting 0 counts as 1 pixel.
void RenderSystem::UpdateScreen() {
    if (mode_ == RenderMode::Window && window_) {
        int w = 0, h = 0;
        SDL_GetWindowSizeInPixels(window_, &w, &h);
        width_ = std::max(1, w);
        height_ = std::max(1, h);
        Screen::SetFullScreenFlag(fullscreen_);
    }
    Screen::SetSize(width_, height_);
}

// In window mode the arguments are SDL window units, and the pixel size is read back afterwards:
// at a display scale of 2, asking for 1280 x 720 can give 2560 x 1440 pixels.
void RenderSystem::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (mode_ == RenderMode::Window) {
        if (window_) SDL_SetWindowSize(window_, width, height);
        UpdateScreen();
        return;
    }
    width_ = width;
    height_ = height;
    if (mode_ == RenderMode::Offscreen && context_) {
        SDL_GL_MakeCurrent(window_, context_);
        DestroyTarget();
        if (!CreateTarget()) {
            ok_ = false;
            Log::Error("Render: " + error_);
        }
    }
    Screen::SetSize(width_, height_);
    // The new target holds no picture yet, so ReadFrame returns nothing until the next Render.
    drawn_ = false;
}

void RenderSystem::SetFullscreen(bool on) {
    if (!window_ || mode_ != RenderMode::Window || on == fullscreen_) return;
    // Not SDL's own fullscreen: without a window manager to carry it out the window keeps its
    // size while SDL reports the display's (the picture is drawn cropped), and leaving it does
    // not give the window its size back.
    if (on) {
        SDL_Rect display{};
        // SDL gives a negative index when it cannot tell the window's display; the first display
        // is used then.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) != 0) {
            Log::Error(std::string("Render: no display to fill: ") + SDL_GetError());
            return;
        }
        // Saved before anything changes, because these values are all that leaving fullscreen has
        // to restore the window from.
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowedW_, windowedH_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    fullscreen_ = on;
    UpdateScreen();
}

void RenderSystem::SetVSync(bool on) {
    if (!context_) return;
    // Adaptive vsync first: a late frame tears instead of waiting a whole refresh.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    // Reached when vsync is turned off, or when the driver refuses the adaptive kind (-1) and
    // plain vsync has to do.
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

std::string RenderSystem::glRendererName() const {
    if (!context_) return "";
    SDL_GL_MakeCurrent(window_, context_);
    const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

void RenderSystem::Render() {
    if (!ok_) return;
    if (mode_ == RenderMode::Headless) {
        Screen::SetSize(width_, height_);
        return;
    }
    if (mode_ == RenderMode::Window) {
        // Keys are handled before UpdateScreen, so a toggle already counts for the size this frame
        // is drawn at.
        bool alt = Input::GetKey("left alt") || Input::GetKey("right alt");
        if (Input::GetKeyDown("f11") || (alt && Input::GetKeyDown("enter")))
            SetFullscreen(!fullscreen_);
    }
    SDL_GL_MakeCurrent(window_, context_);
    UpdateScreen();
    unsigned target = mode_ == RenderMode::Offscreen ? fbo_ : 0;
    renderer_->RenderFrame(target, width_, height_);
    drawn_ = true;
    if (mode_ == RenderMode::Window) {
        // Read before the swap, since the back buffer's contents are undefined after it. One
        // request captures one frame.
        if (captureRequested_) {
            capture_ = Read(0);
            captureRequested_ = false;
        }
        SDL_GL_SwapWindow(window_);
    }
}

// Expects the context to be current. Reads the framebuffer given (0 is the window's own) and
// returns its rows top first.
Picture RenderSystem::Read(unsigned fbo) const {
    Picture img;
    img.width = width_;
    img.height = height_;
    img.rgba.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; images start at the top.
    std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3,
    // while row 2 stays where it is.
    for (int y = 0; y < height_ / 2; ++y) {
        auto* a = img.rgba.data() + static_cast<std::size_t>(y) * row;
        auto* b = img.rgba.data() + static_cast<std::size_t>(height_ - 1 - y) * row;
        std::copy(a, a + row, tmp.data());
        std::copy(b, b + row, a);
        std::copy(tmp.data(), tmp.data() + row, b);
    }
    return img;
}

bool RenderSystem::ResampleOnGpu(std::span<const std::uint8_t> src, int srcWidth, int srcHeight, int dstWidth,
                                 int dstHeight, std::vector<std::uint8_t>& dst, std::string& error) {
    if (!ok_ || !context_) {
        error = "no OpenGL context";
        return false;
    }
    if (!MainThread::IsCurrent()) {  // the context belongs to the main thread
        error = "not on the main thread";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!resampler_) resampler_ = std::make_unique<GlResampler>();
    return resampler_->Resample(src, srcWidth, srcHeight, dstWidth, dstHeight, dst, error);
}

void RenderSystem::WaitForGpu() {
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, context_);
    glFinish();
}

// Offscreen, the pixels are read from the target now. In a window the last capture is returned,
// the same one again until another request is fulfilled, and nothing before the first.
std::optional<Picture> RenderSystem::ReadFrame() {
    if (!ok_ || !drawn_) return std::nullopt;
    if (mode_ == RenderMode::Offscreen) {
        SDL_GL_MakeCurrent(window_, context_);
        return Read(fbo_);
    }
    return capture_;
}

}  // namespace engine
