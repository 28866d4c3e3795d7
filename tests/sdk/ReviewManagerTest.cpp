/*
 * Exercises the review flow's request and launch steps, and the loading of its settings from JSON.
 * A manager hands back an operation that finishes when the engine is ticked, so the flow tests
 * create an Engine first and call Tick before they read a result. The settings test instead points
 * the static resource root at a temporary folder, and has to put the old root back for the tests
 * that run after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "sdk/ReviewManager.h"
#include "tests/support/TempFolder.h"

using namespace sdk;

namespace review_test {

TEST(ReviewManager, UnavailableByDefaultAnswersWithAnErrorOnALaterFrame) {
    engine::Engine engine;
    ReviewManager manager(ReviewSettings{});
    auto op = manager.RequestReviewFlow();
    bool called = false;
    // The handler is attached while the operation is pending, so it is in place when the tick
    // completes it; `called` shows that it really ran.
    op->completed.Subscribe([&](ReviewOperation& o) {
        called = true;
        EXPECT_EQ(o.error, ReviewErrorCode::StoreNotFound);
    });
    // Even a request that is bound to fail must not finish inside the call itself.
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
        // A launch that fails is still done; the failure shows in success, not in isDone.
        EXPECT_EQ(launch->success, succeeds);
        // Information that no request produced is refused.
        auto stale = manager.LaunchReviewFlow(ReviewInfo{999});
        engine.Tick(0.02);
        EXPECT_FALSE(stale->success);
        EXPECT_EQ(stale->error, ReviewErrorCode::NoReviewInfo);
    }
}

// The settings come from assets/settings/review.json; a file with a bad value leaves every
// setting at its default, with one error naming the file.
TEST(ReviewManager, SettingsComeFromTheSettingsFile) {
    testsupport::TempFolder assets;
    std::filesystem::create_directories(assets / "settings");
    // Restored on the last line. The checks in between are EXPECTs, which do not return early, so
    // a failed one still reaches the restore.
    const std::string saved = engine::Resources::root();
    engine::Resources::SetRoot(assets.path());
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it; a second write replaces the first.
    auto write = [&](const std::string& text) { std::ofstream(assets / "settings/review.json") << text; };

    EXPECT_FALSE(ReviewSettings::Load().available);  // no file: the defaults
    write(R"({"available": true, "unavailableError": "ServiceUnavailable", "launchSucceeds": false,
              "storePagePrefix": "https://store.example/app/"})");
    ReviewSettings s = ReviewSettings::Load();
    EXPECT_TRUE(s.available);
    EXPECT_EQ(s.unavailableError, ReviewErrorCode::ServiceUnavailable);
    EXPECT_FALSE(s.launchSucceeds);
    EXPECT_EQ(s.storePagePrefix, "https://store.example/app/");

    // The prefix "x" is a valid string by itself, yet it must be dropped along with the wrongly
    // typed "yes".
    write(R"({"available": "yes", "storePagePrefix": "x"})");
    engine::LogCapture log;
    s = ReviewSettings::Load();
    EXPECT_FALSE(s.available);
    EXPECT_EQ(s.storePagePrefix, "market://details?id=");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "settings/review.json"));
    engine::Resources::SetRoot(saved);
}

}  // namespace review_test
