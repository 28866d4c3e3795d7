#pragma once
// Collects the frame's input at FrameStart and applies it to the state Input reads. Sources:
// SDL's event queue (when SDL video runs), an InputScript, and events injected through Input.
// SDL side effects: closing the window asks Application::Quit(); losing focus or minimising
// pauses the application (Engine::SetApplicationPaused(true)), regaining it resumes it.
// Window events are also handed on raw (sdlEvents) for the window owner (resizes).
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputState.h"

union SDL_Event;

namespace engine {

class InputSystem : public EngineSystem {
public:
    enum class Source {
        Sdl,       // poll SDL (windowed and offscreen runs), plus script and injection
        Injected,  // only script and injection (headless runs, tests)
    };
    explicit InputSystem(Source source = Source::Injected);
    ~InputSystem() override;

    // The current engine's input system, or null.
    static InputSystem* current();

    void FrameStart() override;

    void Inject(InputEvent event) { injected_.push_back(std::move(event)); }
    // Plays a script from the next frame; its scene waits see the scenes that become active
    // from then on.
    void SetScript(InputScript script);
    bool hasScript() const { return script_.has_value(); }
    const InputScript* script() const { return script_ ? &*script_ : nullptr; }

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }

    // Every SDL event polled, before it is turned into input (for the window owner).
    Event<const SDL_Event&>& sdlEvents() { return sdlEvents_; }

private:
    void PollSdl(std::vector<InputEvent>& out);
    void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
    Vector2 ToScreen(unsigned windowId, float x, float y) const;
    int PadSlot(int instanceId) const;

    Source source_;
    InputState state_;
    std::vector<InputEvent> injected_;
    std::vector<InputEvent> frame_;
    std::optional<InputScript> script_;
    int activeSceneHandle_ = -2;  // the active scene the script last saw (-2: none seen yet)
    double lastFrameTime_ = 0, lastFrameDelta_ = 0;  // the last frame's unscaled time and delta
    Event<const SDL_Event&> sdlEvents_;
    std::vector<int> padInstances_;  // slot -> SDL joystick instance id (-1 free)
    std::vector<void*> padHandles_;  // slot -> SDL_GameController*
    bool padsInitialised_ = false;
};

}  // namespace engine
