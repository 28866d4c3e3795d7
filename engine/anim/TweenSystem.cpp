/*
 * Owns the tween slots and advances them once a frame. AfterUpdate adds the frame's time to the
 * running top-level slots and calls Goto, which handles delay, start, loops and completion and
 * leaves the value to ApplyProgress. For a sequence that leads to PlaySequence, which calls Goto
 * on the children in turn. Callbacks may add or kill tweens, so slots are looked up again by index
 * and checked by generation after them. Killed slots wait in pendingFree_ until depth_ is back to
 * zero.
 */
#include "engine/anim/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Cache for Current(), used only while the engine it was filled for is the current one.
TweenSystem* currentTweens = nullptr;
const Engine* tweensOwner = nullptr;
std::uint32_t lastGeneration = 0;

// Unique over the whole run, so a handle kept from an earlier engine never matches.
std::uint32_t NextGeneration() {
    // 0 marks an empty handle, so it is skipped when the counter wraps.
    if (++lastGeneration == 0) ++lastGeneration;
    return lastGeneration;
}

// Keeps an exception in one tween's code from ending the whole pass: it is logged and reported as
// false.
template <typename F> bool Guarded(const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("Tween: ") + what + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("Tween: ") + what + " failed");
    }
    return false;
}

}  // namespace

TweenSystem::TweenSystem() = default;

TweenSystem::~TweenSystem() {
    // A system that is not the cached one must leave the cache alone.
    if (currentTweens == this) {
        currentTweens = nullptr;
        tweensOwner = nullptr;
    }
}

TweenSystem* TweenSystem::Current() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    if (currentTweens && tweensOwner == &engine) return currentTweens;
    // The first use in an engine adds the system to it.
    TweenSystem* s = engine.GetSystem<TweenSystem>();
    if (!s) s = engine.AddSystem(std::make_unique<TweenSystem>());
    currentTweens = s;
    tweensOwner = &engine;
    return s;
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (const Slot& s : slots_)
        if (s.generation && !s.killed && !s.inSequence) ++n;
    return n;
}

TweenSystem::Slot* TweenSystem::Find(const Tween& t) {
    if (t.generation_ == 0 || t.index_ >= slots_.size()) return nullptr;
    Slot& s = slots_[t.index_];
    // A killed slot counts as gone even before it is freed.
    return s.generation == t.generation_ && !s.killed ? &s : nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(const Tween& t) const {
    return const_cast<TweenSystem*>(this)->Find(t);
}

bool TweenSystem::Alive(std::uint32_t i, std::uint32_t generation) const {
    return i < slots_.size() && slots_[i].generation == generation && !slots_[i].killed;
}

bool TweenSystem::LifetimeOver(const Slot& s) const {
    if (!s.hasLifetime) return false;
    const Object* o = s.lifetime.get();
    return !o || !o->alive();
}

Tween TweenSystem::Add(Kind kind, std::unique_ptr<TweenDriver> driver, float duration) {
    std::uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        slots_.emplace_back();
        i = static_cast<std::uint32_t>(slots_.size() - 1);
    }
    Slot& s = slots_[i];
    s.generation = NextGeneration();
    s.kind = kind;
    s.driver = std::move(driver);
    // Negative, infinite and NaN lengths become 0, which Goto treats as done once the delay is
    // over.
    s.duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    // A sequence runs linearly by default, so that its tweens keep their own pace.
    s.ease = kind == Kind::Sequence ? Ease::Linear : Ease::OutQuad;
    s.createdFrame = Time::frameCount();
    return Tween(i, s.generation);
}

float TweenSystem::OneLoop(const Slot& s) const {
    // Until a sequence starts, its length follows its items and their current settings; Goto then
    // fixes it in duration.
    if (s.kind != Kind::Sequence || s.started) return s.duration;
    float one = 0;
    for (const Item& it : s.items) {
        float end = it.at;
        if (it.child != kNone && Alive(it.child, it.childGeneration))
            end += TotalLength(slots_[it.child]);
        one = std::max(one, end);
    }
    return one;
}

float TweenSystem::TotalLength(const Slot& s) const {
    // A delay of 0.5 and three loops of 2 seconds give 6.5. An endless tween counts as one loop.
    return s.delay + OneLoop(s) * static_cast<float>(s.loops < 0 ? 1 : s.loops);
}

void TweenSystem::AddItem(const Tween& sequence, Item item, Tween child) {
    Slot* s = Find(sequence);
    if (!s || s->kind != Kind::Sequence) return;
    if (s->started) {
        Log::Warning("Tween: a sequence takes no more tweens once it has started");
        return;
    }
    if (child.generation_ != 0) {
        Slot* c = Find(child);
        if (!c || c == s || c->inSequence || c->started) {
            Log::Warning("Tween: a sequence only takes an active tween that has not started "
                         "and is in no other sequence");
            return;
        }
        c->inSequence = true;
        // A child needs an end for the sequence to have a length, so an endless one is cut to a
        // single loop.
        if (c->loops < 0) c->loops = 1;
        item.child = child.index_;
        item.childGeneration = child.generation_;
    }
    s->items.push_back(std::move(item));
}

