/*
 * Checks two pieces of process-wide state, the current platform and the main thread. The platform
 * test sets each value in turn and ends on the one it began with. The thread test compares the
 * engine's own thread with a plain worker, then with a worker that owns an engine.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Platform.h"

namespace platform_thread_test {

using engine::Platform;
using engine::PlatformInfo;

TEST(PlatformInfo, ThisBuildIsOtherAndTestsMayPlayAnother) {
    EXPECT_EQ(PlatformInfo::current(), Platform::Other);
    EXPECT_FALSE(PlatformInfo::IsApple());
    struct Case {
        Platform platform;
        bool apple;
        const char* name;
    } cases[] = {{Platform::Android, false, "Android"},
                 {Platform::iOS, true, "iOS"},
                 {Platform::macOS, true, "macOS"},
                 {Platform::Other, false, "Other"}};
    for (const Case& c : cases) {
        // Set changes shared state, not a copy, so the loop must be followed by a reset to Other.
        PlatformInfo::Set(c.platform);
        EXPECT_EQ(PlatformInfo::current(), c.platform);
        EXPECT_EQ(PlatformInfo::IsApple(), c.apple) << c.name;
        EXPECT_EQ(PlatformInfo::Name(c.platform), c.name);
    }
    PlatformInfo::Set(Platform::Other);
}

TEST(MainThread, OnlyTheEnginesThreadIsTheMainOne) {
    engine::Engine e;
    EXPECT_TRUE(engine::MainThread::IsCurrent());
    // Starts as true, so the later check fails unless the worker really stored false.
    bool onWorker = true;
    std::thread([&] { onWorker = engine::MainThread::IsCurrent(); }).join();
    EXPECT_FALSE(onWorker);
    // An engine made on another thread makes that thread the main one while it lives.
    bool inOwnEngine = false;
    std::thread([&] {
        engine::Engine other;
        inOwnEngine = engine::MainThread::IsCurrent();
    }).join();
    EXPECT_TRUE(inOwnEngine);
    EXPECT_TRUE(engine::MainThread::IsCurrent());  // given back when it ended
}

}  // namespace platform_thread_test
