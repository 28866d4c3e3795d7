// In-game ads are off: the surfaces placed in a level take themselves out, and the starter
// costs the ads manager's start nothing once the save data is loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/AdsManager.h"
#include "ads/AdvertyHelper.h"
#include "ads/placements/AdvertyGO.h"
#include "ads/placements/PlacementsModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "tests/services/ServiceWorld.h"
#include "tests/support/TempFolder.h"

namespace in_game_ads_test {

using Base::Ads::AdsManager;
using Base::Ads::AdvertyHelper;

// A level with two roadside billboards (one with the panel it would draw on) beside the course.
constexpr const char* kLevel = R"({"name": "Level1", "children": [
    {"name": "Ground"},
    {"name": "Billboard", "position": [12, 3, 2], "components": [{"type": "AdvertyGO"}],
     "children": [{"name": "Panel"}]},
    {"name": "Billboard", "position": [40, 5, 2], "components": [{"type": "AdvertyGO", "destroyIfDontUse": true}]},
    {"name": "Finish", "position": [60, 0, 0]}]})";

TEST(InGameAdsTest, ALevelWithInGameAdObjectsShowsNoneOfThem) {
    static const bool registered = [] {
        RegisterAdsPlacementComponents();
        return true;
    }();
    (void)registered;
    testsupport::TempFolder assets;
    std::filesystem::create_directories(assets / "templates/Level");
    testsupport::WriteFile(assets / "templates/Level/Level1.json", kLevel);
    engine::Engine e;
    engine::LogCapture log;
    const std::string oldRoot = engine::Resources::root();
    engine::Resources::SetRoot(assets.path());
    engine::GameObject* level = engine::Instantiate(engine::Resources::Load("Level/Level1"));
    engine::Resources::SetRoot(oldRoot);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->transform()->childCount(), 4);
    e.RunFrames(1, 1.0 / 60.0);
    EXPECT_EQ(engine::GameObject::Find("Billboard"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Panel"), nullptr);
    EXPECT_EQ(level->transform()->childCount(), 2);  // the course itself stays
    EXPECT_NE(engine::GameObject::Find("Ground"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Finish"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

class InGameAdsStartTest : public testing::Test {
protected:
    InGameAdsStartTest() {
        AdsManager::ResetStatics();
        world.Engine();
        AdsManager::SettingsAds()->adsNetWork = {};  // the start is the in-game step and the areas
    }
    ~InGameAdsStartTest() override { AdsManager::ResetStatics(); }
    // The frames the manager's start takes.
    int StartFrames() {
        if (!AdsManager::instance)
            engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        AdsManager::IsInit = false;
        return world.Run(AdsManager::DOInit(false));
    }

    servicetest::ServiceWorld world;
    engine::LogCapture log;
};

TEST_F(InGameAdsStartTest, TheStartIsNotDelayedOnceTheSaveDataIsLoaded) {
    world.Data();
    const int without = StartFrames();
    ASSERT_TRUE(AdsManager::IsInit);
    auto* starter = engine::GameObject::Create("AdvertyHelper")->AddComponent<AdvertyHelper>();
    ASSERT_EQ(AdvertyHelper::instance, starter);
    EXPECT_EQ(world.Run(AdvertyHelper::DOInit()), 0);  // ends where it starts
    EXPECT_EQ(StartFrames(), without);
    EXPECT_TRUE(AdsManager::IsInit);
    EXPECT_FALSE(AdvertyHelper::IsInit);  // the in-game ads SDK is never started
    EXPECT_FALSE(log.Contains(AdvertyHelper::TAG));
}

TEST_F(InGameAdsStartTest, WithoutADataManagerTheStepEndsAtOnceWithAWarning) {
    engine::GameObject::Create("AdvertyHelper")->AddComponent<AdvertyHelper>();
    EXPECT_EQ(world.Run(AdvertyHelper::DOInit()), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ADVERTY] DOInit: no DataManager"));
    // A data manager that goes while the step waits ends the wait the same way.
    auto* go = engine::GameObject::Create("DataManager");
    go->SetActive(false);
    go->AddComponent<DataManager>()->loadOnStart = false;
    go->SetActive(true);
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::Behaviour>();
    const engine::RoutineId id = runner->StartCoroutine(AdvertyHelper::DOInit());
    world.Frames(5);
    EXPECT_TRUE(world.Engine().routines().IsRunning(id));
    engine::Destroy(go);
    world.Frames(2);
    EXPECT_FALSE(world.Engine().routines().IsRunning(id));
}

}  // namespace in_game_ads_test
