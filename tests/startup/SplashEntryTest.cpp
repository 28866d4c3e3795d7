// How a run enters: the splash flags start raised; every entry but the splash lowers them
// through the one helper, and the services' starter in LoadScene does nothing after a splash.
#include <gtest/gtest.h>

#include "startup/SplashEntry.h"
#include "tests/startup/SplashWorld.h"

namespace startuptest {
namespace {

TEST(SplashEntry, OnlyTheSplashKeepsTheFlagsRaised) {
    const struct {
        const char* scene;
        bool raised;
    } entries[] = {
        {"Splash", true},    {"SplashAge", false},   {"LoadScene", false},
        {"MainMenu", false}, {"GameManager", false}, {"test/ui_anim", false},
    };
    for (const auto& e : entries) {
        SplashWorld::Reset();
        startup::Opening(e.scene);
        EXPECT_EQ(AdsSplashController::IsShowing, e.raised) << e.scene;
        EXPECT_EQ(AdsSplash::IsShowing, e.raised) << e.scene;
    }
    SplashWorld::Reset();
    startup::OpenWithoutSplash();  // a direct ride, the tools' rides, the test fixtures
    EXPECT_FALSE(AdsSplashController::IsShowing);
    EXPECT_FALSE(AdsSplash::IsShowing);
    SplashWorld::Reset();
}

// After a splash the starter leaves the flag to it and starts nothing a second time.
TEST(SplashEntry, TheStarterStandsAsideAfterASplash) {
    SplashWorld s;
    s.world.Settings(
        "ads-sdk",
        R"({"default": {"load": {"outcome": "error", "code": 3, "message": "No fill."}}})");
    s.Start();
    for (int i = 0; i < 60 * 10 && AdsSplashController::IsShowing; ++i) s.world.Frames(1);
    ASSERT_FALSE(AdsSplashController::IsShowing);
    const std::size_t fetches = s.world.Logged("remote-config", "fetch").size();
    const std::size_t updates = s.world.Logged("consent", "update").size();
    EXPECT_EQ(fetches, 1u);
    engine::GameObject::Create("Loader")->AddComponent<ServicesStarter>();
    EXPECT_FALSE(AdsSplashController::IsShowing);
    s.world.Frames(120);
    EXPECT_FALSE(AdsSplashController::IsShowing);
    EXPECT_EQ(s.world.Logged("remote-config", "fetch").size(), fetches);
    EXPECT_EQ(s.world.Logged("consent", "update").size(), updates);
}

}  // namespace
}  // namespace startuptest
