/*
 * Invokes the scene's calls when the manager's new state matches. The subscription captures this,
 * so OnDestroy must end it.
 */
#include "ui/GameStateListener.h"

#include "ui/GameStateManager.h"

namespace Base {

void GameStateListener::Awake() {
    token_ = GameStateManager::OnGameStateChanged.Subscribe(
        [this](GameState current, GameState, const std::any&) {
            if (current == state && (isActive || listeningOnDisable)) onStateChanged.Invoke();
        });
}

void GameStateListener::OnDestroy() { GameStateManager::OnGameStateChanged.Unsubscribe(token_); }

}  // namespace Base
