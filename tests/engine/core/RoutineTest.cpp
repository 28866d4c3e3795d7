/*
 * Drives coroutines, delayed calls and the main-thread queue frame by frame with fixed time steps.
 * Host's routines append a word to steps when they reach a given point, so a test can compare both
 * what ran and in which order. The Routines fixture owns the Engine, and Frames moves its clock
 * on, so waits end after a known number of frames and not by the wall clock. The live routine
 * count then shows whether finished or stopped routines were really removed.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace routine_test {

struct Host : Behaviour {
    std::vector<std::string> steps;

    // Suspends after the last tick too, so Ticker(3) needs three frames after its start to end,
    // though its last step is added on the second.
    Routine Ticker(int n) {
        for (int i = 0; i < n; ++i) {
            steps.push_back("tick" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine GameWait(float s) {
        co_await WaitForSeconds{s};
        steps.push_back("game");
    }
    Routine RealWait(float s) {
        co_await WaitForSecondsRealtime{s};
        steps.push_back("real");
    }
    Routine Inner() {
        steps.push_back("inner-start");
        co_await WaitForSeconds{0.1f};
        steps.push_back("inner-end");
    }
    // Awaits Inner twice, so the order of steps shows both that the caller waits for the inner end
    // and that it can wait again.
    Routine Outer() {
        steps.push_back("outer-start");
        co_await Inner();
        steps.push_back("outer-after");
        co_await Inner();
        steps.push_back("outer-end");
    }
    Routine Immediate() {
        steps.push_back("immediate");
        // Makes this a coroutine although it has nothing to wait for, so it finishes without
        // suspending.
        co_return;
    }
    Routine UsesImmediate() {
        co_await Immediate();
        steps.push_back("after-immediate");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame{};
        // Reads the frame number after resuming, so the step records the frame in which the wait
        // ended.
        steps.push_back("eof" + std::to_string(Time::frameCount()));
    }
    Routine Until(bool* flag) {
        // The lambda copies the pointer, not the bool, so the caller's flag must live as long as
        // the routine waits.
        co_await WaitUntil{[flag] { return *flag; }};
        steps.push_back("until");
    }
    Routine Throws() {
        // Suspends first, so that the exception comes out of a later frame and not out of
        // StartCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }
    Routine DeactivatesOwner() {
        co_await NextFrame{};
        gameObject()->SetActive(false);
        steps.push_back("still-running-to-the-end-of-this-step");
        co_await NextFrame{};
        steps.push_back("never");
    }
};

class Routines : public testing::Test {
protected:
    // Declared before host because members are initialized in order, and host's object is created
    // with this engine already in place.
    Engine engine;
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    void Frames(int n, double dt = 0.02) { engine.RunFrames(n, dt); }
};

// The first step is added inside StartCoroutine, before any frame. One frame adds tick1, and the
// next five leave room for tick2 and the end of the loop.
TEST_F(Routines, BodyRunsAtOnceThenOnceAFrame) {
    host->StartCoroutine(host->Ticker(3));
    EXPECT_EQ(host->steps, (std::vector<std::string>{"tick0"}));
    Frames(1);
    EXPECT_EQ(host->steps.size(), 2u);
    Frames(5);
    EXPECT_EQ(host->steps.size(), 3u);
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, GameTimeWaitsHoldWhileTimeScaleIsZeroRealTimeWaitsDoNot) {
    host->StartCoroutine(host->GameWait(0.1f));
    host->StartCoroutine(host->RealWait(0.1f));
    Time::SetTimeScale(0);
    Frames(10);  // 0.2 s of real time
    EXPECT_EQ(host->steps, (std::vector<std::string>{"real"}));
    Time::SetTimeScale(1);
    // Four frames are 0.08 s of game time, short of the 0.1 s wait, and two more make 0.12 s. The
    // ten frames at scale zero must have added nothing.
    Frames(4);
    EXPECT_TRUE(host->steps.empty() ? false : host->steps.back() == "real");
    Frames(2);
    EXPECT_EQ(host->steps.back(), "game");
}

// A wait ends on the same frame of its own count early in a run and an hour into it: the game
// clock is compared at full precision, not as a float that has lost its fractions.
TEST_F(Routines, GameTimeWaitsEndOnTheSameFrameLateInARun) {
    const double frame = 1.0 / 60.0;
    auto framesUntilDone = [&] {
        host->steps.clear();
        host->StartCoroutine(host->GameWait(4.0f));
        int frames = 0;
        // The limit of 1000 keeps a wait that never ends from hanging the test.
        while (host->steps.empty() && frames < 1000) {
            Frames(1, frame);
            ++frames;
        }
        return frames;
    };
    const int early = framesUntilDone();
    EXPECT_EQ(early, 240);  // 240 frames of 1/60 s (as a float) are 4 s and a hair
    Frames(60 * 3600, frame);
    for (int offset = 0; offset < 4; ++offset) {
        EXPECT_EQ(framesUntilDone(), early) << "an hour and " << offset << " frames in";
        Frames(1, frame);
    }
}

TEST_F(Routines, NestedRoutinesResumeTheirCallerInTheSameFrame) {
    host->StartCoroutine(host->Outer());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer-start", "inner-start"}));
    // Six frames are 0.12 s. In the frame where the first Inner ends, Outer goes on and starts the
    // second, so all three new steps are there together. Five more frames bring the total to 0.22
    // s, enough for both waits.
    Frames(6);  // past 0.1 s
    EXPECT_EQ(host->steps, (std::vector<std::string>{"outer-start", "inner-start", "inner-end",
                                                     "outer-after", "inner-start"}));
    Frames(5);
    EXPECT_EQ(host->steps.back(), "outer-end");
    host->steps.clear();
    // Nothing here suspends, so both steps are done before StartCoroutine returns.
    host->StartCoroutine(host->UsesImmediate());
    EXPECT_EQ(host->steps, (std::vector<std::string>{"immediate", "after-immediate"}));
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrame) {
    engine.Tick(0.02);
    host->StartCoroutine(host->EndOfFrame());
    engine.Tick(0.02);  // frame 2: started before it, resumes at its end
    EXPECT_EQ(host->steps, (std::vector<std::string>{"eof2"}));
}

TEST_F(Routines, WaitUntilIsCheckedEachFrame) {
    bool flag = false;
    host->StartCoroutine(host->Until(&flag));
    Frames(3);
    EXPECT_TRUE(host->steps.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"until"}));
}

TEST_F(Routines, StopOnDeactivateDestroyAndStopAll) {
    host->StartCoroutine(host->Ticker(100));
    host->gameObject()->SetActive(false);
    // No frame has run since the deactivation, so the routine must be removed at once.
    EXPECT_EQ(engine.routines().count(), 0u);
    host->gameObject()->SetActive(true);
    EXPECT_EQ(host->StartCoroutine(host->Ticker(100)) != 0, true);
    RoutineId second = host->StartCoroutine(host->Ticker(100));
    host->StopCoroutine(second);
    // Only the first of the two new tickers is left. A count of two would mean that reactivating
    // the object had revived the stopped one.
    EXPECT_EQ(engine.routines().count(), 1u);
    host->StopAllCoroutines();
    EXPECT_EQ(engine.routines().count(), 0u);
    host->StartCoroutine(host->Ticker(100));
    Destroy(host->gameObject());
    // Destroy is given a frame to take effect before the count is read.
    Frames(1);
    EXPECT_EQ(engine.routines().count(), 0u);
}

// An id of 0 means not started. The body must not run even up to its first wait, or tick0 would be
// in steps.
TEST_F(Routines, CannotStartOnAnInactiveObject) {
    host->gameObject()->SetActive(false);
    EXPECT_EQ(host->StartCoroutine(host->Ticker(3)), 0u);
    EXPECT_TRUE(host->steps.empty());
}

// A routine cannot be torn down in the middle of its own step, so it runs on to its next co_await
// and is dropped there. Three frames leave ample time for "never" to appear if it were resumed.
TEST_F(Routines, ARoutineThatDeactivatesItsOwnerEndsSafely) {
    host->StartCoroutine(host->DeactivatesOwner());
    Frames(3);
    EXPECT_EQ(host->steps, (std::vector<std::string>{"still-running-to-the-end-of-this-step"}));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, ExceptionsEndTheRoutineWithALogLine) {
    LogCapture log;
    host->StartCoroutine(host->Throws());
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "routine failed"));
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, DelayedCallsOnGameAndRealTime) {
    int game = 0, real = 0, repeat = 0;
    host->Invoke([&] { ++game; }, 0.1f);
    host->InvokeRealtime([&] { ++real; }, 0.1f);
    host->InvokeRepeating([&] { ++repeat; }, 0.0f, 0.1f);
    Time::SetTimeScale(0);
    // Six frames are 0.12 s of real time and none of game time, so only the realtime call is due.
    Frames(6);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::SetTimeScale(1);
    Frames(6);
    EXPECT_EQ(game, 1);
    // In 0.12 s of game time the repeating call is due at its start and again 0.1 s later.
    EXPECT_GE(repeat, 2);
    host->CancelInvoke();
    int before = repeat;
    // 0.4 s is several repeat intervals, so a call that survived the cancel would show.
    Frames(20);
    EXPECT_EQ(repeat, before);
}

TEST_F(Routines, MainThreadQueueRunsInOrderAtTheNextFrame) {
    std::vector<int> order;
    std::thread worker([&] {
        // i is copied into each call because the loop has moved on by the time the queue runs.
        // order is shared by reference, but the worker only enqueues and leaves the vector alone.
        for (int i = 0; i < 100; ++i) engine.mainThreadQueue().Enqueue([&order, i] { order.push_back(i); });
    });
    worker.join();
    EXPECT_TRUE(order.empty());
    // The vector comes in as a parameter because a coroutine keeps copies of its parameters,
    // whereas captures stay in the lambda object.
    auto detached = [](std::vector<int>* out) -> Routine {
        out->push_back(1000);
        co_await NextFrame{};
        out->push_back(1001);
    };
    engine.mainThreadQueue().Enqueue(detached(&order));
    engine.Tick(0.02);
    // 100 queued calls plus the routine's first step. Its second step waits for the next tick.
    ASSERT_EQ(order.size(), 101u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(order.back(), 1000);
    engine.Tick(0.02);
    EXPECT_EQ(order.back(), 1001);
}

}  // namespace routine_test
