/*
 * Holds the application's state and tells subscribers about each change. Named requests go through
 * Request, which stores the payload and then calls SetCurrentState; Main and Pause differ in how
 * they treat the payload. Scene call lists reach the same static requests through the bindings
 * registered at the end.
 */
#include "ui/GameStateManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/ui/UiMethods.h"

namespace Base {

namespace {
constexpr const char* kMissing =
    "[GameStateManager] GameStateManager object could not be found: add the GameStateManager "
    "template to the scene";
}  // namespace

// Static, so listeners can subscribe while no manager is live.
engine::ThreadSafeEvent<GameState, GameState, const std::any&> GameStateManager::OnGameStateChanged;
GameStateManager* GameStateManager::instance = nullptr;

void GameStateManager::Awake() { engine::ClaimSingleton(instance, this); }

void GameStateManager::OnDestroy() { engine::ReleaseSingleton(instance, this); }

GameState GameStateManager::CurrentState() {
    return instance ? instance->current : GameState::None;
}

GameState GameStateManager::Last() { return instance ? instance->last : GameState::None; }

// Both fields are updated before the event, so a listener that asks for CurrentState already sees
// the new state. Going from Main to Play leaves last = Main and current = Play.
void GameStateManager::SetCurrentState(GameState state) {
    GameStateManager* m = instance;
    if (!m || state == m->current) return;
    m->last = m->current;
    m->current = state;
    engine::Log::Info("StateChanged: " + GameStateName(m->last) + " --> " +
                      GameStateName(m->current));
    if (OnGameStateChanged.Empty()) return;
    // An exception that comes out of the event is logged here, so the caller of the request
    // carries on with the state already changed.
    try {
        OnGameStateChanged.Invoke(m->current, m->last, m->data);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[GameStateManager] OnGameStateChanged: ");
    }
}

GameStateManager* GameStateManager::Required() {
    if (!instance) engine::Log::Error(kMissing);
    return instance;
}

void GameStateManager::Request(GameState state, std::any payload) {
    GameStateManager* m = Required();
    if (!m) return;
    // The payload must be in place before the event hands it to listeners. A request for the state
    // already current still replaces the payload, but raises nothing.
    m->data = std::move(payload);
    SetCurrentState(state);
}

// With force while already in Main, listeners hear Main to None and then None to Main, and last
// ends as None. Without force the second request for Main raises nothing.
void GameStateManager::Main(bool force, std::any payload) {
    GameStateManager* m = Required();
    if (!m) return;
    if (force) SetCurrentState(GameState::None);
    // A listener of None may have ended the manager.
    if (instance != m) return;
    // Stored only after the forced change, so listeners of None still get the previous payload and
    // those of Main the new one.
    m->data = std::move(payload);
    SetCurrentState(GameState::Main);
}

void GameStateManager::Load(std::any d) { Request(GameState::Load, std::move(d)); }
void GameStateManager::Init(std::any d) { Request(GameState::Init, std::move(d)); }
void GameStateManager::Ready(std::any d) { Request(GameState::Ready, std::move(d)); }
void GameStateManager::Play(std::any d) { Request(GameState::Play, std::move(d)); }
void GameStateManager::Restart(std::any d) { Request(GameState::Restart, std::move(d)); }
void GameStateManager::WaitGameOver(std::any d) { Request(GameState::WaitGameOver, std::move(d)); }
void GameStateManager::GameOver(std::any d) { Request(GameState::GameOver, std::move(d)); }
void GameStateManager::WaitComplete(std::any d) { Request(GameState::WaitComplete, std::move(d)); }
void GameStateManager::Complete(std::any d) { Request(GameState::Complete, std::move(d)); }
void GameStateManager::Next(std::any d) { Request(GameState::Next, std::move(d)); }
void GameStateManager::Shop(std::any d) { Request(GameState::Shop, std::move(d)); }
void GameStateManager::Other(std::any d) { Request(GameState::Other, std::move(d)); }

void GameStateManager::Revice(bool isCheckpoint, std::any d) {
    Request(isCheckpoint ? GameState::ReviceCheckPoint : GameState::ReviceContinue, std::move(d));
}

// Bypasses Request, so listeners of Pause receive the payload of the request before it.
void GameStateManager::Pause() { SetCurrentState(GameState::Pause); }

void RegisterGameStateMethods() {
    using engine::UiArgs;
    using engine::UiMethods;
    // The payload a scene gives SetReady is its argument text (none when empty).
    struct Binding {
        const char* name;
        void (*request)(const UiArgs&);
    };
    static const Binding bindings[] = {
        {"SetMain", [](const UiArgs& a) { GameStateManager::Main(a.Bool()); }},
        {"SetLoad", [](const UiArgs&) { GameStateManager::Load(); }},
        {"SetInit", [](const UiArgs&) { GameStateManager::Init(); }},
        {"SetReady",
         [](const UiArgs& a) {
             // The payload holds a std::string, and a listener must any_cast to exactly that type.
             GameStateManager::Ready(a.text.empty() ? std::any() : std::any(std::string(a.text)));
         }},
        {"SetPlay", [](const UiArgs&) { GameStateManager::Play(); }},
        {"SetRestart", [](const UiArgs&) { GameStateManager::Restart(); }},
        {"SetRevice", [](const UiArgs& a) { GameStateManager::Revice(a.Bool()); }},
        {"SetGameOver", [](const UiArgs&) { GameStateManager::GameOver(); }},
        {"SetComplete", [](const UiArgs&) { GameStateManager::Complete(); }},
    };
    for (const Binding& b : bindings) {
        // Copies the function pointer, so the stored callbacks don't refer to the loop variable.
        auto request = b.request;
        // Each name is registered twice, for the manager's own object and for any object. Both
        // ignore the object they are given, because the static requests find the live manager
        // themselves.
        UiMethods::Register<GameStateManager>(
            b.name, [request](GameStateManager&, const UiArgs& a) { request(a); });
        UiMethods::RegisterObject(std::string("GameStateManager.") + b.name,
                                  [request](engine::GameObject&, const UiArgs& a) { request(a); });
    }
}

}  // namespace Base
