#pragma once
// The runtime: owns every object, runs the frame loop and the lifecycle of components,
// the routines, the scenes and the engine systems. One Engine exists at a time; creating
// one makes it current (tests make one per test).
#include <memory>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/core/CachedCast.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Asked all the time (every Input and audio call): inline.
    static Engine& Current() { return *current_; }
    static bool HasCurrent() { return current_ != nullptr; }

    // One frame, given the real seconds since the previous one.
    void Tick(double realDeltaSeconds);
    // Convenience for tools and tests: n frames of dt real seconds each.
    void RunFrames(int frames, double dt = 1.0 / 60.0);

    // Systems run in the order added; the engine owns them.
    template <typename T> T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back({std::type_index(typeid(T)), std::move(system)});
        return raw;
    }
    template <typename T> T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = CachedCast<T>(s.system.get())) return t;
        return nullptr;
    }

    // OnApplicationPause(paused) on every active component and system (focus lost or
    // minimised, and back).
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return paused_; }
    // OnApplicationQuit on every active component, once.
    void NotifyQuit();

    RoutineScheduler& routines() { return routines_; }
    SceneManager& scenes() { return *scenes_; }
    MainThreadQueue& mainThreadQueue() { return queue_; }

    // Object registry.
    GameObject* CreateObject(std::string name, Transform* parent, bool building);
    void FinishBuilding(GameObject& root);
    void Destroy(Object* object, float delaySeconds);
    void DestroyImmediate(Object* object);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* FindByInstanceId(std::uint64_t id) const;
    std::size_t liveComponentCount() const;

    // Lifecycle transitions (called by GameObject and Component).
    void OnActiveChanged(GameObject& root);
    void OnEnabledChanged(Component& c);
    void OnComponentAttached(Component& c);

private:
    friend class SceneManager;
    // A single scene load starts the fixed steps afresh: the first comes one whole step after
    // the load, whatever the previous scene left gathered, so a scene plays the same steps on
    // the same frames whether it is the first of the run or follows others.
    void RestartFixedSteps();
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void RunStarts();
    enum Phase { kFixedUpdate, kUpdate, kLateUpdate, kPhases };
    // The live components that may handle a frame callback, in the order they went live.
    template <typename F> void ForEachLive(Phase phase, F&& call);
    // Pre-order walk of a hierarchy.
    template <typename F> void Walk(GameObject& go, F&& f);
    void ProcessDestroys();
    void DestroyNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void CompactLive();

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    struct Delayed {
        Ref<Object> object;
        double time;
    };

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> live_;
    // Per frame callback, the live components not yet found without it (a subsequence of
    // live_, so they are called in the same order).
    std::vector<Component*> phase_[kPhases];
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Ref<Object>> destroyBatch_;
    std::vector<Delayed> delayed_;
    std::vector<Transform*> walkStack_;        // Walk's copies of child lists
    std::vector<Component*> componentStack_;  // OnActiveChanged's copies of component lists
    std::vector<SystemEntry> systems_;
    RoutineScheduler routines_;
    MainThreadQueue queue_;
    std::unique_ptr<SceneManager> scenes_;
    bool liveDirty_ = false;
    bool paused_ = false;
    bool quitNotified_ = false;
    bool shuttingDown_ = false;
    Engine* previous_ = nullptr;
    std::thread::id previousMainThread_;  // given back when this engine ends
    static inline Engine* current_ = nullptr;  // the innermost live engine
};

// Free functions in the style game code uses.
void Destroy(Object* object, float delaySeconds = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
