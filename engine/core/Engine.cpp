/*
 * Drives objects and components through creation, waking, starting, frame callbacks and
 * destruction, with a fixed-step clock inside each frame. Changes of active or enabled state end
 * in ActivateComponent or DeactivateComponent, which keep the live list, the per-phase lists and
 * the start queue in step with the flags on the component. Tick runs those lists in a set order
 * and carries out queued destroys near its end. Component callbacks can call back into the engine,
 * so state flags are set before a callback is made, and loops use copies, swapped batches or
 * indexes.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Keeps one component's exception from ending the pass for the others: it is logged with the
// callback, type and object name. Only exceptions derived from std::exception stop here; anything
// else thrown goes on to the caller.
template <typename F> void Guarded(Component& c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e, std::string(what) + " of " + c.typeName() + " on '" + c.name() + "'");
    }
}

}  // namespace

template <typename F> void Engine::Walk(GameObject& go, F&& f) {
    f(go);
    // Over a copy of the children (callbacks may reparent or create children), kept on one
    // stack for every level so that a walk allocates nothing once the stack has grown.
    const std::size_t begin = walkStack_.size();
    const auto& kids = go.transform()->children();
    walkStack_.insert(walkStack_.end(), kids.begin(), kids.end());
    const std::size_t end = walkStack_.size();
    // Indexes, not iterators: a deeper Walk appends to the same vector and may reallocate it. Each
    // level cuts the stack back to its own begin, so this range is intact when the call returns.
    for (std::size_t i = begin; i < end; ++i) Walk(*walkStack_[i]->gameObject(), f);
    walkStack_.resize(begin);
}

Engine::Engine() : previous_(current_) {
    current_ = this;
    previousMainThread_ = MainThread::Claim();
    // Time is shared by successive engines, so each new one starts its clock from the defaults.
    Time::state() = Time::State{};
    scenes_ = std::make_unique<SceneManager>();
}

Engine::~Engine() {
    shuttingDown_ = true;
    // Components see OnDisable and OnDestroy as in any destroy; routines end first.
    routines_.StopEverything();
    // Roots are gathered first because DestroyNow erases from objects_, which would break a loop
    // over it. Children go with their root.
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyNow(*r);
    objects_.clear();
    systems_.clear();
    scenes_.reset();
    current_ = previous_;
    MainThread::Restore(previousMainThread_);
}


GameObject* Engine::CreateObject(std::string name, Transform* parent, bool building) {
    HierarchyVersion::Bump();
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    GameObject* go = objects_.back().get();
    go->building_ = building;
    if (parent) {
        go->transform_.parent_ = parent;
        parent->children_.push_back(&go->transform_);
        // A new object is itself active, so its state in the hierarchy is simply the parent's.
        // Below, a child of an object still being built counts as being built too, so none of its
        // components wakes early.
        go->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
        go->building_ = building || parent->gameObject()->building_;
    } else {
        scenes_->AdoptRoot(*go);
    }
    return go;
}

void Engine::FinishBuilding(GameObject& root) {
    // The flag is cleared on the whole subtree before anything wakes, since OnActiveChanged skips
    // objects still being built. An Awake that adds a component elsewhere in the subtree thus
    // meets finished objects.
    Walk(root, [](GameObject& g) { g.building_ = false; });
    root.RefreshActive();
    OnActiveChanged(root);
}

void Engine::OnComponentAttached(Component& c) {
    // Added to an object on its way out (by a callback of its destruction): it never wakes,
    // and goes with the object.
    if (!c.gameObject_->alive()) {
        c.destroyRequested_ = true;
        return;
    }
    // Nothing is queued for later: FinishBuilding or a later activation goes through
    // OnActiveChanged, which visits the components again.
    if (c.gameObject_->building_ || !c.gameObject_->activeInHierarchy_) return;
    ActivateComponent(c);
}

// Brings a component as far as its state allows: Awake once in its life, then live with OnEnable
// each time it is enabled on an active object. Calling it for a component that is already live
// does nothing.
void Engine::ActivateComponent(Component& c) {
    if (!c.alive() || !c.gameObject_->activeInHierarchy_ || c.gameObject_->building_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        // Awake may have deactivated the object, disabled or destroyed the component.
        if (!c.alive() || !c.gameObject_->activeInHierarchy_) return;
    }
    // live_ is tested after Awake because Awake may itself have switched the component off and on,
    // and the nested call then already made it live. The lists are filled before OnEnable, so an
    // OnEnable that disables the component finds entries to remove.
    if (c.enabled_ && !c.live_) {
        c.live_ = true;
        live_.push_back(&c);
        // Bit p of unused_ stands for phase p. With unused_ equal to 2 (bit 1, kUpdate) the
        // component joins the fixed and late lists but not the update list.
        for (int p = 0; p < kPhases; ++p)
            if (!(c.unused_ & (1u << p))) phase_[p].push_back(&c);
        if (!c.started_) pendingStart_.push_back(&c);
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

void Engine::DeactivateComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    auto it = std::find(live_.begin(), live_.end(), &c);
    // Set to null in place rather than erased, so no other entry shifts under a loop that is
    // running over the list. CompactLive drops the nulls later.
    if (it != live_.end()) *it = nullptr;
    for (auto& list : phase_)
        if (auto at = std::find(list.begin(), list.end(), &c); at != list.end()) *at = nullptr;
    // Not started yet: it is queued again when enabled, and it may be deleted before the next
    // start pass, so the queues must not keep its address.
    if (!c.started_) {
        std::replace(pendingStart_.begin(), pendingStart_.end(), &c, static_cast<Component*>(nullptr));
        std::replace(startBatch_.begin(), startBatch_.end(), &c, static_cast<Component*>(nullptr));
    }
    liveDirty_ = true;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::OnActiveChanged(GameObject& root) {
    HierarchyVersion::Bump();
    Walk(root, [&](GameObject& g) {
        if (g.building_) return;
        // Over a copy of the list (callbacks may add components), on a stack as in Walk.
        const std::size_t begin = componentStack_.size();
        for (auto& c : g.components_) componentStack_.push_back(c.get());
        const std::size_t end = componentStack_.size();
        for (std::size_t i = begin; i < end; ++i) {
            Component* c = componentStack_[i];
            if (g.activeInHierarchy_) {
                ActivateComponent(*c);
            } else if (c->live_) {
                DeactivateComponent(*c);
                routines_.StopAll(c);
            } else {
                // A component that is not live can still own routines, because OnEnabledChanged
                // leaves them running when it is disabled. Deactivating the object is what ends
                // them.
                routines_.StopAll(c);
            }
        }
        componentStack_.resize(begin);
    });
}

void Engine::OnEnabledChanged(Component& c) {
    HierarchyVersion::Bump();
    if (c.gameObject_->building_) return;
    if (c.enabled_)
        ActivateComponent(c);
    else
        DeactivateComponent(c);
}

void Engine::RunStarts() {
    while (!pendingStart_.empty()) {
        // Swapping leaves pendingStart_ free to take components that a Start enables. The outer
        // loop then starts those in this same call, until no more are queued.
        startBatch_.swap(pendingStart_);
        for (Component* c : startBatch_) {
            // A component disabled before its Start is queued again when it is enabled.
            if (!c || !c->live_ || c->started_ || !c->alive()) continue;
            // Set before the call, so a component that disables and enables itself within Start is
            // not queued a second time.
            c->started_ = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        }
        startBatch_.clear();
    }
}

template <typename F> void Engine::ForEachLive(Phase phase, F&& call) {
    // Components enabled during the pass wait for the next one (they are not started yet).
    std::vector<Component*>& list = phase_[phase];
    const std::uint8_t unused = static_cast<std::uint8_t>(1u << phase);
    // The count is fixed before the loop, while the list may grow during it. Indexing stays valid
    // when growth reallocates the vector.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c) continue;
        // The default ran last time: this component has no such callback.
        if (c->unused_ & unused) {
            // Dropped from this phase for good: unused_ keeps the bit, so ActivateComponent will
            // not add it here again.
            list[i] = nullptr;
            liveDirty_ = true;
            continue;
        }
        if (!c->started_ || !c->live_) continue;
        call(*c);
    }
}

void Engine::Tick(double realDelta) {
    auto& t = Time::state();
    if (realDelta < 0) realDelta = 0;
    ++t.frameCount;
    t.realtime += realDelta;
    // Only realtime takes the full delta. With a maximum of 0.1, a 2 second stall adds 2 to
    // realtime but 0.1 to unscaled time, and 0.05 to game time at a time scale of 0.5.
    float udt = static_cast<float>(std::min<double>(realDelta, t.maximumDeltaTime));
    t.unscaledDeltaTime = udt;
    t.unscaledTime += udt;
    t.deltaTime = udt * t.timeScale;
    t.time += t.deltaTime;

    for (auto& s : systems_) s.system->FrameStart();
    // Queued work runs before the starts, so components it enables get their Start in this frame.
    queue_.Drain(routines_);
    RunStarts();

    t.accumulator += t.deltaTime;
    int steps = 0;
    const double step = t.fixedDeltaTime;
    // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 carries over. The small
    // tolerance lets a sum that rounding left just under a whole step still count as one.
    while (t.accumulator + 1e-9 >= step && steps < t.maxFixedSteps) {
        t.accumulator -= step;
        t.fixedTime += step;
        t.inFixed = true;
        ForEachLive(kFixedUpdate, [](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (auto& s : systems_) s.system->FixedStep(static_cast<float>(step));
        routines_.ResumeFixed();
        t.inFixed = false;
        ++steps;
        // Components enabled during this step are started before the next step or Update, which
        // would otherwise skip them.
        RunStarts();
    }
    // Past the cap the simulation falls behind instead of spiralling.
    if (steps == t.maxFixedSteps && t.accumulator > step) t.accumulator = step;

    ForEachLive(kUpdate, [](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
    routines_.ResumeFrame();
    for (auto& s : systems_) s.system->AfterUpdate();
    ForEachLive(kLateUpdate, [](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    for (auto& s : systems_) s.system->AfterLateUpdate();
    for (auto& s : systems_) s.system->Render();
    routines_.ResumeEndOfFrame();

    // Delayed destroys that are due (game time).
    if (!delayed_.empty()) {
        // Destroy with a delay of 0 only marks and queues, and never appends to delayed_, so this
        // loop is not disturbed. Entries whose object has already gone are erased with the due
        // ones.
        for (auto& d : delayed_)
            if (d.time <= t.time)
                if (Object* o = d.object.get()) Destroy(o, 0);
        std::erase_if(delayed_, [&](const Delayed& d) { return d.time <= t.time || !d.object; });
    }
    ProcessDestroys();
    scenes_->ProcessPending();
    // Again, for destroys requested while the pending scene work ran; otherwise they would wait
    // for the next frame.
    ProcessDestroys();
    CompactLive();
    for (auto& s : systems_) s.system->FrameEnd();
}

void Engine::RestartFixedSteps() {
    auto& t = Time::state();
    t.fixedTime = t.time;
    t.accumulator = 0;
}

void Engine::RunFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i) Tick(dt);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    // The size is read anew each turn, so components that go live during these callbacks are told
    // as well.
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->live_)
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    for (auto& s : systems_) s.system->OnApplicationPause(paused);
}

void Engine::NotifyQuit() {
    if (quitNotified_) return;
    quitNotified_ = true;
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->live_)
            Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

// Does not delete: the object is marked and queued for ProcessDestroys. With a delay it stays
// unmarked, and so in normal use, until game time reaches the due moment.
void Engine::Destroy(Object* object, float delay) {
    if (!object || !object->alive()) return;
    if (delay > 0) {
        delayed_.push_back({Ref<Object>(object), Time::timeAsDouble() + delay});
        return;
    }
    object->destroyRequested_ = true;
    HierarchyVersion::Bump();
    // The whole subtree is marked at once, so children and their components count as going from
    // this moment, though their callbacks come later.
    if (auto* go = dynamic_cast<GameObject*>(object))
        Walk(*go, [](GameObject& g) {
            g.destroyRequested_ = true;
            for (auto& c : g.components_) c->destroyRequested_ = true;
        });
    pendingDestroy_.emplace_back(object);
}

// Runs OnDisable and OnDestroy inside the call and deletes before returning, so the caller's
// pointer is dead afterwards.
void Engine::DestroyImmediate(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(*c);
    CompactLive();
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; an entry may also have gone with its parent already.
    while (!pendingDestroy_.empty()) {
        destroyBatch_.swap(pendingDestroy_);
        for (auto& r : destroyBatch_) {
            Object* o = r.get();
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
        destroyBatch_.clear();
    }
}

// Works in three passes over the subtree: deactivate everything, call OnDestroy, then delete.
// During OnDestroy the other objects of the subtree therefore still exist, though their components
// are already off.
void Engine::DestroyNow(GameObject& root) {
    HierarchyVersion::Bump();
    std::vector<GameObject*> subtree;
    Walk(root, [&](GameObject& g) { subtree.push_back(&g); });
    for (GameObject* g : subtree) {
        g->destroyRequested_ = true;
        // By index: a callback of the deactivation may add a component to the object.
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            c->destroyRequested_ = true;
            routines_.StopAll(c);
            if (c->live_) DeactivateComponent(*c);
        }
    }
    for (GameObject* g : subtree)
        for (std::size_t i = 0; i < g->components_.size(); ++i)
            if (Component* c = g->components_[i].get(); c->awoken_) {
                // Cleared first so OnDestroy runs once at most; a component that never woke gets
                // none.
                c->awoken_ = false;
                Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
                routines_.StopAll(c);
            }
    root.transform_.Unlink();
    // Deleting removes them from every Ref; the registry drops them in one pass.
    std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
        return std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end();
    });
}

void Engine::DestroyComponentNow(Component& c) {
    HierarchyVersion::Bump();
    routines_.StopAll(&c);
    if (c.live_) DeactivateComponent(c);
    if (c.awoken_) {
        c.awoken_ = false;
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    // A second time, for routines started by OnDisable or OnDestroy. The erase below deletes the
    // component, so c must not be used after it.
    routines_.StopAll(&c);
    auto& comps = c.gameObject_->components_;
    std::erase_if(comps, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Engine::CompactLive() {
    if (!liveDirty_) return;
    // Erasing keeps the order of the remaining entries, and with it the order of callbacks.
    std::erase(live_, nullptr);
    for (auto& list : phase_) std::erase(list, nullptr);
    liveDirty_ = false;
}

// A linear search. Objects marked by Destroy are still found until they are actually deleted.
GameObject* Engine::FindByInstanceId(std::uint64_t id) const {
    for (auto& o : objects_)
        if (o->GetInstanceID() == id) return o.get();
    return nullptr;
}

std::size_t Engine::liveComponentCount() const {
    std::size_t n = 0;
    // Nulls left by deactivation are not counted, so the number is right before compaction too.
    for (Component* c : live_) n += c != nullptr;
    return n;
}

void Destroy(Object* object, float delay) {
    if (Engine::HasCurrent()) Engine::Current().Destroy(object, delay);
}
void DestroyImmediate(Object* object) {
    if (Engine::HasCurrent()) Engine::Current().DestroyImmediate(object);
}
void DontDestroyOnLoad(GameObject* object) {
    if (!object || !Engine::HasCurrent()) return;
    // The root is moved, so the whole tree the object belongs to is kept, not just the object.
    Engine::Current().scenes().MoveToSurvivors(*object->transform()->root()->gameObject());
}

}  // namespace engine
