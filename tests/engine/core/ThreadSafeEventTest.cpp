// The event other threads subscribe to: what a raise calls while handlers come and go (from
// the handlers themselves and from other threads), and that no subscription is lost or
// duplicated when threads subscribe and unsubscribe while the main thread raises.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/ThreadSafeEvent.h"

namespace {

using engine::EventToken;
using engine::ThreadSafeEvent;

TEST(ThreadSafeEvent, RaiseCallsTheHandlersOfItsStartInOrder) {
    ThreadSafeEvent<int> event;
    std::vector<int> calls;
    EventToken second = 0, added = 0;
    event.Subscribe([&](int v) {
        calls.push_back(10 + v);
        event.Unsubscribe(second);  // later in this raise: skipped
        added = event.Subscribe([&](int w) { calls.push_back(40 + w); });  // from the next raise
    });
    second = event.Subscribe([&](int v) { calls.push_back(20 + v); });
    EventToken self = 0;
    self = event.Subscribe([&](int v) {
        calls.push_back(30 + v);
        event.Unsubscribe(self);  // its own removal does not cut its call short
    });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<int>{11, 31}));
    calls.clear();
    event.Unsubscribe(added);  // the one added by the first raise goes too: only one remains
    event.Unsubscribe(12345);  // unknown: ignored
    event.Invoke(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], 12);
    EXPECT_EQ(event.Count(), 2u);  // the first handler and the one its second call added
}

TEST(ThreadSafeEvent, AHandlerRemovedByAnotherThreadIsNotCalled) {
    ThreadSafeEvent<> event;
    int calls = 0;
    EventToken token = event.Subscribe([&] { ++calls; });
    std::thread([&] { event.Unsubscribe(token); }).join();
    event.Invoke();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(event.Empty());
}

TEST(ThreadSafeEvent, ThreadsSubscribeAndUnsubscribeWhileTheMainThreadRaises) {
    ThreadSafeEvent<int> event;
    std::atomic<int> calls{0};
    event.Subscribe([&](int) { calls.fetch_add(1); });  // stays throughout
    constexpr int kThreads = 4, kRounds = 1000;
    std::atomic<int> done{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            std::vector<EventToken> mine;
            for (int i = 0; i < kRounds; ++i) {
                mine.push_back(event.Subscribe([&](int) { calls.fetch_add(1); }));
                if (i % 3 == 2) {  // drop two of every three again, oldest first
                    event.Unsubscribe(mine[mine.size() - 3]);
                    event.Unsubscribe(mine[mine.size() - 2]);
                }
            }
            done.fetch_add(1);
        });
    int raises = 0;
    while (done.load() < kThreads) {
        event.Invoke(raises);
        ++raises;
    }
    for (auto& t : threads) t.join();
    // Every subscription that was not taken back is there once: the lasting handler, one of
    // each three of a thread's, and its last two.
    const int kept = kRounds / 3 + kRounds % 3;
    EXPECT_EQ(event.Count(), static_cast<std::size_t>(1 + kThreads * kept));
    EXPECT_GE(calls.load(), raises);  // the lasting handler heard every raise
    calls = 0;
    event.Invoke(0);
    EXPECT_EQ(calls.load(), 1 + kThreads * kept);
}

}  // namespace
