/*
 * Implements the tween handles as calls on the slots of the current TweenSystem. A setting looks
 * up its slot, writes a few fields and returns the handle for chaining; when the slot is gone it
 * does nothing. Creating goes through TweenSystem::Add and ending through CompleteSlot or
 * KillSlot, while the stepping happens in the system. Sequence calls turn times and tweens into
 * items of the sequence's slot, placed by the length reached so far, so the order of the calls
 * matters.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/TweenSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Used where a tween is created: there a missing engine is logged, while calls on existing handles
// just do nothing.
TweenSystem* System() {
    TweenSystem* s = TweenSystem::Current();
    if (!s) Log::Error("Tween: no engine is running; the tween is ignored");
    return s;
}

}  // namespace

// Applies f to the tween's slot when the handle is still active.
#define KS_WITH_SLOT(f)                                                \
    if (TweenSystem* sys = TweenSystem::Current())                     \
        if (auto* slot = sys->Find(*this)) {                           \
            f;                                                         \
        }                                                              \
    return *this

Tween Tween::Create(std::unique_ptr<TweenDriver> driver, float durationSeconds) {
    TweenSystem* s = System();
    if (!s) return {};
    // Without a driver the tween is a timer, which runs callbacks but moves no value.
    auto kind = driver ? TweenSystem::Kind::Value : TweenSystem::Kind::Timer;
    return s->Add(kind, std::move(driver), durationSeconds);
}

Tween Tween::DelayedCall(float delaySeconds, std::function<void()> action, bool realtime) {
    // A zero-length timer is done in the first step that reaches the end of its delay, so the
    // action runs as its completion callback. A kill before that, without completing, drops the
    // action.
    Tween t = Create(nullptr, 0);
    return t.SetDelay(delaySeconds).SetUpdate(realtime).OnComplete(std::move(action));
}

int Tween::Kill(const void* target, bool complete) {
    TweenSystem* s = TweenSystem::Current();
    if (!s || !target) return 0;
    int n = 0;
    // Callbacks run inside this loop and may add or kill tweens. The raised depth keeps killed
    // slots from being freed and reused until the loop is over.
    ++s->depth_;
    for (std::size_t k = 0; k < s->slots_.size(); ++k) {
        auto& slot = s->slots_[k];
        // Tweens inside a sequence are passed over, since the sequence drives them; the sequence
        // itself matches by its own key.
        if (!slot.generation || slot.killed || slot.inSequence || slot.key != target) continue;
        ++n;
        if (complete)
            s->CompleteSlot(static_cast<std::uint32_t>(k));
        else
            s->KillSlot(static_cast<std::uint32_t>(k), true);
    }
    --s->depth_;
    s->FlushFrees();
    return n;
}

int Tween::Kill(const Transform* target, bool complete) {
    return Kill(static_cast<const void*>(target), complete);
}

int Tween::Complete(const void* target) { return Kill(target, true); }

bool Tween::IsTweening(const void* target) {
    TweenSystem* s = TweenSystem::Current();
    if (!s || !target) return false;
    for (auto& slot : s->slots_)
        if (slot.generation && !slot.killed && !slot.inSequence && slot.key == target) return true;
    return false;
}

int Tween::KillAll(bool complete) {
    TweenSystem* s = TweenSystem::Current();
    if (!s) return 0;
    int n = 0;
    ++s->depth_;
    for (std::size_t k = 0; k < s->slots_.size(); ++k) {
        auto& slot = s->slots_[k];
        if (!slot.generation || slot.killed || slot.inSequence) continue;
        ++n;
        if (complete)
            s->CompleteSlot(static_cast<std::uint32_t>(k));
        else
            s->KillSlot(static_cast<std::uint32_t>(k), true);
    }
    --s->depth_;
    s->FlushFrees();
    return n;
}

int Tween::ActiveCount() {
    TweenSystem* s = TweenSystem::Current();
    return s ? s->activeCount() : 0;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    // The curve has to go, because a curve wins over the ease when progress is applied.
    KS_WITH_SLOT(slot->ease = ease; slot->overshoot = overshoot; slot->curve.reset());
}
Tween& Tween::SetEase(AnimationCurve curve) {
    KS_WITH_SLOT(slot->curve = std::make_shared<const AnimationCurve>(std::move(curve)));
}
Tween& Tween::SetDelay(float seconds) { KS_WITH_SLOT(slot->delay = std::max(0.0f, seconds)); }
Tween& Tween::SetUpdate(bool realtime) { KS_WITH_SLOT(slot->realtime = realtime); }
Tween& Tween::SetLoops(int loops, LoopType type) {
    // A negative count means endless and 0 means one run: -5 is stored as -1, 0 as 1.
    KS_WITH_SLOT(slot->loops = loops < 0 ? -1 : std::max(1, loops); slot->loopType = type);
}
Tween& Tween::SetTarget(const void* key, Object* lifetime) {
    // hasLifetime tells a tween made without a lifetime object from one whose object has since
    // gone.
    KS_WITH_SLOT(slot->key = key; slot->lifetime = lifetime; slot->hasLifetime = lifetime != nullptr);
}
Tween& Tween::SetTarget(Transform* target) {
    return SetTarget(static_cast<const void*>(target), target ? target->gameObject() : nullptr);
}
Tween& Tween::From() {
    // Order matters with SetRelative. With a current value of 10 and an end of 3,
    // SetRelative().From() goes from 13 to 10, while From().SetRelative() goes from 3 to 10.
    KS_WITH_SLOT(if (slot->driver && !slot->started) slot->driver->MakeFrom());
}
Tween& Tween::SetRelative() {
    KS_WITH_SLOT(if (slot->driver && !slot->started) slot->driver->MakeRelative());
}
Tween& Tween::OnStart(std::function<void()> a) { KS_WITH_SLOT(slot->onStart = std::move(a)); }
Tween& Tween::OnUpdate(std::function<void()> a) { KS_WITH_SLOT(slot->onUpdate = std::move(a)); }
Tween& Tween::OnStepComplete(std::function<void()> a) {
    KS_WITH_SLOT(slot->onStepComplete = std::move(a));
}
Tween& Tween::OnComplete(std::function<void()> a) { KS_WITH_SLOT(slot->onComplete = std::move(a)); }
Tween& Tween::OnKill(std::function<void()> a) { KS_WITH_SLOT(slot->onKill = std::move(a)); }

#undef KS_WITH_SLOT

void Tween::Kill(bool complete) {
    TweenSystem* s = TweenSystem::Current();
    // A tween in a sequence can be killed through its handle, but CompleteSlot ignores it.
    if (!s || !s->Find(*this)) return;
    if (complete)
        s->CompleteSlot(index_);
    else
        s->KillSlot(index_, true);
}

void Tween::Complete() { Kill(true); }

void Tween::Pause() {
    if (TweenSystem* s = TweenSystem::Current())
        if (auto* slot = s->Find(*this)) slot->paused = true;
}

void Tween::Play() {
    if (TweenSystem* s = TweenSystem::Current())
        if (auto* slot = s->Find(*this)) slot->paused = false;
}

bool Tween::IsActive() const {
    TweenSystem* s = TweenSystem::Current();
    return s && s->Find(*this);
}

bool Tween::IsPlaying() const {
    TweenSystem* s = TweenSystem::Current();
    auto* slot = s ? s->Find(*this) : nullptr;
    return slot && !slot->paused && slot->started;
}

float Tween::Elapsed() const {
    TweenSystem* s = TweenSystem::Current();
    auto* slot = s ? s->Find(*this) : nullptr;
    if (!slot) return 0;
    double t = slot->elapsed - slot->delay;
    float total = s->TotalLength(*slot) - slot->delay;
    return static_cast<float>(std::clamp<double>(t, 0.0, slot->loops < 0 ? t : total));
}

float Tween::Duration() const {
    TweenSystem* s = TweenSystem::Current();
    auto* slot = s ? s->Find(*this) : nullptr;
    if (!slot) return 0;
    return s->OneLoop(*slot);
}

int Tween::CompletedLoops() const {
    TweenSystem* s = TweenSystem::Current();
    auto* slot = s ? s->Find(*this) : nullptr;
    if (!slot) return 0;
    // lastLoop is the zero-based index of the loop being played, so it equals the loops already
    // finished: 2 during the third.
    return slot->completed ? (slot->loops < 0 ? slot->lastLoop + 1 : slot->loops) : slot->lastLoop;
}

Sequence Sequence::Create() {
    TweenSystem* s = System();
    if (!s) return {};
    return Sequence(s->Add(TweenSystem::Kind::Sequence, nullptr, 0));
}

Sequence& Sequence::Append(Tween tween) {
    if (TweenSystem* s = TweenSystem::Current())
        if (auto* slot = s->Find(*this)) {
            // The new item starts where the latest item ends: after a 1 second tween at 0 it lands
            // at 1, and Join reuses that time. Set a child's delay and loops first, since later
            // changes do not move items already placed.
            float at = s->OneLoop(*slot);
            slot->lastAppendAt = at;
            s->AddItem(*this, TweenSystem::Item{at}, tween);
        }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    // Intervals and callbacks leave lastAppendAt alone, so this lines up with the last appended
    // tween even after them.
    if (TweenSystem* s = TweenSystem::Current())
        if (auto* slot = s->Find(*this)) s->AddItem(*this, TweenSystem::Item{slot->lastAppendAt}, tween);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (TweenSystem* s = TweenSystem::Current())
        s->AddItem(*this, TweenSystem::Item{std::max(0.0f, atSeconds)}, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSystem* s = TweenSystem::Current())
        if (auto* slot = s->Find(*this)) {
            float end = s->OneLoop(*slot);
            // An item with neither tween nor call plays nothing but lengthens the sequence: with
            // 1.5 seconds so far, an interval of 0.5 puts it at 2, where the next Append starts.
            s->AddItem(*this, TweenSystem::Item{end + std::max(0.0f, seconds)}, Tween());
        }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (TweenSystem* s = TweenSystem::Current())
        if (auto* slot = s->Find(*this)) {
            // A call takes no time, so calls appended in a row share one time and run in the order
            // they were added.
            float end = s->OneLoop(*slot);
            TweenSystem::Item item{end};
            item.call = std::move(action);
            s->AddItem(*this, std::move(item), Tween());
        }
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> action) {
    if (TweenSystem* s = TweenSystem::Current()) {
        TweenSystem::Item item{std::max(0.0f, atSeconds)};
        item.call = std::move(action);
        s->AddItem(*this, std::move(item), Tween());
    }
    return *this;
}

}  // namespace engine
