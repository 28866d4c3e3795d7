/*
 * Gives components their enabled flag, coroutines and delayed calls. The Invoke family wraps an
 * action in a small coroutine, starts it through StartCoroutine and notes its id in invokes_, so
 * CancelInvoke stops those calls and leaves other coroutines running. The name and tag are read
 * from the game object, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// The action is taken by value so that it lives in the coroutine's frame; a reference could dangle
// by the time the wait is over.
Routine DelayedCall(std::function<void()> action, float delay, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{delay};
    else
        co_await WaitForSeconds{delay};
    action();
}

Routine RepeatingCall(std::function<void()> action, float delay, float repeat) {
    co_await WaitForSeconds{delay};
    while (true) {
        action();
        // Delay 1 and repeat 2 call the action at about 1, 3 and 5 s. A negative repeat counts as
        // 0.
        co_await WaitForSeconds{repeat > 0 ? repeat : 0.0f};
    }
}

}  // namespace

Component::~Component() = default;

const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->tag == t; }

void Component::SetEnabled(bool enabled) {
    // The engine hears only of real changes, not of setting the same value twice.
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (gameObject_ && Engine::HasCurrent()) Engine::Current().OnEnabledChanged(*this);
}

RoutineId Component::StartCoroutine(Routine routine) {
    // A routine cannot run on an inactive object (it would never be resumed).
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !alive()) return 0;
    // Passing this as the owner is what lets StopAllCoroutines find the routine.
    return Engine::Current().routines().Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineId id) {
    if (id) Engine::Current().routines().Stop(id);
}

void Component::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

RoutineId Component::Invoke(std::function<void()> action, float delay) {
    RoutineId id = StartCoroutine(DelayedCall(std::move(action), delay, false));
    if (id) invokes_.push_back(id);
    return id;
}

RoutineId Component::InvokeRealtime(std::function<void()> action, float delay) {
    RoutineId id = StartCoroutine(DelayedCall(std::move(action), delay, true));
    if (id) invokes_.push_back(id);
    return id;
}

RoutineId Component::InvokeRepeating(std::function<void()> action, float delay, float repeat) {
    RoutineId id = StartCoroutine(RepeatingCall(std::move(action), delay, repeat));
    if (id) invokes_.push_back(id);
    return id;
}

void Component::CancelInvoke() {
    for (RoutineId id : invokes_) Engine::Current().routines().Stop(id);
    invokes_.clear();
}

bool Component::IsInvoking() const {
    // Ids of finished calls stay in the list until CancelInvoke, so a non-empty list alone proves
    // nothing.
    for (RoutineId id : invokes_)
        if (Engine::Current().routines().IsRunning(id)) return true;
    return false;
}

const std::string& Component::typeName() const { return ComponentRegistry::NameOf(*this); }

}  // namespace engine
