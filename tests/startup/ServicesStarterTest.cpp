// The services' start in LoadScene: the persistent objects from their templates, the splash's
// steps in their order with the pauses between them, and the splash flag held until the end.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsModule.h"
#include "engine/core/Log.h"
#include "services/AppsFlyerHelper.h"
#include "startup/AdsSplashController.h"
#include "startup/ServicesStarter.h"
#include "startup/StartupModule.h"
#include "startup/UMP.h"
#include "tests/services/ServiceWorld.h"

namespace startuptest {
namespace {

using servicetest::ServiceWorld;

class ServicesStarterTest : public testing::Test {
protected:
    ServicesStarterTest() {
        RegisterStartupComponents();
        RegisterAdsComponents();
        AdsSplashController::IsShowing = false;
        UMP::ResetStatics();
        Base::Ads::AdsManager::ResetStatics();
    }
    ~ServicesStarterTest() override {
        AdsSplashController::IsShowing = false;
        UMP::ResetStatics();
        Base::Ads::AdsManager::ResetStatics();
    }

    ServicesStarter* Starter() {
        world.Engine();
        return engine::GameObject::Create("Loader")->AddComponent<ServicesStarter>();
    }
    // The frame (from the starter's creation) at which the log first holds a service's call.
    std::map<std::string, int> firstCall;
    void NoteCalls(int frame) {
        for (const char* call :
             {"initSDK", "checkAndFixDependencies", "setDefaults", "fetch", "activate"})
            if (!firstCall.count(call))
                for (const char* sdk : {"appsflyer", "firebase", "remote-config"})
                    if (!world.Logged(sdk, call).empty()) firstCall[call] = frame;
    }

    ServiceWorld world;
};

TEST_F(ServicesStarterTest, TheStepsRunInTheSplashsOrderWhileTheFlagHoldsTheMenu) {
    ServicesStarter* starter = Starter();
    EXPECT_TRUE(AdsSplashController::IsShowing);
    ASSERT_NE(DataManager::instance, nullptr);
    ASSERT_NE(Base::FirebaseManager::instance, nullptr);
    ASSERT_NE(AppsFlyerHelper::instance, nullptr);
    ASSERT_NE(DebugMode::instance, nullptr);
    ASSERT_NE(Base::Ads::AdsManager::instance, nullptr);
    EXPECT_EQ(DataManager::BundleVersion(), 1);
    EXPECT_TRUE(DataManager::IsLoaded());  // the first step ran at once
    EXPECT_NE(starter, nullptr);
    int frame = 0, cleared = -1;
    while (frame < 120 && cleared < 0) {
        world.Frames(1);
        ++frame;
        NoteCalls(frame);
        if (!AdsSplashController::IsShowing) cleared = frame;
    }
    ASSERT_GT(cleared, 0);
    // 0.1 s (six frames) after the load, the attribution start; 0.1 s later analytics and the
    // remote defaults; then the fetch; the flag falls once the fetch is bound.
    EXPECT_GE(firstCall["initSDK"], 6);
    EXPECT_GE(firstCall["checkAndFixDependencies"], firstCall["initSDK"] + 6);
    EXPECT_GT(firstCall["setDefaults"], firstCall["checkAndFixDependencies"]);
    EXPECT_GT(firstCall["fetch"], firstCall["setDefaults"]);
    EXPECT_GE(cleared, firstCall["activate"]);
    EXPECT_EQ(Base::FirebaseManager::RemoteStatus, Base::FirebaseStatus::Success);
    // Consent is gathered after the remote configuration, with the menu already let through;
    // as shipped no consent is needed, and the gather outlives the scene that started it.
    ASSERT_NE(UMP::instance, nullptr);
    EXPECT_TRUE(world.Logged("consent", "update").empty());
    world.Frames(3);
    EXPECT_EQ(world.Logged("consent", "update").size(), 1u);
    EXPECT_TRUE(UMP::CanRequestAds());
    EXPECT_FALSE(UMP::isChecking.load());
    // The ads manager's start follows the consent and ends on its own, a quarter second after
    // each network's start.
    world.Frames(60);
    EXPECT_TRUE(Base::Ads::AdsManager::IsInit);
    // Its objects outlive the scene that made them, and a second start makes no second set.
    EXPECT_EQ(Base::FirebaseManager::instance->gameObject()->scene(),
              engine::SceneManager::dontDestroyOnLoadScene());
    ServicesStarter::MakeServices();
    world.Frames(1);
    int managers = 0;
    for (const auto& o : world.Engine().objects())
        managers += o->GetComponent<Base::FirebaseManager>() != nullptr;
    EXPECT_EQ(managers, 1);
}

TEST_F(ServicesStarterTest, MissingTemplatesAreNamedAndTheMenuIsStillLetThrough) {
    testsupport::TempFolder assets;
    std::filesystem::create_directories(assets / "templates");
    engine::Resources::SetRoot(assets.path());
    engine::Resources::ClearCache();
    engine::LogCapture log;
    Starter();
    for (const char* name : {"DataManager", "FirebaseManager", "Attribution", "DebugMode", "UMP", "AdsManager"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 std::string("the template \"") + name + "\" could not be made"))
            << name;
    EXPECT_TRUE(AdsSplashController::IsShowing);
    world.Frames(30);
    EXPECT_FALSE(AdsSplashController::IsShowing);
    engine::Resources::SetRoot(KS_SOURCE_DIR "/assets");
    engine::Resources::ClearCache();
}

TEST_F(ServicesStarterTest, AStarterGoneBeforeItsEndLetsTheMenuThrough) {
    ServicesStarter* starter = Starter();
    world.Frames(2);
    EXPECT_TRUE(AdsSplashController::IsShowing);
    engine::Destroy(starter->gameObject());
    world.Frames(1);
    EXPECT_FALSE(AdsSplashController::IsShowing);
}

}  // namespace
}  // namespace startuptest
