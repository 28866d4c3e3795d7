#include <chrono>
#include <cmath>
#include <filesystem>

#include "ads/placements/NativeBannerSingleton.h"
#include "flow/SceneFlow.h"
#include "data/DataManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "menus/loading/LoadingPanelScripts.h"
#include "menus/loading/SplashScript.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using engine::Preferences;

class SceneLoadingTest : public MenuTest {};

TEST_F(SceneLoadingTest, FirstLaunchWritesItsPreferencesOnce) {
    SplashScript::FirstLaunch();
    const struct {
        const char* key;
        int value;
    } first[] = {{PrefKeys::Levels, 0},    {PrefKeys::Rates, 0},           {PrefKeys::NumberComplete, 0},
                 {PrefKeys::StartFirstGame, 1}, {PrefKeys::BikeModels, 0}, {"Bike0", 1},
                 {PrefKeys::UseCoinNumberRevive, 0}};
    for (const auto& k : first) EXPECT_EQ(Preferences::GetInt(k.key, -1), k.value) << k.key;
    EXPECT_EQ(Preferences::GetString(PrefKeys::FirstLogin), "12/22/2026");
    EXPECT_EQ(MainMenu::CurrentLevel, 1);
    EXPECT_TRUE(GameConfiguration::musiconoff);
    EXPECT_TRUE(GameConfiguration::soundonoff);

    // A player who finished 12 levels, rated and picked bike 3 launches again days later.
    Preferences::SetInt(PrefKeys::Levels, 12);
    Preferences::SetInt(PrefKeys::Rates, 1);
    Preferences::SetInt(PrefKeys::NumberComplete, 30);
    Preferences::SetInt(PrefKeys::BikeModels, 3);
    Preferences::SetInt(PrefKeys::UseCoinNumberRevive, 2);
    ClaimClock::SetNow(ClaimClock::Make(2027, 1, 5, 9));
    GameConfiguration::musiconoff = false;
    MainMenu::CurrentLevel = 13;
    engine::LogCapture log;
    SplashScript::FirstLaunch();
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Levels, -1), 12);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Rates, -1), 1);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::NumberComplete, -1), 30);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::BikeModels, -1), 3);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::UseCoinNumberRevive, -1), 2);
    EXPECT_EQ(Preferences::GetString(PrefKeys::FirstLogin), "12/22/2026");
    EXPECT_FALSE(GameConfiguration::musiconoff);
    EXPECT_EQ(MainMenu::CurrentLevel, 13);
    EXPECT_FALSE(log.Contains("First Load Game"));
}

// Opened at LoadScene (no splash in the run), its starter starts the services and holds the menu.
TEST_F(SceneLoadingTest, LoadSceneOpenedWithoutTheSplashHoldsTheMenuWhileTheServicesStart) {
    ASSERT_EQ(engine::SceneManager::buildScenes(),
              (std::vector<std::string>{"Splash", "MainMenu", "GameManager", "LoadScene"}));

    engine::SceneManager::LoadScene(flow::scenes::kLoad);
    Frames(1);
    EXPECT_EQ(Scene(), "LoadScene");
    EXPECT_EQ(Preferences::GetInt(PrefKeys::StartFirstGame, 0), 1);  // first launch ran on the way
    EXPECT_TRUE(AdsSplashController::IsShowing);
    ASSERT_NE(DataManager::instance, nullptr);
    ASSERT_NE(Base::FirebaseManager::instance, nullptr);
    ASSERT_NE(DebugMode::instance, nullptr);
    EXPECT_EQ(DataManager::BundleVersion(), engine::Application::buildNumber());

    int held = 0;
    ASSERT_TRUE(harness->RunUntil(
        [&] {
            if (Scene() == "LoadScene") {
                EXPECT_TRUE(AdsSplashController::IsShowing) << "frame " << held;
                ++held;
            }
            return Scene() == "MainMenu";
        },
        3.0));
    // The save file's load and the two pauses of 0.1 s at least, then the remote values.
    EXPECT_GE(held, 12);
    EXPECT_FALSE(AdsSplashController::IsShowing);
    EXPECT_TRUE(DataManager::IsLoaded());
    EXPECT_EQ(Base::FirebaseManager::AnalyticStatus, Base::FirebaseStatus::Initialized);
    EXPECT_EQ(Base::FirebaseManager::RemoteStatus, Base::FirebaseStatus::Success);
    // The services stay for the whole run.
    Frames(2);
    EXPECT_NE(DataManager::instance, nullptr);
    EXPECT_NE(Base::FirebaseManager::instance, nullptr);
}

