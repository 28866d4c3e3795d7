#pragma once
// Runs a scene call list when the game enters a chosen state: a panel that opens on GameOver,
// a label that follows the state. It hears changes from the time it first wakes to its
// destruction; while its object or the component is disabled it still reacts unless
// listeningOnDisable is off.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiEvent.h"
#include "ui/GameState.h"

namespace Base {

class GameStateListener : public engine::Behaviour {
public:
    GameState state = GameState::None;  // the state to react to
    engine::UiEvent<> onStateChanged;
    bool listeningOnDisable = true;
    bool isActive = false;  // enabled with its object active

    void Awake() override;
    void OnEnable() override { isActive = true; }
    void OnDisable() override { isActive = false; }
    void OnDestroy() override;

    template <typename F>
    static void Reflect(F& f) {
        f("state", &GameStateListener::state);
        f("onStateChanged", &GameStateListener::onStateChanged);
        f("listeningOnDisable", &GameStateListener::listeningOnDisable);
    }

private:
    engine::EventToken token_ = 0;
};

}  // namespace Base