bool TweenSystem::Call(std::uint32_t i, std::function<void()> Slot::*callback) {
    const std::uint32_t generation = slots_[i].generation;
    std::function<void()>& slotFn = slots_[i].*callback;
    if (slotFn) {
        // Moved out while it runs: the action may replace the callback of its own tween.
        std::function<void()> fn = std::move(slotFn);
        slotFn = nullptr;
        ++depth_;
        Guarded("callback", fn);
        --depth_;
        // Looked up again because the action may have added tweens and grown slots_. The callback
        // goes back for the next loop unless the action set another.
        std::function<void()>& again = slots_[i].*callback;
        if (slots_[i].generation == generation && !again) again = std::move(fn);
    }
    return Alive(i, generation);
}

void TweenSystem::ApplyProgress(std::uint32_t i, float progress) {
    Slot& s = slots_[i];
    float eased = s.curve ? s.curve->Evaluate(progress) : Evaluate(s.ease, progress, s.overshoot);
    if (s.kind == Kind::Value && s.driver) {
        // A setter that throws ends its tween without callbacks.
        if (!Guarded("setting its value", [&] { s.driver->Apply(eased); })) KillSlot(i, false);
    } else if (s.kind == Kind::Sequence) {
        PlaySequence(i, eased * s.duration);
    }
}

// Brings a tween to an absolute time, delay included, and returns whether it is still alive.
// Completion is only marked here and the kill is left to the caller, so a sequence keeps its
// finished children for playing back.
bool TweenSystem::Goto(std::uint32_t i, double elapsed) {
    const std::uint32_t generation = slots_[i].generation;
    Slot* s = &slots_[i];
    if (LifetimeOver(*s)) {
        KillSlot(i, false);
        return false;
    }
    if (elapsed < s->delay) {
        if (!s->started) return true;
        elapsed = s->delay;  // played back to before its start: show the start value
    }
    if (!s->started) {
        if (s->kind == Kind::Sequence) s->duration = OneLoop(*s);
        s->started = true;
        if (s->driver && !Guarded("reading its start value", [&] { s->driver->Begin(); })) {
            KillSlot(i, false);
            return false;
        }
        if (!Call(i, &Slot::onStart)) return false;
        s = &slots_[i];
    }
    const double t = elapsed - s->delay;
    const bool endless = s->loops < 0;
    bool done = false;
    int loop = 0;
    float progress = 1;
    if (s->duration <= 0) {
        done = true;
        loop = std::max(0, (endless ? 1 : s->loops) - 1);
    } else {
        const double length = s->duration;
        double local;
        // At the very end the last loop is held at its full length instead of wrapping into a next
        // one. With length 2 and 3 loops, t = 5 gives loop 2 at progress 0.5, and t = 6 gives loop
        // 2 at progress 1.
        if (!endless && t >= length * s->loops) {
            done = true;
            loop = s->loops - 1;
            local = length;
        } else {
            loop = static_cast<int>(std::floor(t / length));
            local = t - loop * length;
        }
        progress = static_cast<float>(local / length);
    }
    const bool yoyo = s->loopType == LoopType::Yoyo;
    if (loop > s->lastLoop) {
        // The loop that was playing ends first, so that calls inside a sequence fire.
        if (s->kind == Kind::Sequence) {
            bool wasBackwards = yoyo && s->lastLoop % 2 == 1;
            PlaySequence(i, wasBackwards ? 0.0f : s->duration);
            if (!Alive(i, generation)) return false;
            // A yoyo sequence runs its children back by playing, so only a restart rewinds them.
            // Calls fire only while time moves forward, so yoyo arms them again as an even loop
            // begins.
            if (!yoyo) RewindSequence(i);
            if (yoyo && loop % 2 == 0)
                for (Item& it : slots_[i].items) it.fired = false;
        }
        // A long frame may pass several loops at once; the callback below still runs once for
        // them.
        slots_[i].lastLoop = loop;
        if (!Call(i, &Slot::onStepComplete)) return false;
    }
    // Odd yoyo loops mirror the progress: a quarter into loop 1 shows 0.75.
    if (yoyo && loop % 2 == 1) progress = 1 - progress;
    ApplyProgress(i, progress);
    if (!Alive(i, generation)) return false;
    if (!Call(i, &Slot::onUpdate)) return false;
    s = &slots_[i];
    if (done && !s->completed) {
        s->completed = true;
        // No further loop follows to report the end of the last one, so it is reported here,
        // before onComplete.
        if (s->duration > 0 && !Call(i, &Slot::onStepComplete)) return false;
        if (!Call(i, &Slot::onComplete)) return false;
    }
    return true;
}