TEST_F(SceneLoadingTest, AFetchThatNeverEndsHoldsLoadSceneForItsTimeOutOnly) {
    std::filesystem::create_directories(data / "sdk");
    testsupport::WriteFile(data / "sdk/firebase.json", R"({"remoteConfig": {"fetch": {"outcome": "neverEnds"}}})");
    engine::SceneManager::LoadScene(flow::scenes::kLoad);
    // The pauses (12 frames) and the fetch's 2.5 s (150 frames): still held before their end.
    Frames(150);
    EXPECT_EQ(Scene(), "LoadScene");
    ASSERT_TRUE(harness->RunUntil([&] { return Scene() == "MainMenu"; }, 1.0));
    EXPECT_EQ(Base::FirebaseManager::RemoteStatus, Base::FirebaseStatus::TimeOut);
}

// The data manager's UI camera (on its object, which outlives the scenes) draws over the
// intermediate scene's camera and over the menu's, after the menu's own UI camera.
TEST_F(SceneLoadingTest, TheDataManagersUiCameraJoinsTheStacksOfLoadSceneAndTheMenu) {
    AdsSplashController::IsShowing = true;  // holds LoadScene while it is looked at
    engine::GameObject* data = engine::GameObject::Create("Data Manager");
    data->SetActive(false);
    auto* manager = data->AddComponent<DataManager>();
    auto* camera = data->AddComponent<engine::Camera>();
    camera->renderType = engine::CameraRenderType::Overlay;
    manager->CameraUI = camera;
    manager->loadOnStart = false;
    data->SetActive(true);
    ASSERT_EQ(DataManager::cameraUI(), camera);
    engine::SceneManager::LoadScene(flow::scenes::kLoad);
    Frames(2);
    ASSERT_EQ(Scene(), "LoadScene");
    auto* base = engine::GameObject::Find("Camera")->GetComponent<engine::Camera>();
    ASSERT_EQ(base->stack.size(), 1u);
    EXPECT_EQ(base->stack[0].get(), camera);

    AdsSplashController::IsShowing = false;
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    ASSERT_TRUE(harness->RunUntil([&] { return Scene() == "MainMenu" && MainMenu::Instance; }, 2.0));
    Frames(1);
    MainMenu* m = MainMenu::Instance.get();
    // LoadScene placed the native-ad views, whose UI camera comes between the two.
    ASSERT_EQ(m->mainmenucam2nd->stack.size(), 3u);
    EXPECT_EQ(m->mainmenucam2nd->stack[0].get(), m->mainmenucamUI.get());
    EXPECT_EQ(m->mainmenucam2nd->stack[1].get(), Base::Ads::NativeBannerSingleton::cameraUI());
    EXPECT_NE(Base::Ads::NativeBannerSingleton::cameraUI(), nullptr);
    EXPECT_EQ(m->mainmenucam2nd->stack[2].get(), camera);
    engine::Destroy(data);
    Frames(1);
    EXPECT_EQ(DataManager::cameraUI(), nullptr);
}

TEST_F(SceneLoadingTest, TheLoadingBarFollowsTheLoadToNineTenthsThenFillsInTenFrames) {
    Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
    MainMenu* m = OpenMenu();
    m->LoadingPanel->SetActive(true);
    auto* panel = m->LoadingPanel->GetComponent<LoadingPanelScripts>();
    engine::Image* bar = panel->loadingbar.get();
    ASSERT_NE(bar, nullptr);
    std::vector<float> fills, progress;
    // The scene file is read on a thread, however many frames that takes on a busy machine.
    const auto start = std::chrono::steady_clock::now();
    while (Scene() == "MainMenu" && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        Frames(1);
        if (Scene() != "MainMenu") break;
        fills.push_back(bar->fillAmount);
        progress.push_back(panel->operation() ? panel->operation()->progress() : -1);
    }
    ASSERT_EQ(Scene(), "GameManager");
    ASSERT_GE(fills.size(), 10u);
    // The last ten frames: 0.91, 0.92, ... 1.0.
    const std::size_t n = fills.size();
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_NEAR(fills[n - 10 + k], 0.91f + 0.01f * static_cast<float>(k), 1e-5f) << k;
    EXPECT_EQ(fills.back(), 1.0f);
    // Before them the bar shows the load's progress, below 0.9.
    for (std::size_t k = 0; k + 10 < n; ++k) EXPECT_LT(fills[k], 0.9f) << k;
    for (std::size_t k = 0; k + 1 < n; ++k) EXPECT_LE(fills[k], fills[k + 1]) << k;
    EXPECT_EQ(MainMenu::CurrentLevel, 1);
}

}  // namespace
}  // namespace menumain
