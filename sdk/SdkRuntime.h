#pragma once
// The stand-ins' part of the frame loop. The outside SDKs answer some time after a call, some on
// threads of their own; here each answer is due at a moment of the engine's real-time clock
// (the call's moment plus the stand-in's latency), and at the end of the frame in which it falls
// due it runs either on the stand-ins' worker thread or, handed to the main-thread queue, at
// the start of the next frame. The frame waits for the worker's answers before it ends, so a
// run plays the same answers on the same frames every time, and the worker thread is stopped
// with the engine, before its objects are gone.
//
// It also holds the stand-ins' state for the engine's run (a test's engine starts afresh), made
// on first use.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace sdk {

class SdkRuntime : public engine::EngineSystem {
public:
    SdkRuntime() = default;
    ~SdkRuntime() override;
    SdkRuntime(const SdkRuntime&) = delete;
    SdkRuntime& operator=(const SdkRuntime&) = delete;

    // The current engine's, added when missing. The game adds it with its other systems, as a
    // system added while the frame runs the systems' steps would be.
    static SdkRuntime& Current();

    // Runs the answer on the worker thread once `latency` real seconds have passed.
    void OnWorker(double latency, std::function<void()> answer);
    // Runs the answer on the main thread, at the frame start after `latency` real seconds.
    void OnMainThread(double latency, std::function<void()> answer);
    // Answers not yet run (those that never come are not counted: they are never handed in).
    std::size_t pending() const { return timed_.size(); }
    // Answers run on the worker thread so far, and the worker threads started (one a run).
    std::uint64_t workerAnswers() const { return workerAnswers_; }

    // This run's state of a stand-in, made on first use (main thread).
    template <typename T>
    T& State() {
        for (auto& s : states_)
            if (s.type == std::type_index(typeid(T))) return *static_cast<T*>(s.object.get());
        auto made = std::make_shared<T>();
        T& ref = *made;
        states_.push_back({std::type_index(typeid(T)), std::move(made)});
        return ref;
    }

    void FrameEnd() override;

private:
    struct Timed {
        double due;  // (s) of real time
        bool onWorker;
        std::function<void()> answer;
    };
    struct StateEntry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    void RunOnWorker(std::vector<std::function<void()>>& batch);
    void WorkerLoop();

    std::vector<Timed> timed_;
    std::vector<std::function<void()>> dueForWorker_;
    std::vector<StateEntry> states_;
    std::uint64_t workerAnswers_ = 0;

    // The worker: a batch handed over, run, and reported done.
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::vector<std::function<void()>>* batch_ = nullptr;
    bool stopping_ = false;
};

}  // namespace sdk
