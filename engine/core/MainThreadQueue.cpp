/*
 * Collects work under a lock and runs it in Drain. Both Enqueue overloads drop empty work, so
 * Drain can use each item unchecked.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Enqueue(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    items_.emplace_back(std::move(action));
}

void MainThreadQueue::Enqueue(Routine routine) {
    if (!routine.valid()) return;
    std::lock_guard lock(mutex_);
    items_.emplace_back(std::move(routine));
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

void MainThreadQueue::Drain(RoutineScheduler& scheduler) {
    {
        std::lock_guard lock(mutex_);
        if (items_.empty()) return;
        // Swapping keeps the lock short and lets a running action call Enqueue without deadlock.
        // running_ must be empty here, or old items would land back in the queue.
        running_.swap(items_);
    }
    // Work handed in while these run waits for the next frame.
    for (auto& item : running_) {
        if (auto* action = std::get_if<std::function<void()>>(&item)) {
            try {
                (*action)();
            } catch (const std::exception& e) {
                Log::Exception(e, "main-thread action");
            }
        } else {
            scheduler.Start(std::move(std::get<Routine>(item)), nullptr);
        }
    }
    running_.clear();
}

}  // namespace engine
