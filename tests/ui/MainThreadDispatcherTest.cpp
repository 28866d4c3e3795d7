/*
 * Checks that one dispatcher stays while a second one is removed by a tick, and that work queued
 * on another thread waits for the next tick.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Engine.h"
#include "ui/MainThreadDispatcher.h"

using namespace engine;

TEST(MainThreadDispatcher, OneInstanceSurvivesScenesAndDuplicatesGo) {
    Engine engine;
    MainThreadDispatcher* first = MainThreadDispatcher::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->scene(), SceneManager::dontDestroyOnLoadScene());
    Ref<GameObject> dup(GameObject::Create("Dup"));
    dup->AddComponent<MainThreadDispatcher>();
    engine.Tick(0.02);
    EXPECT_FALSE(dup);
    EXPECT_EQ(MainThreadDispatcher::instance, first);
}

TEST(MainThreadDispatcher, WorkFromOtherThreadsRunsNextFrameInOrder) {
    Engine engine;
    std::vector<int> seen;
    std::thread a([&] {
        for (int i = 0; i < 50; ++i) MainThreadDispatcher::Enqueue([&seen, i] { seen.push_back(i); });
    });
    // After the join all 50 calls are queued, so an empty list shows that Enqueue itself runs none
    // of them.
    a.join();
    EXPECT_TRUE(seen.empty());
    engine.Tick(0.02);
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}
