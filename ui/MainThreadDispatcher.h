#pragma once
// The main-thread queue: SDK callbacks arriving on other threads hand their work here; each
// action or routine runs on the main thread at the next frame, in the order handed in.
// One instance is kept across scenes; Enqueue works from any thread.
#include <functional>

#include "engine/core/Component.h"

class MainThreadDispatcher : public engine::Behaviour {
public:
    static MainThreadDispatcher* instance;

    // Thread-safe. Routines run detached from the caller (owned by the dispatcher).
    static void Enqueue(std::function<void()> action);
    static void Enqueue(engine::Routine routine);
    // The dispatcher of this run, made (and kept across scenes) when there is none.
    static MainThreadDispatcher* Instance();

    void Awake() override;
    void OnDestroy() override;
};
