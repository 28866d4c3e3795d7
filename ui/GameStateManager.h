#pragma once
// The one application-wide game state and its change event. The manager is a persistent
// singleton: the template "GameStateManager" stands in every scene that may start a run (the
// loading scene, the menu, the game scene); the first to wake is kept across scene loads with
// its state, a later one destroys itself.
//
// Code subscribes to OnGameStateChanged (from any thread); scene objects use a
// GameStateListener. Scenes request states through the Set... operations, bound in their call
// lists as "GameStateManager.SetPlay" and the like: those run on whatever object holds the
// call and reach the live manager, since a scene's own copy of the template is gone once an
// earlier scene's manager lives on.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/ThreadSafeEvent.h"
#include "ui/GameState.h"

namespace Base {

class GameStateManager : public engine::Behaviour {
public:
    GameState last = GameState::None;
    GameState current = GameState::None;
    std::any data;  // the payload given with the last request; empty for none

    // (current, last, data). Subscribe and unsubscribe from any thread; raised on the main thread.
    static engine::ThreadSafeEvent<GameState, GameState, const std::any&> OnGameStateChanged;
    static GameStateManager* instance;

    // The live manager's state; None when there is none.
    static GameState CurrentState();
    // Changes the state: nothing without a live manager or when it is the current one; else
    // logs "StateChanged: Main --> Play" and raises OnGameStateChanged.
    static void SetCurrentState(GameState state);
    static GameState Last();

    // The named requests set the payload, then change the state. Without a live manager each
    // logs one error naming the template and changes nothing.
    // force: change to None first, so that listeners of Main hear it again.
    static void Main(bool force = false, std::any data = {});
    static void Load(std::any data = {});
    static void Init(std::any data = {});
    static void Ready(std::any data = {});
    static void Play(std::any data = {});
    static void Restart(std::any data = {});
    static void WaitGameOver(std::any data = {});
    static void GameOver(std::any data = {});
    static void WaitComplete(std::any data = {});
    static void Complete(std::any data = {});
    static void Next(std::any data = {});
    static void Shop(std::any data = {});
    static void Other(std::any data = {});
    // ReviceCheckPoint, or ReviceContinue.
    static void Revice(bool isCheckpoint, std::any data = {});
    // Keeps the payload; quietly nothing without a manager.
    static void Pause();

    // For scene bindings: the requests above with no payload (SetReady passes its own).
    void SetMain(bool force) { Main(force); }
    void SetLoad() { Load(); }
    void SetInit() { Init(); }
    void SetReady(std::any payload) { Ready(std::move(payload)); }
    void SetPlay() { Play(); }
    void SetRestart() { Restart(); }
    void SetRevice(bool isCheckpoint) { Revice(isCheckpoint); }
    void SetGameOver() { GameOver(); }
    void SetComplete() { Complete(); }

    void Awake() override;
    void OnDestroy() override;

    template <typename F>
    static void Reflect(F&) {}

private:
    // The live manager, or null after logging the missing-template error.
    static GameStateManager* Required();
    static void Request(GameState state, std::any data);
};

// The scene call-list methods of the manager ("SetPlay" on the manager's object, and
// "GameStateManager.SetPlay" on any object).
void RegisterGameStateMethods();

}  // namespace Base
