#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "sdk/ReviewManager.h"

using namespace sdk;

namespace review_test {

TEST(ReviewManager, UnavailableByDefaultAnswersWithAnErrorOnALaterFrame) {
    engine::Engine engine;
    ReviewManager manager(ReviewSettings{});
    auto op = manager.RequestReviewFlow();
    bool called = false;
    op->completed.Subscribe([&](ReviewOperation& o) {
        called = true;
        EXPECT_EQ(o.error, ReviewErrorCode::StoreNotFound);
    });
    EXPECT_FALSE(op->isDone);
    engine.Tick(0.02);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(called);
    EXPECT_EQ(manager.reviewInfo(), nullptr);
    EXPECT_EQ(manager.settings().storePagePrefix, "market://details?id=");
}

TEST(ReviewManager, AvailableRequestThenLaunchAsConfigured) {
    engine::Engine engine;
    for (bool succeeds : {true, false}) {
        ReviewSettings s;
        s.available = true;
        s.launchSucceeds = succeeds;
        ReviewManager manager(s);
        auto request = manager.RequestReviewFlow();
        engine.Tick(0.02);
        ASSERT_TRUE(request->isDone);
        EXPECT_EQ(request->error, ReviewErrorCode::NoError);
        ASSERT_NE(manager.reviewInfo(), nullptr);
        auto launch = manager.LaunchReviewFlow(*manager.reviewInfo());
        engine.Tick(0.02);
        EXPECT_TRUE(launch->isDone);
        EXPECT_EQ(launch->success, succeeds);
        // Information that no request produced is refused.
        auto stale = manager.LaunchReviewFlow(ReviewInfo{999});
        engine.Tick(0.02);
        EXPECT_FALSE(stale->success);
        EXPECT_EQ(stale->error, ReviewErrorCode::NoReviewInfo);
    }
}

}  // namespace review_test
