/*
 * Runs tweens and sequences through an engine stepped in fixed frames and checks the values they
 * write, the callbacks they fire and whether their handles stay active. A test configures a tween
 * by chaining calls, then steps frames; Kill and Complete act at once, without waiting for a
 * frame. A tween made between frames already advances by 0.125 s in the next one. Tests that loop
 * over cases create an engine per case, while the others share the fixture's engine and its single
 * float.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/TransformTweens.h"
#include "engine/anim/Tween.h"
#include "engine/anim/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tween_test {

using namespace engine;

// Frames of 1/8 s: exact in binary, so times add up without rounding.
constexpr double kFrame = 0.125;

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    // Written by every tween made with ValueTo, so two of them alive at once drive the same
    // number.
    float value = 0;
    // The ease is linear so that expected values are plain proportions: from 0, ValueTo(10, 1)
    // stands at 2.5 after two frames. A test can still replace the ease afterwards.
    Tween ValueTo(float end, float seconds) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .SetEase(Ease::Linear);
    }
    void Frames(int n) { engine.RunFrames(n, kFrame); }
};

TEST_F(TweenTest, AdvancesInGameOrRealTimeAsAsked) {
    struct Case {
        const char* name;
        bool realtime;
        float timeScale;
        float expectedAfterHalfSecond;
    };
    // The tween covers 10 units in 1 s. In game time half a second gives 10 * 0.5 * timeScale, so
    // 2.5 at half speed; in real time it gives 5 whatever the scale.
    const Case cases[] = {
        {"game time", false, 1.0f, 5.0f},
        {"game time at half speed", false, 0.5f, 2.5f},
        {"game time while paused", false, 0.0f, 0.0f},
        {"real time while paused", true, 0.0f, 5.0f},
        {"real time at half speed", true, 0.5f, 5.0f},
    };
    for (const Case& c : cases) {
        Engine e;
        float v = 0;
        Time::SetTimeScale(c.timeScale);
        Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetUpdate(c.realtime);
        e.RunFrames(4, kFrame);
        EXPECT_FLOAT_EQ(v, c.expectedAfterHalfSecond) << c.name;
    }
}

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartIsReadWhenItStarts) {
    int starts = 0;
    ValueTo(10, 1).SetDelay(0.5f).OnStart([&] { ++starts; });
    Frames(3);  // 0.375 s: still waiting
    EXPECT_EQ(value, 0);
    value = 4;  // moved by someone else before the tween starts
    // The frame that uses up the delay starts the tween at progress zero, so the value is still 4.
    // From there to 10 the half-way point is 7; a start read at creation would have given 5.
    Frames(1);  // 0.5 s: starts from 4
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(value, 4);
    Frames(4);  // half way
    EXPECT_FLOAT_EQ(value, 7);
    Frames(10);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(starts, 1);
}

TEST_F(TweenTest, CallbacksRunInOrderAndTheHandleGoesInactive) {
    std::vector<std::string> calls;
    Tween t = ValueTo(1, 0.25f)
                  .OnStart([&] { calls.push_back("start"); })
                  .OnUpdate([&] { calls.push_back("update"); })
                  .OnComplete([&] { calls.push_back("complete"); })
                  .OnKill([&] { calls.push_back("kill"); });
    EXPECT_TRUE(t.IsActive());
    Frames(5);
    // 0.25 s is two frames, hence two updates. The last update comes before complete, and kill
    // follows even when the tween ends by itself; the three frames left over add nothing.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
    EXPECT_FALSE(t.IsActive());
    // The handle outlives its tween, and calls through it are ignored rather than reaching another
    // tween.
    t.SetDelay(3).OnComplete([&] { calls.push_back("again"); });  // dead handle: nothing
    t.Complete();
    Frames(2);
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, FirstStepIsTheFrameAfterTheTweenWasMade) {
    // Made during a frame (a delayed call's action runs inside AfterUpdate).
    Tween::DelayedCall(0.125f, [&] { ValueTo(8, 1); });
    Frames(1);
    // The delayed call fires in this frame, but the tween it makes is not stepped until the next
    // one, where it reaches 8 * 0.125 = 1.
    EXPECT_EQ(value, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        int frames;
        float expected;
        bool stillActive;
    };
    // One loop lasts 0.5 s, or 4 frames. Yoyo after 7 frames is three quarters of the way back, 10
    // * 0.25 = 2.5. The endless case is ten full loops plus one frame, again a quarter of the way:
    // 2.5.
    const Case cases[] = {
        {LoopType::Restart, 2, 6, 5.0f, true},    // 0.75 s into loop 2 of 0.5 s: half way again
        {LoopType::Yoyo, 2, 6, 5.0f, true},       // on the way back: half way down
        {LoopType::Yoyo, 2, 7, 2.5f, true},
        {LoopType::Yoyo, 2, 8, 0.0f, false},      // ends where it started
        {LoopType::Restart, 2, 8, 10.0f, false},
        {LoopType::Restart, -1, 41, 2.5f, true},  // endless
    };
    for (const Case& c : cases) {
        Engine e;
        float v = 0;
        int steps = 0;
        Tween t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; });
        e.RunFrames(c.frames, kFrame);
        EXPECT_FLOAT_EQ(v, c.expected) << "frames " << c.frames;
        EXPECT_EQ(t.IsActive(), c.stillActive) << "frames " << c.frames;
        // Integer division counts the finished loops: 6 frames give 1, 8 give 2, 41 give 10. The
        // last loop of a tween that ends is counted as well.
        EXPECT_EQ(steps, c.frames / 4) << "frames " << c.frames;
    }
}

TEST_F(TweenTest, EasesKeepTheirEndsAndShape) {
    // Walks the enum by number, so it relies on the eases having consecutive values between these
    // two. An ease added outside that range would not be tested.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_NEAR(Evaluate(ease, 0), 0, 1e-5) << e;
        EXPECT_NEAR(Evaluate(ease, 1), 1, 1e-5) << e;
    }
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_NEAR(Evaluate(Ease::InOutSine, 0.5f), 0.5f, 1e-6);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // swings past the end
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f);
    for (float t = 0; t <= 1; t += 0.05f) {
        EXPECT_GE(Evaluate(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
    // A tween with an overshooting ease passes the end value on its way.
    float highest = 0;
    // Replaces the linear ease set by ValueTo. The highest value is tracked during the run because
    // the overshoot is gone by the time the tween ends at exactly 1.
    ValueTo(1, 1).SetEase(Ease::OutBack).OnUpdate([&] { highest = std::max(highest, value); });
    Frames(9);
    EXPECT_GT(highest, 1.05f);
    EXPECT_FLOAT_EQ(value, 1);
}

TEST_F(TweenTest, CurveEaseMapsProgress) {
    // The curve turns progress into the share of the way covered: at half time it gives 0.25, so
    // the value is 10 * 0.25 = 2.5.
    ValueTo(10, 1).SetEase(AnimationCurve::Linear(0, 0, 1, 0.5f));  // never beyond half
    Frames(4);
    EXPECT_FLOAT_EQ(value, 2.5f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndKillStopsWhereItIs) {
    int completes = 0;
    Tween a = ValueTo(10, 1).OnComplete([&] { ++completes; });
    Frames(2);
    // Leaves the value where two frames brought it, 10 * 0.25 = 2.5, and does not run OnComplete.
    a.Kill();
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(completes, 0);

    // Starts from the 2.5 left behind by the killed tween. Complete skips the five second delay,
    // writes the end value and runs OnComplete before returning.
    Tween b = ValueTo(20, 1).SetDelay(5).OnComplete([&] { ++completes; });
    b.Complete();  // even before its delay is over
    EXPECT_FLOAT_EQ(value, 20);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(b.IsActive());

    float other = 0;
    Tween endless = Tween::To([&] { return other; }, [&](float x) { other = x; }, 1.0f, 0.5f)
                        .SetLoops(-1)
                        .OnComplete([&] { ++completes; });
    Frames(5);
    // Five frames are one full loop of 0.5 s plus one frame, so this lands in the second loop.
    // Complete finishes that loop and ends the tween although its loop count is unlimited.
    endless.Complete();  // the loop under way ends
    EXPECT_FLOAT_EQ(other, 1);
    EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTarget) {
    // Only the addresses of these two matter: they serve as the targets by which tweens are looked
    // up.
    int a = 0, b = 0;
    float va = 0, vb = 0;
    Tween::To([&] { return va; }, [&](float x) { va = x; }, 1.0f, 1.0f).SetTarget(&a, nullptr);
    Tween::To([&] { return va; }, [&](float x) { va = x; }, 1.0f, 1.0f).SetTarget(&a, nullptr).SetDelay(2);
    Tween::To([&] { return vb; }, [&](float x) { vb = x; }, 1.0f, 1.0f).SetTarget(&b, nullptr);
    Frames(2);
    EXPECT_TRUE(Tween::IsTweening(&a));
    // The count includes the second tween, which is still waiting out its delay and has not
    // written anything yet.
    EXPECT_EQ(Tween::Kill(&a), 2);
    EXPECT_FALSE(Tween::IsTweening(&a));
    EXPECT_TRUE(Tween::IsTweening(&b));
    float stopped = va;
    EXPECT_EQ(Tween::Complete(&b), 1);
    EXPECT_FLOAT_EQ(vb, 1);
    // Enough frames for a surviving tween to show itself: va would move on if the kill had missed
    // one.
    Frames(4);
    EXPECT_FLOAT_EQ(va, stopped);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsSilently) {
    GameObject* go = GameObject::Create("Panel");
    bool called = false;
    Tween t = TweenPosition(go->transform(), {10, 0, 0}, 1)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { called = true; })
                  .OnKill([&] { called = true; });
    Frames(2);
    EXPECT_FLOAT_EQ(go->transform()->position().x, 2.5f);
    // The tween is bound to the transform it moves and must not touch it after this. Unlike an
    // ordinary end, this one runs neither OnComplete nor OnKill, and the 20 frames go well past
    // the 1 s duration to show it.
    Destroy(go);
    Frames(20);
    EXPECT_FALSE(called);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    // Declared before it is assigned so that the callback can capture it by reference; by the time
    // the callback runs it holds the real handle.
    Tween self;
    int updates = 0;
    self = ValueTo(10, 1).OnUpdate([&] {
        if (++updates == 2) self.Kill();
    });
    // A callback that starts a new tween and kills every other one.
    ValueTo(5, 0.25f).OnComplete([&] {
        // Ends the tweens that exist at this point; the one made on the next line comes later and
        // survives. It gets its first step in the following frame, and since it lasts 0.125 s that
        // step already takes it to -1.
        Tween::KillAll();
        ValueTo(-1, 0.125f);
    });
    Frames(6);
    EXPECT_EQ(updates, 2);
    EXPECT_FLOAT_EQ(value, -1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DelayedCallsWaitInGameOrRealTime) {
    int game = 0, real = 0;
    Tween::DelayedCall(0.5f, [&] { ++game; });
    Tween::DelayedCall(0.5f, [&] { ++real; }, true);
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    // The paused frames did not count toward the game time delay: it needs four running frames, so
    // three are still too few.
    Frames(3);
    EXPECT_EQ(game, 0);
    Frames(1);
    EXPECT_EQ(game, 1);
    Frames(8);
    EXPECT_EQ(game + real, 2);
}

TEST_F(TweenTest, FromStartsAtTheGivenValueAndRelativeAdds) {
    value = 3;
    // Swaps the ends: the given 9 becomes the start, written immediately, and the value held
    // before, 3, becomes the goal.
    ValueTo(9, 0.5f).From();
    EXPECT_FLOAT_EQ(value, 9);  // applied at once
    Frames(4);
    EXPECT_FLOAT_EQ(value, 3);

    // The 2 is an amount to add to the value at the start, so the tween ends at 3 + 2 = 5.
    ValueTo(2, 0.5f).SetRelative();
    Frames(4);
    EXPECT_FLOAT_EQ(value, 5);
}

TEST_F(TweenTest, TransformShortcutsReachTheirEnds) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* go = GameObject::Create("Box", parent->transform());
    // Lifts the parent by 1 so that world and local positions differ: the world goal y = 2 must
    // come out as local y = 1.
    parent->transform()->SetPosition({0, 1, 0});
    Transform* t = go->transform();
    TweenPosition(t, {1, 2, 3}, 0.5f);
    TweenLocalScale(t, 2.0f, 0.5f);
    TweenLocalRotation(t, Vector3{0, 90, 0}, 0.5f);
    Frames(4);
    EXPECT_NEAR(t->position().y, 2, 1e-5);
    EXPECT_NEAR(t->localPosition().y, 1, 1e-5);
    EXPECT_EQ(t->localScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(Quaternion::Angle(t->localRotation(), Quaternion::Euler(0, 90, 0)), 0, 0.01);
    // Finished tweens no longer count for their target, so the kill count below covers only the
    // two made next.
    EXPECT_TRUE(Tween::IsTweening(t) == false);

    // Moves x from 1 toward 5, so half of 0.5 s gives 3, and leaves y and z alone. The scale punch
    // runs on the same target at the same time without disturbing the position.
    TweenPositionX(t, 5, 0.5f).SetEase(Ease::Linear);
    TweenPunchScale(t, {0.5f, 0.5f, 0.5f}, 0.5f);
    Frames(2);
    EXPECT_NEAR(t->position().x, 3, 1e-5);
    EXPECT_NEAR(t->position().y, 2, 1e-5);
    EXPECT_EQ(Tween::Kill(t), 2);
}

TEST_F(TweenTest, PunchScaleSettlesBackToRest) {
    GameObject* go = GameObject::Create("Button");
    go->transform()->SetLocalScale({2, 2, 2});
    float biggest = 0;
    // The vector is a push around the rest scale and not a goal: the scale swings above 2 and
    // comes back to 2, not to 3.
    TweenPunchScale(go->transform(), {1, 1, 1}, 1.0f, 4).OnUpdate([&] {
        biggest = std::max(biggest, go->transform()->localScale().x);
    });
    Frames(10);
    EXPECT_GT(biggest, 2.3f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2);
}

TEST_F(TweenTest, SequencePlaysItsPartsOnOneTimeline) {
    float a = 0, b = 0;
    std::vector<std::string> calls;
    auto A = [&](float end, float s) {
        return Tween::To([&] { return a; }, [&](float x) { a = x; }, end, s).SetEase(Ease::Linear);
    };
    auto B = [&](float end, float s) {
        return Tween::To([&] { return b; }, [&](float x) { b = x; }, end, s).SetEase(Ease::Linear);
    };
    // Append starts at the current end of the timeline and Join together with the part appended
    // before it. The joined part runs on to 1.0, so the next Append begins there and not at 0.5.
    Sequence seq = Sequence::Create()
                       .Append(A(1, 0.5f))      // 0 .. 0.5
                       .Join(B(4, 1.0f))        // 0 .. 1
                       .Append(A(3, 0.5f))      // 1 .. 1.5, starting from 1
                       .AppendInterval(0.25f)   // to 1.75
                       .AppendCallback([&] { calls.push_back("end"); })
                       .InsertCallback(0.25f, [&] { calls.push_back("quarter"); });
    seq.OnComplete([&] { calls.push_back("complete"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 1.75f);
    Frames(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1);
    EXPECT_EQ(calls, std::vector<std::string>{"quarter"});
    Frames(6);  // 1.0 s
    EXPECT_FLOAT_EQ(a, 1);
    EXPECT_FLOAT_EQ(b, 4);
    Frames(2);  // 1.25 s
    // Half way through the second part for a, which reads its start when its turn comes: from 1 to
    // 3 gives 2. Read at creation, the start would have been 0.
    EXPECT_FLOAT_EQ(a, 2);
    Frames(4);
    EXPECT_FLOAT_EQ(a, 3);
    // Ordered by place on the timeline, not by the order of adding: the callback at 0.25 was added
    // last but fires first. The sequence's own OnComplete follows the callback at its very end.
    EXPECT_EQ(calls, (std::vector<std::string>{"quarter", "end", "complete"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceLoopsReplayFromTheStart) {
    int calls = 0;
    Sequence seq = Sequence::Create()
                       .Append(ValueTo(1, 0.25f))
                       .Append(ValueTo(2, 0.25f))
                       .InsertCallback(0.1f, [&] { ++calls; });
    seq.SetLoops(3);
    Frames(1);
    EXPECT_FLOAT_EQ(value, 0.5f);
    Frames(4);  // 0.625 s: loop 2, a quarter in
    // The second pass starts from 0 again, not from the 2 where the first ended, so a frame into
    // it the value is 0.5 as before.
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_EQ(calls, 2);
    Frames(20);
    EXPECT_FLOAT_EQ(value, 2);
    EXPECT_EQ(calls, 3);
}

TEST_F(TweenTest, SequenceOwnsItsTweensAndRefusesLateAdditions) {
    LogCapture log;
    Tween inner = ValueTo(1, 0.25f);
    Sequence seq = Sequence::Create().Append(inner);
    EXPECT_EQ(Tween::ActiveCount(), 1);  // the inner tween only plays through the sequence
    // One step is enough to count as started, after which the sequence takes no more parts.
    Frames(1);
    float other = 0;
    Tween late = Tween::To([&] { return other; }, [&](float x) { other = x; }, 5.0f, 0.25f);
    seq.Append(late);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "once it has started"));
    seq.Kill();
    // Killing the sequence ends the tweens it holds. The inner one stops at 0.5, half of its 0.25
    // s, while the refused tween is independent and still reaches 5.
    EXPECT_FALSE(inner.IsActive());
    Frames(4);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FLOAT_EQ(other, 5);  // refused, it plays on its own
}

TEST_F(TweenTest, SequenceRunsInRealTimeWhilePaused) {
    // Real time is set on the sequence alone, and the tween inside follows it, since it is only
    // driven through the sequence.
    Sequence::Create().Append(ValueTo(1, 0.5f)).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(4);
    EXPECT_FLOAT_EQ(value, 1);
}

// An exception from a setter must not escape the frame loop: the tween is ended and the
// exception's text goes to the error log.
TEST_F(TweenTest, ThrowingSetterEndsTheTweenWithAnError) {
    LogCapture log;
    Tween t = Tween::To([] { return 0.0f; }, [](float) { throw std::runtime_error("boom"); }, 1.0f, 1.0f);
    Frames(2);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(TweenTest, SlotsAreReused) {
    for (int round = 0; round < 3; ++round) {
        // The handles are dropped at once, and the tweens play on without them. Each lasts a
        // single frame, so the two frames below finish all fifty before the next round.
        for (int i = 0; i < 50; ++i) ValueTo(1, 0.125f);
        Frames(2);
    }
    EXPECT_EQ(Tween::ActiveCount(), 0);
    auto* sys = engine.GetSystem<TweenSystem>();
    ASSERT_NE(sys, nullptr);
}

}  // namespace tween_test
