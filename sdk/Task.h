#pragma once
// The outcome of an asynchronous SDK call: running until the stand-in ends it (on its worker
// thread), then completed, faulted (with the SDK's coded inner errors) or cancelled; a task
// that never ends stays running. As with the real SDKs, a faulted or cancelled task also counts
// as completed. Continuations run on the thread that ends the task (or at once, on the caller's,
// when it has ended already); callers that touch game state move on to the main thread.
// A null task (no state) is what a call that hands back no task answers with.
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };
const char* TaskStatusName(TaskStatus status);

// One inner error of a faulted task: the SDK's error code and message.
struct FirebaseError {
    int code = 0;
    std::string message;
};

template <typename T = bool>
class Task {
public:
    using Continuation = std::function<void(Task<T>)>;

    Task() = default;  // null: no task
    static Task Make() {
        Task t;
        t.state_ = std::make_shared<State>();
        return t;
    }

    explicit operator bool() const { return state_ != nullptr; }
    TaskStatus Status() const {
        return Locked([](const State& s) { return s.status; });
    }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    T Result() const {
        return Locked([](const State& s) { return s.result; });
    }
    // The failure's message and its inner errors (flattened), for a faulted task.
    std::string FailureMessage() const {
        return Locked([](const State& s) { return s.failure; });
    }
    std::vector<FirebaseError> InnerErrors() const {
        return Locked([](const State& s) { return s.errors; });
    }

    void ContinueWith(Continuation next) {
        if (!state_ || !next) return;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status == TaskStatus::Running) {
                state_->continuations.push_back(std::move(next));
                return;
            }
        }
        next(*this);
    }

    // The stand-in's side.
    void Complete(T result) { End(TaskStatus::RanToCompletion, std::move(result), {}, {}); }
    void Fault(std::string message, std::vector<FirebaseError> errors) {
        End(TaskStatus::Faulted, T{}, std::move(message), std::move(errors));
    }
    void Cancel() { End(TaskStatus::Canceled, T{}, {}, {}); }
    // Ends the call without a task: the continuations are handed a null task.
    void EndWithoutTask() { End(TaskStatus::RanToCompletion, T{}, {}, {}, true); }

private:
    struct State {
        mutable std::mutex mutex;
        TaskStatus status = TaskStatus::Running;
        T result{};
        std::string failure;
        std::vector<FirebaseError> errors;
        std::vector<Continuation> continuations;
    };
    template <typename F>
    auto Locked(F f) const {
        if (!state_) return f(State{});
        std::lock_guard lock(state_->mutex);
        return f(*state_);
    }
    void End(TaskStatus status, T result, std::string failure, std::vector<FirebaseError> errors,
             bool withoutTask = false) {
        if (!state_) return;
        std::vector<Continuation> next;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != TaskStatus::Running) return;
            state_->status = status;
            state_->result = std::move(result);
            state_->failure = std::move(failure);
            state_->errors = std::move(errors);
            next.swap(state_->continuations);
        }
        for (auto& n : next) n(withoutTask ? Task{} : *this);
    }

    std::shared_ptr<State> state_;
};

inline const char* TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Running:
            return "Running";
        case TaskStatus::RanToCompletion:
            return "RanToCompletion";
        case TaskStatus::Faulted:
            return "Faulted";
        case TaskStatus::Canceled:
            return "Canceled";
    }
    return "Running";
}

}  // namespace sdk
