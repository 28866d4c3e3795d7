#pragma once
// Hands work to the main thread: any thread may Enqueue an action or a routine; the engine
// runs them at the start of its next frame, in the order they were handed in.
#include <functional>
#include <mutex>
#include <variant>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class MainThreadQueue {
public:
    void Enqueue(std::function<void()> action);
    void Enqueue(Routine routine);
    std::size_t pending() const;

    // Main thread: runs everything handed in so far. Actions are caught and logged.
    void Drain(RoutineScheduler& scheduler);

private:
    using Item = std::variant<std::function<void()>, Routine>;
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    std::vector<Item> running_;
};

}  // namespace engine