void TweenSystem::PlaySequence(std::uint32_t i, float local) {
    const std::uint32_t generation = slots_[i].generation;
    const bool forward = local >= slots_[i].lastLocal;
    const std::size_t n = slots_[i].items.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Backwards, the items run last to first, so where two tweens move one property the
        // earlier one has the final word.
        Item& it = slots_[i].items[forward ? k : n - 1 - k];
        if (it.child == kNone) {
            if (!it.call || !forward || it.fired || local < it.at) continue;
            it.fired = true;
            // Keeps the slot, and with it the running function, from being freed if the call kills
            // this sequence.
            ++depth_;
            Guarded("sequence call", it.call);
            --depth_;
        } else {
            if (!Alive(it.child, it.childGeneration)) continue;
            Slot& c = slots_[it.child];
            double childLength = TotalLength(c);
            // Not reached yet, or already shown at its start or its end: nothing to do.
            if (local < it.at && (!c.started || c.elapsed <= 0)) continue;
            // Clamping lets a jump in time finish one tween before the next begins. With 1 second
            // tweens at 0 and 1, a step from 0.9 to 1.25 puts the first at its end, then starts
            // the second from there at 0.25.
            double at = std::clamp<double>(local - it.at, 0.0, childLength);
            // Applying a finished child again would overwrite what later tweens do to the same
            // property.
            if (c.completed && at >= childLength) continue;
            c.elapsed = at;
            Goto(it.child, at);
        }
        if (!Alive(i, generation)) return;
    }
    slots_[i].lastLocal = local;
}

void TweenSystem::RewindSequence(std::uint32_t i) {
    const std::size_t n = slots_[i].items.size();
    // Last to first: of two tweens moving one value from 0 to 1 and from 1 to 2, the first is
    // applied last and leaves 0.
    for (std::size_t k = n; k-- > 0;) {
        Item& it = slots_[i].items[k];
        it.fired = false;
        if (it.child == kNone || !Alive(it.child, it.childGeneration)) continue;
        Slot& c = slots_[it.child];
        if (!c.started) continue;
        // started stays set, so the child keeps the start value of its first run and onStart does
        // not run again.
        c.completed = false;
        c.lastLoop = 0;
        if (c.kind == Kind::Sequence) RewindSequence(it.child);
        c.elapsed = 0;
        Goto(it.child, 0.0);
    }
    slots_[i].lastLocal = 0;
}

void TweenSystem::CompleteSlot(std::uint32_t i) {
    Slot& s = slots_[i];
    if (s.killed || s.inSequence) return;
    // An endless tween ends with its current loop: a lastLoop of 2 makes 3 loops.
    if (s.loops < 0) s.loops = s.lastLoop + 1;
    ++depth_;
    const std::uint32_t generation = s.generation;
    if (Goto(i, TotalLength(s)) && Alive(i, generation)) KillSlot(i, true);
    --depth_;
    FlushFrees();
}

void TweenSystem::KillSlot(std::uint32_t i, bool callbacks) {
    if (slots_[i].killed || slots_[i].generation == 0) return;
    // Set before the callback, so that a kill from inside onKill returns at once.
    slots_[i].killed = true;
    ++depth_;
    if (callbacks) Call(i, &Slot::onKill);
    for (Item& it : slots_[i].items)
        if (it.child != kNone && Alive(it.child, it.childGeneration)) KillSlot(it.child, callbacks);
    --depth_;
    pendingFree_.push_back(i);
    FlushFrees();
}

void TweenSystem::FreeSlot(std::uint32_t i) {
    // Drops the driver and callbacks. Add gives the slot a new generation on reuse, so old handles
    // no longer match.
    slots_[i] = Slot{};
    free_.push_back(i);
}

void TweenSystem::FlushFrees() {
    // Above depth 0 an outer loop or a running callback may still be using a killed slot.
    if (depth_ > 0) return;
    for (std::uint32_t i : pendingFree_)
        if (slots_[i].generation != 0) FreeSlot(i);
    pendingFree_.clear();
}

void TweenSystem::AfterUpdate() {
    const float dt = Time::deltaTime();
    const float realDt = Time::unscaledDeltaTime();
    const std::uint64_t frame = Time::frameCount();
    ++depth_;
    // Tweens made by callbacks during this pass land past n and start next frame.
    const std::size_t n = slots_.size();
    for (std::size_t k = 0; k < n; ++k) {
        auto i = static_cast<std::uint32_t>(k);
        Slot& s = slots_[i];
        // The frame test also holds back a tween that a callback put into a free slot below n.
        if (!s.generation || s.killed || s.inSequence || s.paused || s.createdFrame == frame)
            continue;
        s.elapsed += s.realtime ? realDt : dt;
        // Completion ends in a kill, so onKill follows onComplete.
        if (Goto(i, s.elapsed) && slots_[i].completed) KillSlot(i, true);
    }
    --depth_;
    FlushFrees();
}

}  // namespace engine
