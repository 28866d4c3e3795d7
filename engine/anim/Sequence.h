#pragma once
// A sequence plays tweens and calls on one timeline. Append puts a tween after everything
// so far, Join alongside the last appended one, Insert at a given second. The sequence owns
// the tweens put in it (their own delay and loops count inside their slot; endless loops
// play once). Build it completely before it starts (the frame after it was made). Its own
// delay, loops, ease (Linear by default), time mode and callbacks work as for any tween.
//
//   Sequence::Create().Append(TweenScale(t, 1.2f, 0.1f)).Append(TweenScale(t, 1.0f, 0.1f))
//       .AppendCallback([] { ... });
#include <functional>

#include "engine/anim/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& InsertCallback(float atSeconds, std::function<void()> action);

private:
    friend class TweenSystem;
    explicit Sequence(Tween t) : Tween(t) {}
};

}  // namespace engine
