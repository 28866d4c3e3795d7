/*
 * Drives coroutine routines through their waits. Awaiting something records in the routine's
 * promise what it waits for and when the wait began; each scheduler step then tests the innermost
 * routine of every entry present at its start and not stopped, and resumes it if that wait is
 * over. A finished child passes control to its parent within the same step. Stopping only marks an
 * entry while routines may be running, and marked entries are erased once the outermost step is
 * over.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Shared by all schedulers and raised at the start of each step. A wait set during step 7 stores 7
// and is not ready until a later step; one set between steps 7 and 8 also stores 7, so step 8 can
// end it.
std::uint64_t phaseCounter = 1;

// A game-time wait ends in the first frame whose clock is within this of its end (s). Frame
// times and waits are floats: five frames of 0.02 s add up to a hair under 0.1 s. The clock
// is compared in double, so the frame a wait ends on does not change with how long the run is.
constexpr double kWaitTolerance = 1e-5;

// Tells whether a wait ends in this kind of step. Time and condition waits end only in the frame
// step, and only in a later frame than the one that set them, so even WaitForSeconds{0} holds
// until the next frame.
bool Ready(const Routine::promise_type& p, WaitKind phase) {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Frame: return phase == WaitKind::Frame && Time::frameCount() > p.setFrame;
        case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame && p.setPhase < phaseCounter;
        case WaitKind::FixedUpdate: return phase == WaitKind::FixedUpdate && p.setPhase < phaseCounter;
        case WaitKind::GameTime:
            return phase == WaitKind::Frame && Time::frameCount() > p.setFrame &&
                   Time::timeAsDouble() + kWaitTolerance >= p.until;
        case WaitKind::RealTime:
            return phase == WaitKind::Frame && Time::frameCount() > p.setFrame &&
                   Time::realtimeSinceStartup() >= p.until;
        case WaitKind::Until:
            // The frame test comes first, so the condition is not called in the frame that set the
            // wait.
            return phase == WaitKind::Frame && Time::frameCount() > p.setFrame && p.condition();
        case WaitKind::While:
            return phase == WaitKind::Frame && Time::frameCount() > p.setFrame && !p.condition();
        // A parent is resumed by Advance when its child ends, not by a test of its own.
        case WaitKind::Child: return false;
    }
    return false;
}

void Report(Routine::Handle h, Component* owner) {
    if (!h.promise().error) return;
    try {
        std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
        Log::Exception(e, "routine of " + (owner ? owner->typeName() + " on '" + owner->name() + "'"
                                                 : std::string("the engine")));
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
    // Cleared once logged, so the same error is not reported twice.
    h.promise().error = nullptr;
}

}  // namespace

void Routine::promise_type::Set(WaitKind kind) {
    wait = kind;
    setFrame = Time::frameCount();
    setPhase = phaseCounter;
}

auto Routine::promise_type::await_transform(NextFrame) -> Waiter<NextFrame> {
    Set(WaitKind::Frame);
    return {};
}
auto Routine::promise_type::await_transform(WaitForEndOfFrame) -> Waiter<WaitForEndOfFrame> {
    Set(WaitKind::EndOfFrame);
    return {};
}
auto Routine::promise_type::await_transform(WaitForFixedUpdate) -> Waiter<WaitForFixedUpdate> {
    Set(WaitKind::FixedUpdate);
    return {};
}
auto Routine::promise_type::await_transform(WaitForSeconds w) -> Waiter<WaitForSeconds> {
    Set(WaitKind::GameTime);
    // The end time is fixed when the co_await is reached: at 2.0 s, a wait of 0.5 s ends at 2.5 s.
    until = Time::timeAsDouble() + w.seconds;
    return {};
}
auto Routine::promise_type::await_transform(WaitForSecondsRealtime w)
    -> Waiter<WaitForSecondsRealtime> {
    Set(WaitKind::RealTime);
    until = Time::realtimeSinceStartup() + w.seconds;
    return {};
}
auto Routine::promise_type::await_transform(WaitUntil w) -> Waiter<WaitUntil> {
    Set(WaitKind::Until);
    condition = std::move(w.condition);
    return {};
}
auto Routine::promise_type::await_transform(WaitWhile w) -> Waiter<WaitWhile> {
    Set(WaitKind::While);
    condition = std::move(w.condition);
    return {};
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // The child starts at once, as a routine does; the parent waits only if it did not end.
    child.promise().parent = parent;
    child.resume();
    if (child.done()) {
        // Thrown from await_suspend, the error surfaces at the parent's co_await, where the parent
        // can catch it.
        if (child.promise().error) std::rethrow_exception(child.promise().error);
        return false;
    }
    // Set only after the child has suspended; the link lets Advance walk from the entry's root to
    // the routine that is really waiting.
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = child;
    return true;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far has no other owner and must go before its handle is overwritten.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineScheduler::~RoutineScheduler() { entries_.clear(); }

std::uint64_t RoutineScheduler::CurrentPhase() { return phaseCounter; }

RoutineId RoutineScheduler::Start(Routine routine, Component* owner) {
    // 0 means that nothing is left to run. Ids begin at 1, so passing 0 to Stop or IsRunning
    // matches no entry.
    if (!routine.valid() || routine.done()) return 0;
    RoutineId id = nextId_++;
    // While the body runs, a Stop it calls only marks entries and leaves the erasing for later.
    ++depth_;
    routine.handle().resume();
    --depth_;
    if (routine.done()) {
        Report(routine.handle(), owner);
        return 0;
    }
    // The entry is added only when the body has reached a wait, so no id leads to the routine
    // during its first run.
    entries_.push_back(Entry{id, owner, std::move(routine), false});
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e.id == id) {
            e.stopped = true;
            dirty_ = true;
        }
    // At depth 0 no routine is being run by this scheduler. Deeper down, erasing could destroy the
    // frame that is executing and would shift the indexes Resume is using.
    if (depth_ == 0) Compact();
}

// A null owner selects the routines started without a component.
void RoutineScheduler::StopAll(Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) {
            e.stopped = true;
            dirty_ = true;
        }
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    for (auto& e : entries_) e.stopped = true;
    dirty_ = true;
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto& e : entries_)
        if (e.id == id && !e.stopped) return true;
    return false;
}

std::size_t RoutineScheduler::count() const {
    std::size_t n = 0;
    // Stopped entries can still be in the list until the next Compact, so they are left out.
    for (auto& e : entries_) n += !e.stopped;
    return n;
}

void RoutineScheduler::ResumeFrame() { Resume(WaitKind::Frame); }
void RoutineScheduler::ResumeEndOfFrame() { Resume(WaitKind::EndOfFrame); }
void RoutineScheduler::ResumeFixed() { Resume(WaitKind::FixedUpdate); }

void RoutineScheduler::Resume(WaitKind phase) {
    ++phaseCounter;
    ++depth_;
    // Routines started during this step are not resumed by it.
    const std::size_t count = entries_.size();
    // Goes by index because a resumed routine may start others, and growing the vector would
    // invalidate iterators. Nothing is erased while depth_ is above 0, so index i keeps meaning
    // the same entry.
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].stopped) continue;
        if (!Advance(i, phase)) {
            entries_[i].stopped = true;
            dirty_ = true;
        }
    }
    --depth_;
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsStoppedOrGone(RoutineId id) const { return !IsRunning(id); }

bool RoutineScheduler::Advance(std::size_t index, WaitKind phase) {
    Entry& entry = entries_[index];
    // Find the innermost routine: the one whose wait decides.
    Routine::Handle leaf = entry.routine.handle();
    // If A awaits B and B awaits C, only C's wait is tested, and A and B stay suspended.
    while (leaf.promise().wait == WaitKind::Child && leaf.promise().child)
        leaf = leaf.promise().child;
    if (!Ready(leaf.promise(), phase)) return true;
    const RoutineId id = entry.id;
    Component* owner = entry.owner;
    Routine::Handle root = entry.routine.handle();
    // `entry` may move while routines run (a routine can start others): use id from here on.
    Routine::Handle h = leaf;
    while (true) {
        h.promise().wait = WaitKind::None;
        h.resume();
        // False here means that the routine was stopped, perhaps by itself, during the run.
        if (!h.done()) return !IsStoppedOrGone(id);
        Report(h, owner);
        // The root has no parent to hand over to, so the whole entry is finished.
        if (h == root) return false;
        // A finished child hands over to the routine awaiting it, in the same step.
        Routine::Handle parent = h.promise().parent;
        parent.promise().child = {};
        h = parent;
        // A child may have stopped its own entry before ending; the parent must then not continue.
        if (IsStoppedOrGone(id)) return false;
    }
}

void RoutineScheduler::Compact() {
    if (!dirty_) return;
    dirty_ = false;
    // Erasing an entry destroys its root coroutine frame, along with the locals and awaited child
    // routines that the frame owns.
    std::erase_if(entries_, [](const Entry& e) { return e.stopped; });
}

}  // namespace engine
