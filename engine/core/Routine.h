#pragma once
// Routines: resumable steps on C++20 coroutines, owned by a component (or by the engine).
//
//   Routine Blink() {
//       while (true) {
//           co_await WaitForSeconds{0.5f};   // game time: holds while time scale is 0
//           Toggle();
//       }
//   }
//   StartCoroutine(Blink());
//
// Waits: NextFrame (the next frame's routine step), WaitForEndOfFrame, WaitForFixedUpdate,
// WaitForSeconds (game time), WaitForSecondsRealtime, WaitUntil / WaitWhile (checked once a
// frame), and another Routine (started at once, the caller continues the moment it ends).
// A routine body runs at once up to its first wait. Routines resume after Update each frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace engine {

using RoutineId = std::uint64_t;

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

enum class WaitKind { None, Frame, EndOfFrame, FixedUpdate, GameTime, RealTime, Until, While, Child };

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    template <typename W>
    struct Waiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;               // game or real time to resume at
        std::uint64_t setFrame = 0;     // frame the wait was set in
        std::uint64_t setPhase = 0;     // scheduler step the wait was set in
        std::function<bool()> condition;
        Handle child;                   // the routine awaited, while wait == Child
        Handle parent;                  // the routine awaiting this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        Waiter<NextFrame> await_transform(NextFrame);
        Waiter<WaitForEndOfFrame> await_transform(WaitForEndOfFrame);
        Waiter<WaitForFixedUpdate> await_transform(WaitForFixedUpdate);
        Waiter<WaitForSeconds> await_transform(WaitForSeconds w);
        Waiter<WaitForSecondsRealtime> await_transform(WaitForSecondsRealtime w);
        Waiter<WaitUntil> await_transform(WaitUntil w);
        Waiter<WaitWhile> await_transform(WaitWhile w);
        ChildAwaiter await_transform(Routine& child) { return {child.handle_}; }
        ChildAwaiter await_transform(Routine&& child) { return {child.handle_}; }

    private:
        void Set(WaitKind kind);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

class Component;

// Runs the routines of one engine. Game code uses Component::StartCoroutine.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the body up to its first wait; 0 when it finished there.
    RoutineId Start(Routine routine, Component* owner);
    void Stop(RoutineId id);
    void StopAll(Component* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    std::size_t count() const;

    // The frame's steps.
    void ResumeFrame();
    void ResumeEndOfFrame();
    void ResumeFixed();

    // The step counter waits compare against (a wait set in a step resumes in a later one).
    static std::uint64_t CurrentPhase();

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine routine;
        bool stopped;
    };
    void Resume(WaitKind phase);
    // Resumes the innermost routine of entry `index` if its wait is over; false when it ended.
    bool Advance(std::size_t index, WaitKind phase);
    bool IsStoppedOrGone(RoutineId id) const;
    void Compact();

    std::vector<Entry> entries_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
