/*
 * Gathers each frame's input and hands it to InputState. FrameStart fills frame_ from SDL, then
 * the script, then injected events, passes focus changes to the engine and ends with
 * state_.BeginFrame. Translate turns SDL events into InputEvents, except that quit and window
 * events act directly on Application or the engine. Two parallel arrays tie SDL controllers to the
 * pad slots InputState uses, and current() caches its lookup per engine.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/KeyNames.h"

namespace engine {

namespace {
// The last answer of current(): game code asks for it many times a frame.
InputSystem* lastFound = nullptr;
// The engine that lastFound belongs to; a different current engine forces a new lookup.
const Engine* lastEngine = nullptr;
}  // namespace

// Both arrays get one entry per InputState pad, so a slot number is also a valid pad index there.
InputSystem::InputSystem(Source source) : source_(source) {
    padInstances_.assign(InputState::kMaxGamepads, -1);
    padHandles_.assign(InputState::kMaxGamepads, nullptr);
}

// Controllers are closed before their subsystem shuts down, and the cached pointer is dropped so
// that current() cannot return a destroyed system.
InputSystem::~InputSystem() {
    if (lastFound == this) lastFound = nullptr;
    for (void* h : padHandles_)
        if (h) SDL_GameControllerClose(static_cast<SDL_GameController*>(h));
    if (padsInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputSystem* InputSystem::current() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    // A null result is not kept as an answer: the lookup runs again on the next call, so a system
    // added later is found.
    if (lastFound && lastEngine == &engine) return lastFound;
    lastFound = engine.GetSystem<InputSystem>();
    lastEngine = &engine;
    return lastFound;
}

void InputSystem::SetScript(InputScript script) {
    script_ = std::move(script);
    // Notes the scene that is active now, so FrameStart reports only a later change to the script
    // and not this scene.
    Scene* active = Engine::HasCurrent() ? SceneManager::GetActiveScene() : nullptr;
    activeSceneHandle_ = active ? active->handle() : -2;
}

void InputSystem::FrameStart() {
    frame_.clear();
    if (source_ == Source::Sdl) PollSdl(frame_);
    if (script_) {
        // A scene built at the end of the last frame is active now; scripts waiting for it
        // count from the start of that frame.
        Scene* active = SceneManager::GetActiveScene();
        const int handle = active ? active->handle() : -1;
        if (handle != activeSceneHandle_) {
            activeSceneHandle_ = handle;
            // The frame check keeps the index passed below from going negative. At frame 10, with
            // a last frame time of 2.00 and a delta of 0.25, the script gets time 1.75 and frame
            // 8.
            if (active && Time::frameCount() >= 2)
                script_->SceneActivated(active->name(), lastFrameTime_ - lastFrameDelta_,
                                        Time::frameCount() - 2);
        }
        // Runs after SceneActivated, so that waits on the new scene have their starting point
        // before due events are collected.
        script_->TakeDue(Time::unscaledTime(), Time::frameCount(), frame_);
    }
    // Saved after the script block, which needs the previous frame's values, and saved without a
    // script too, so one set later finds them ready.
    lastFrameTime_ = Time::unscaledTime();
    lastFrameDelta_ = Time::unscaledDeltaTime();
    frame_.insert(frame_.end(), std::make_move_iterator(injected_.begin()),
                  std::make_move_iterator(injected_.end()));
    // The events were moved out above, but their emptied shells remain and would be applied next
    // frame without this.
    injected_.clear();
    // Scripted and injected focus changes reach the engine as the window's own do.
    for (const InputEvent& e : frame_)
        if (e.kind == InputEvent::Kind::Focus && Engine::HasCurrent()) Engine::Current().SetApplicationPaused(!e.down);
    state_.BeginFrame(frame_);
}

void InputSystem::PollSdl(std::vector<InputEvent>& out) {
    // SDL's event queue needs the video subsystem, so until it runs there is nothing to poll.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // Started before the poll loop because SDL announces controllers that are already plugged in
    // through added events. On failure the flag goes back to false: the next frame tries again,
    // and the destructor does not quit a subsystem that never started.
    if (!padsInitialised_) {
        padsInitialised_ = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("Input: no game controllers: ") + SDL_GetError());
            padsInitialised_ = false;
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        sdlEvents_.Invoke(e);
        Translate(e, out);
    }
}

// Converts SDL window coordinates (origin top-left) to pixels with the origin bottom-left. For an
// 800x600 window backed by 1600x1200 pixels, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
// With no window at all the point is returned unchanged.
Vector2 InputSystem::ToScreen(unsigned windowId, float x, float y) const {
    SDL_Window* w = SDL_GetWindowFromID(windowId);
    if (!w) w = SDL_GL_GetCurrentWindow();
    if (!w) return {x, y};
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    SDL_GetWindowSize(w, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    return {x * sx, static_cast<float>(ph) - y * sy};
}

// Takes a real SDL instance id: -1 marks a free slot and would match one. Returns -1 for a
// controller that was given no slot.
int InputSystem::PadSlot(int instanceId) const {
    for (std::size_t i = 0; i < padInstances_.size(); ++i)
        if (padInstances_[i] == instanceId) return static_cast<int>(i);
    return -1;
}

void InputSystem::Translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: Application::Quit(); break;
                // Goes to the engine during polling and adds no Focus event, so the Focus events
                // in frame_ come only from the script and injection.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (Engine::HasCurrent()) Engine::Current().SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    if (Engine::HasCurrent()) Engine::Current().SetApplicationPaused(false);
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is dropped here; InputState would make no edge of it, but would count it
            // as a new use of the keyboard.
            if (e.key.repeat) break;
            out.push_back(InputEvent::Key(KeyNameFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as fingers
            out.push_back(InputEvent::Move(ToScreen(e.motion.windowID, static_cast<float>(e.motion.x),
                                                    static_cast<float>(e.motion.y))));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse events; letting them through would count one
            // finger twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // Mapped by hand because SDL numbers the middle button before the right one, while
            // here right is 1 and middle is 2. Other buttons are dropped.
            int b = e.button.button == SDL_BUTTON_LEFT    ? 0
                    : e.button.button == SDL_BUTTON_RIGHT ? 1
                    : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
            if (b < 0) break;
            out.push_back(InputEvent::Button(
                b, e.type == SDL_MOUSEBUTTONDOWN,
                ToScreen(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y))));
            break;
        }
        case SDL_MOUSEWHEEL: {
            // A flipped wheel (natural scrolling) reports reversed signs; this turns them back, so
            // one direction has one sign on every setup.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.push_back(InputEvent::Scroll({e.wheel.preciseX * dir, e.wheel.preciseY * dir}));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID);
            if (!w) w = SDL_GL_GetCurrentWindow();
            // SDL gives finger positions as fractions of the window from its top-left. In 1000x500
            // pixels, (0.25, 0.2) becomes (250, 400). Without a window the size stays 1x1 and the
            // fractions remain.
            int pw = 1, ph = 1;
            if (w) SDL_GetWindowSizeInPixels(w, &pw, &ph);
            Vector2 pos{e.tfinger.x * static_cast<float>(pw), (1.0f - e.tfinger.y) * static_cast<float>(ph)};
            TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
            out.push_back(InputEvent::Finger(static_cast<int>(e.tfinger.fingerId), phase, pos));
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // The lowest free slot is taken, so a controller plugged back in can get its old
            // index. When all slots are in use the new one is not opened.
            auto it = std::find(padInstances_.begin(), padInstances_.end(), -1);
            if (it == padInstances_.end()) break;
            // In an added event, which is a device index; the other controller events carry the
            // instance id, so that is what gets stored for PadSlot.
            SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
            if (!c) {
                Log::Warning(std::string("Input: cannot open game controller: ") + SDL_GetError());
                break;
            }
            auto slot = static_cast<std::size_t>(it - padInstances_.begin());
            *it = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
            padHandles_[slot] = c;
            InputEvent ev;
            ev.kind = InputEvent::Kind::PadConnected;
            ev.pad = static_cast<int>(slot);
            ev.down = true;
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            int slot = PadSlot(e.cdevice.which);
            if (slot < 0) break;
            SDL_GameControllerClose(static_cast<SDL_GameController*>(padHandles_[static_cast<std::size_t>(slot)]));
            // Both entries are reset: the null handle keeps the destructor from closing the
            // controller again, and -1 frees the slot.
            padHandles_[static_cast<std::size_t>(slot)] = nullptr;
            padInstances_[static_cast<std::size_t>(slot)] = -1;
            InputEvent ev;
            ev.kind = InputEvent::Kind::PadConnected;
            ev.pad = slot;
            ev.down = false;
            out.push_back(ev);
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int slot = PadSlot(e.cbutton.which);
            const char* name =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            // Skips controllers without a slot and buttons SDL has no name for.
            if (slot < 0 || !name) break;
            out.push_back(InputEvent::PadButtonEvent(slot, name, e.type == SDL_CONTROLLERBUTTONDOWN));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            int slot = PadSlot(e.caxis.which);
            const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
            if (slot < 0 || !name) break;
            // SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1
            // and needs the clamp.
            float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            out.push_back(InputEvent::PadAxisEvent(slot, name, v));
            break;
        }
        default: break;
    }
}

}  // namespace engine
