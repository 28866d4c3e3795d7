// The stand-ins' answers: due on the engine's real-time clock, run on the worker thread (the
// frame waits for them) or on the main thread at the next frame's start; the worker thread ends
// with the engine.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "engine/core/Time.h"
#include "sdk/FirebaseApp.h"
#include "tests/sdk/StandInFixture.h"

namespace sdktest {
namespace {

// Pins down when and on which thread a delayed answer runs, by counting frames of 1/60 s. An
// answer given to OnWorker runs on the worker thread within the frame in which its delay is up;
// one given to OnMainThread comes at the start of the frame after. The dependency check is
// measured the same way, as a worker answer that carries a task. The last test needs no engine: it
// drives tasks by hand through Complete and Fault.
class SdkRuntimeTest : public StandInTest {};

// On Linux /proc/self/task holds one directory per thread of the process, so the count includes
// threads the test has no handle to.
int ThreadsOfThisProcess() {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        n += entry.is_directory();
    return n;
}

TEST_F(SdkRuntimeTest, AnswersComeWhenTheirRealTimeIsDueOnTheThreadTheyAreMeantFor) {
    Engine();
    auto& runtime = sdk::SdkRuntime::Current();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> order;
    std::thread::id workerThread;
    std::uint64_t workerFrame = 0, mainFrame = 0;
    // The answers write to plain locals without a lock. The test reads them only between calls of
    // Frames, when the frame has already waited for the worker.
    runtime.OnWorker(0.5, [&] {
        workerThread = std::this_thread::get_id();
        workerFrame = engine::Time::frameCount();
        order.push_back("worker");
    });
    runtime.OnMainThread(0.5, [&] {
        EXPECT_EQ(std::this_thread::get_id(), main);
        mainFrame = engine::Time::frameCount();
        order.push_back("main");
    });
    runtime.OnWorker(0, [&] { order.push_back("at once"); });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"at once"}));
    // 0.5 s of real time is 30 frames of 1/60 s, whatever the time scale.
    engine::Time::SetTimeScale(0);
    // 1 + 28 = 29 frames so far, one short of 30, so both half-second answers are still pending. A
    // clock that followed the time scale would stand still here and they would not come due.
    Frames(28);
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(runtime.pending(), 2u);
    Frames(1);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[1], "worker");
    EXPECT_NE(workerThread, main);
    EXPECT_EQ(workerFrame, 30u);  // before its frame ended
    Frames(1);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(mainFrame, 31u);  // handed to the next frame's start
    EXPECT_EQ(runtime.pending(), 0u);
    // Only the two OnWorker answers are counted, not the one for the main thread.
    EXPECT_EQ(runtime.workerAnswers(), 2u);
    engine::Time::SetTimeScale(1);
}

TEST_F(SdkRuntimeTest, TheWorkerThreadEndsWithTheEngineAndAnswersNotDueNeverRun) {
    // Taken before the engine exists, so that the one extra thread below is the worker.
    const int before = ThreadsOfThisProcess();
    std::atomic<bool> late{false};
    Engine();
    // An answer due at once puts the worker to use; the next, due after 10 s or 600 frames, is
    // still waiting when the engine ends after one frame.
    sdk::SdkRuntime::Current().OnWorker(0, [] {});
    sdk::SdkRuntime::Current().OnWorker(10, [&] { late = true; });
    Frames(1);
    EXPECT_EQ(ThreadsOfThisProcess(), before + 1);
    EndEngine();
    // The thread must be gone when EndEngine returns, not some time later; after that it can no
    // longer set late.
    EXPECT_EQ(ThreadsOfThisProcess(), before);
    EXPECT_FALSE(late);
}

TEST_F(SdkRuntimeTest, TheDependencyCheckAnswersOnTheWorkerAfterItsLatencyOrWithoutATask) {
    // frames is the latency times 60, but at least 1: 0.5 s gives 30. No frame is added for a
    // hand-over, as the answer runs on the worker.
    const struct {
        const char* settings;
        int frames;  // until the answer
        bool task;
    } cases[] = {
        {R"({"dependencyCheck": {"status": "Available", "latency": 0}})", 1, true},
        {R"({"dependencyCheck": {"status": "UnavailableUpdating", "latency": 1}})", 60, true},
        {R"({"dependencyCheck": {"status": "noTask", "latency": 0.5}})", 30, false},
    };
    for (const auto& c : cases) {
        Settings("firebase", c.settings);
        EndEngine();
        Engine();
        bool answered = false, gotTask = false;
        std::thread::id thread;
        sdk::DependencyStatus result{};
        sdk::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWith(
            [&](sdk::Task<sdk::DependencyStatus> t) {
                answered = true;
                gotTask = static_cast<bool>(t);
                // With noTask the continuation still runs but gets a null task, so t has to be
                // tested before its result is read.
                if (t) result = t.Result();
                thread = std::this_thread::get_id();
            });
        // For the first case this runs no frame and checks that the answer does not come inside
        // the call itself.
        Frames(c.frames - 1);
        EXPECT_FALSE(answered) << c.settings;
        Frames(1);
        ASSERT_TRUE(answered) << c.settings;
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_EQ(gotTask, c.task) << c.settings;
        if (c.task) {
            EXPECT_EQ(result, sdk::FirebaseSettings::Load().dependencyCheck.status);
        }
    }
    // One entry for each case, as the log is kept across the engines.
    EXPECT_EQ(Logged("firebase", "checkAndFixDependencies").size(), 3u);
}

TEST(SdkTask, ContinuationsRunOnceWhenTheTaskEndsOrAtOnceWhenItHasEnded) {
    auto task = sdk::Task<int>::Make();
    int seen = 0, calls = 0;
    task.ContinueWith([&](sdk::Task<int> t) {
        ++calls;
        seen = t.Result();
    });
    EXPECT_FALSE(task.IsCompleted());
    // Complete runs the waiting continuation before it returns, so calls and seen can be checked
    // without a frame.
    task.Complete(7);
    task.Fault("too late", {});  // an ended task stays as it ended
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(task.Status(), sdk::TaskStatus::RanToCompletion);
    // This one runs inside ContinueWith. A total of 2 also shows that the first continuation was
    // not run again.
    task.ContinueWith([&](sdk::Task<int>) { ++calls; });
    EXPECT_EQ(calls, 2);

    auto faulted = sdk::Task<>::Make();
    faulted.Fault("failed", {{3, "no network"}, {9, "quota"}});
    EXPECT_TRUE(faulted.IsCompleted());  // a faulted task counts as completed, as the SDK's do
    EXPECT_TRUE(faulted.IsFaulted());
    ASSERT_EQ(faulted.InnerErrors().size(), 2u);
    EXPECT_EQ(faulted.InnerErrors()[1].code, 9);
    EXPECT_FALSE(sdk::Task<>{});  // the null task
}

}  // namespace
}  // namespace sdktest
