#pragma once
// Tweens: a value moves from where it stands to an end value over a duration, eased, after
// an optional delay, in game time (stops while the time scale is 0) or real time.
//
//   Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 1.0f, 0.5f)
//       .SetEase(Ease::OutCubic).SetDelay(0.2f).SetUpdate(true).OnComplete([] { ... });
//   Tween::DelayedCall(4.0f, [] { ShowFailedPanel(); });
//   Tween::Kill(someTransform);  // every tween whose target is that transform
//
// A Tween is a small handle; it reads as inactive once the tween has completed or was
// killed, and every call on an inactive handle does nothing. The start value is read when
// the tween starts (after its delay), so tweens queued one after another chain naturally.
// A tween with a lifetime object (SetTarget) stops silently, without callbacks, once that
// object is destroyed. Tweens advance in TweenSystem::AfterUpdate, starting with the frame
// after the one they were made in.
//
// Adding shortcuts for another kind of object (how the UI module adds its fades): write a
// free function that calls Tween::To with a getter and setter of the property and sets the
// widget as target, so that kill-by-target finds it and the tween dies with the widget:
//
//   Tween TweenAlpha(CanvasGroup* g, float end, float seconds) {
//       return Tween::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, end, seconds)
//           .SetTarget(g);           // g is a Component: the key and the lifetime object
//   }
//
// A property that is not a component (a struct inside one) passes its own address as the
// key and the owning component as lifetime: SetTarget(&rect->anchoredPosition, rect).
// A new value type needs its own TweenValue<T> (TweenValue.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/anim/Ease.h"
#include "engine/anim/TweenValue.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"

namespace engine {

class Transform;
class Sequence;

enum class LoopType { Restart, Yoyo };

// Moves one value; the tween gives it the eased progress. Made by Tween::To.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value when the tween starts.
    virtual void Begin() = 0;
    // Sets the value at eased progress p (0 start, 1 end; may lie outside for overshoots).
    virtual void Apply(float p) = 0;
    // Makes the current value the end and the given end the start, applied at once.
    virtual void MakeFrom() = 0;
    virtual void MakeRelative() = 0;
};

template <typename T, typename Get, typename Set>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(Get get, Set set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Begin() override {
        if (from_) return;
        start_ = get_();
        if (relative_) end_ = TweenValue<T>::Add(start_, end_);
    }
    void Apply(float p) override { set_(TweenValue<T>::Lerp(start_, end_, p)); }
    void MakeFrom() override {
        T current = get_();
        start_ = relative_ ? TweenValue<T>::Add(current, end_) : end_;
        end_ = current;
        from_ = true;
        set_(start_);
    }
    void MakeRelative() override { relative_ = true; }

private:
    Get get_;
    Set set_;
    T start_{};
    T end_;
    bool from_ = false;
    bool relative_ = false;
};

class Tween {
public:
    Tween() = default;

    // A tween of any value with a getter and a setter; T is what the getter returns.
    template <typename Get, typename Set>
    static Tween To(Get getter, Set setter, std::decay_t<std::invoke_result_t<Get&>> end,
                    float durationSeconds) {
        using T = std::decay_t<std::invoke_result_t<Get&>>;
        return Create(std::make_unique<ValueDriver<T, Get, Set>>(std::move(getter),
                                                                 std::move(setter), end),
                      durationSeconds);
    }
    // A tween with a custom driver (null: a plain timer).
    static Tween Create(std::unique_ptr<TweenDriver> driver, float durationSeconds);
    // Calls action after delaySeconds of game time, or of real time when realtime is set.
    static Tween DelayedCall(float delaySeconds, std::function<void()> action, bool realtime = false);

    // By target key (see SetTarget); they return how many tweens they ended.
    static int Kill(const void* target, bool complete = false);
    static int Kill(const Transform* target, bool complete = false);
    static int Complete(const void* target);
    static bool IsTweening(const void* target);
    static int KillAll(bool complete = false);
    // Tweens alive (playing, paused or waiting for their delay).
    static int ActiveCount();

    // Settings; make them before the tween starts.
    Tween& SetEase(Ease ease, float overshoot = 1.70158f);
    Tween& SetEase(AnimationCurve curve);  // progress mapped through the curve over [0, 1]
    Tween& SetDelay(float seconds);
    // true: real time, unaffected by the time scale; false (default): game time.
    Tween& SetUpdate(bool realtime);
    // loops: -1 forever. Yoyo plays every other loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // key: what kill-by-target matches; lifetime: the tween stops silently when it is destroyed.
    Tween& SetTarget(const void* key, Object* lifetime);
    Tween& SetTarget(Object* target) { return SetTarget(target, target); }
    // A transform's tweens die with its game object.
    Tween& SetTarget(Transform* target);
    // Goes from the given end value to the current value instead (applied at once).
    Tween& From();
    // The end value is an offset from the start value.
    Tween& SetRelative();
    Tween& OnStart(std::function<void()> action);     // when the delay is over
    Tween& OnUpdate(std::function<void()> action);    // after each step that moved the value
    Tween& OnStepComplete(std::function<void()> action);  // at the end of each loop
    Tween& OnComplete(std::function<void()> action);  // once, at the end
    Tween& OnKill(std::function<void()> action);      // when it ends by completing or a kill

    // Ends the tween where it stands, or at its end (with its completion callback).
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop for endless loops) and ends it.
    void Complete();
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;  // active, not paused, delay over
    // Seconds played after the delay (all loops), and the length of one loop.
    float Elapsed() const;
    float Duration() const;
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

protected:
    friend class TweenSystem;
    Tween(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0: no tween
};

}  // namespace engine
