/*
 * Passes actions and routines to the current engine's main-thread queue. Neither Enqueue touches
 * instance, so queueing needs no dispatcher object.
 */
#include "ui/MainThreadDispatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"

MainThreadDispatcher* MainThreadDispatcher::instance = nullptr;

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    // The engine's queue is the one lock-guarded hand-over; it is drained at the frame start.
    engine::Engine::Current().mainThreadQueue().Enqueue(std::move(action));
}

void MainThreadDispatcher::Enqueue(engine::Routine routine) {
    engine::Engine::Current().mainThreadQueue().Enqueue(std::move(routine));
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    // The new component isn't assigned here: Awake claims instance, so it must have run before the
    // return below.
    if (!instance) engine::GameObject::Create("MainThreadDispatcher")->AddComponent<MainThreadDispatcher>();
    return instance;
}

void MainThreadDispatcher::Awake() { engine::ClaimSingleton(instance, this); }

void MainThreadDispatcher::OnDestroy() { engine::ReleaseSingleton(instance, this); }
