/*
 * Holds answers in timed_ until they fall due, then FrameEnd hands them on to the main-thread
 * queue or, as one batch, to a single worker thread. The frame blocks in RunOnWorker until the
 * batch is done, so worker answers do not overlap with the main thread's own work. The worker
 * starts with the first batch.
 */
#include "sdk/SdkRuntime.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sdk {

SdkRuntime& SdkRuntime::Current() {
    engine::Engine& engine = engine::Engine::Current();
    if (auto* s = engine.GetSystem<SdkRuntime>()) return *s;
    return *engine.AddSystem(std::make_unique<SdkRuntime>());
}

SdkRuntime::~SdkRuntime() {
    if (worker_.joinable()) {
        {
            // Set under the mutex so the worker cannot miss it between testing its condition and
            // going to sleep.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }
}

void SdkRuntime::OnWorker(double latency, std::function<void()> answer) {
    timed_.push_back({engine::Time::realtimeSinceStartup() + latency, true, std::move(answer)});
}

void SdkRuntime::OnMainThread(double latency, std::function<void()> answer) {
    timed_.push_back({engine::Time::realtimeSinceStartup() + latency, false, std::move(answer)});
}

void SdkRuntime::FrameEnd() {
    if (timed_.empty()) return;
    const double now = engine::Time::realtimeSinceStartup();
    // Handed in order: answers due together keep the order of their calls. The answers not due
    // yet close up in place (no allocation while they wait).
    std::size_t kept = 0;
    // At time 2, entries due at 1, 3 and 1 go: first handed on, second moved to slot 0, third
    // handed on; kept is 1 and the erase drops the rest.
    for (std::size_t i = 0; i < timed_.size(); ++i) {
        Timed& t = timed_[i];
        if (t.due > now + 1e-9) {
            if (kept != i) timed_[kept] = std::move(t);
            ++kept;
        } else if (t.onWorker) {
            dueForWorker_.push_back(std::move(t.answer));
        } else {
            engine::Engine::Current().mainThreadQueue().Enqueue(std::move(t.answer));
        }
    }
    timed_.erase(timed_.begin() + static_cast<std::ptrdiff_t>(kept), timed_.end());
    if (!dueForWorker_.empty()) RunOnWorker(dueForWorker_);
}

void SdkRuntime::RunOnWorker(std::vector<std::function<void()>>& batch) {
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
    workerAnswers_ += batch.size();
    std::unique_lock lock(mutex_);
    // Only a pointer is handed over; the vector stays valid because this call waits until the
    // worker sets batch_ back to null.
    batch_ = &batch;
    wake_.notify_one();
    finished_.wait(lock, [&] { return batch_ == nullptr; });
    batch.clear();
}

void SdkRuntime::WorkerLoop() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || batch_ != nullptr; });
        if (stopping_) return;
        for (auto& answer : *batch_) {
            // Caught per answer, so one that throws neither ends the process nor keeps the rest of
            // the batch, and the waiting frame, from finishing.
            try {
                answer();
            } catch (const std::exception& e) {
                engine::Log::Exception(e, "SDK worker");
            }
        }
        batch_ = nullptr;
        finished_.notify_one();
    }
}

}  // namespace sdk
