// The data manager's load routine, version bookkeeping, saving and gates.
#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestFolder.h"
#include "data/DataManager.h"
#include "data/SaveDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/NamedPipe.h"

namespace datamanagertest {

const std::string kFixtures = KS_SOURCE_DIR "/tests/data/fixtures/savefile/";

// Awaits DataManager::DOLoad and notes when it ended.
class LoadProbe : public engine::Behaviour {
public:
    // Lets a test see on which frame the awaited load ended.
    bool finished = false;
    void Start() override { StartCoroutine(Run()); }
    engine::Routine Run() {
        co_await DataManager::DOLoad();
        finished = true;
    }
};

// Awaits DataManager::WaitDataLoaded.
class WaitProbe : public engine::Behaviour {
public:
    // Stays false for as long as the manager holds its waiters back.
    bool finished = false;
    void Start() override { StartCoroutine(Run()); }
    engine::Routine Run() {
        co_await DataManager::WaitDataLoaded();
        finished = true;
    }
};

class DataManagerTest : public testing::Test {
protected:
    DataManagerTest() {
        DataManager::ResetStatics();
        engine::Application::SetIdentifier("com.kickstand.test");
        engine::Application::SetVersion("1.2.2", 7);
    }
    ~DataManagerTest() override {
        DataManager::ResetStatics();
    }

    // Sets the fields before any frame runs, so a load started by loadOnStart already sees them.
    // Pass false to leave starting the load to the test.
    DataManager* Create(int bundleVersion, bool loadOnStart = true) {
        auto* go = engine::GameObject::Create("DataManager");
        auto* dm = go->AddComponent<DataManager>();
        dm->bundleVersion = bundleVersion;
        dm->loadOnStart = loadOnStart;
        return dm;
    }
    std::string SavePath() const { return folder / "com.kickstand.test.gd"; }

    // Declared before the engine, so it is built first and destroyed last: the engine shuts down
    // while its data folder still exists.
    savetest::DataFolder folder;
    engine::Engine engine;
};

// With no file, the load must still succeed and produce a new, first-time user stamped with the
// running build, 7. Loading is started by the probe, since loadOnStart is off.
TEST_F(DataManagerTest, FirstLaunchWithoutAFile) {
    auto* dm = Create(7, false);
    int loaded = 0, completed = 0;
    DataManager::OnLoaded.Subscribe([&] { ++loaded; });
    dm->onLoadCompleted.Subscribe([&] { ++completed; });
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<LoadProbe>();
    // The file name is already set once the manager is created, before any frame and before
    // loading.
    EXPECT_EQ(Base::DataManagerBase::SAVEFILE, "com.kickstand.test");
    EXPECT_FALSE(DataManager::IsLoaded());
    engine.RunFrames(1);
    ASSERT_TRUE(DataManager::IsLoaded());
    EXPECT_FALSE(probe->finished);  // the routine ends one frame after loading
    engine.RunFrames(1);
    EXPECT_TRUE(probe->finished);
    auto* user = DataManager::UserData();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->versionCurrent(), 7);
    EXPECT_TRUE(user->isNew());
    EXPECT_TRUE(user->isFirstTime);
    EXPECT_EQ(user->name, "YOU");
    // Both accessors must reach the same record; a copy would let changes made through one be
    // missed by the other.
    EXPECT_EQ(DataManager::GameData()->userData.get(), user);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(completed, 1);
}

// The two awaits differ without a manager: DOLoad gives up and returns, while WaitDataLoaded keeps
// waiting until some manager has really loaded.
TEST_F(DataManagerTest, WaitersHoldUntilLoadedAndDOLoadWithoutAManagerEndsAtOnce) {
    auto* loadProbe = engine::GameObject::Create("Probe")->AddComponent<LoadProbe>();
    auto* waitProbe = engine::GameObject::Create("Waiter")->AddComponent<WaitProbe>();
    engine.RunFrames(2);
    EXPECT_TRUE(loadProbe->finished);  // no data manager: nothing to load
    EXPECT_FALSE(waitProbe->finished);
    EXPECT_FALSE(DataManager::IsLoaded());
    auto* dm = Create(7, false);
    // loadOnStart is off, so the routine is started by hand; the waiter must be released within
    // the single frame that follows.
    dm->StartCoroutine(dm->LoadRoutine());
    engine.RunFrames(1);
    EXPECT_TRUE(waitProbe->finished);
}

// The file carries build 7 and so does the manager, so isNew stays as saved. isFirstTime is
// cleared because a file was found.
TEST_F(DataManagerTest, FileOfTheSameBuildKeepsIsNewAndClearsFirstTime) {
    GameData saved;
    saved.userData->SetVersionCurrent(7);
    saved.userData->SetIsNew(true);
    saved.userData->nitro = 5;
    // Dereferencing the pointer gives an lvalue that can bind to a non-const reference for the
    // error text, which is not needed here; the string lives until the end of the full expression.
    ASSERT_TRUE(Base::FileData::SavePath(SavePath(), saved, *std::make_unique<std::string>()));
    Create(7);
    engine.RunFrames(2);
    auto* user = DataManager::UserData();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->nitro, 5);
    EXPECT_TRUE(user->isNew());
    EXPECT_FALSE(user->isFirstTime);
    EXPECT_EQ(user->versionCurrent(), 7);
}

// Build 9 opens a file saved by an earlier one: isNew is dropped and the stored version moves up
// to 9.
TEST_F(DataManagerTest, FileOfAnOlderBuildIsNoLongerNew) {
    std::filesystem::copy_file(kFixtures + "older-build.gd", SavePath());
    Create(9);
    engine.RunFrames(2);
    auto* user = DataManager::UserData();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->isNew());
    EXPECT_EQ(user->versionCurrent(), 9);
    EXPECT_FALSE(user->isFirstTime);
}

// An unreadable file must not block the game: the failure is logged, loading still completes, and
// the user counts as a first-time one.
TEST_F(DataManagerTest, CorruptFileFallsBackToTheDefaults) {
    std::filesystem::copy_file(kFixtures + "wrong-root.gd", SavePath());
    engine::LogCapture log;
    auto* dm = Create(7);
    // Set after creation but before the first frame, so it is in place when the load fails.
    // Finding 1234 afterwards shows that the manager kept its existing records instead of building
    // new ones.
    dm->gameData->gameConfig->bundleVersion = 1234;  // the scene's default record
    engine.RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
    ASSERT_TRUE(DataManager::IsLoaded());
    EXPECT_EQ(DataManager::GameConfig()->bundleVersion, 1234);
    EXPECT_TRUE(DataManager::UserData()->isFirstTime);
}

// The load runs on the main thread: a named pipe in the save's place must not stop the game.
TEST_F(DataManagerTest, APipeInTheSavesPlaceFallsBackToTheDefaultsAtOnce) {
    testsupport::MakeNamedPipe(SavePath());
    engine::LogCapture log;
    auto* dm = Create(7);
    dm->gameData->gameConfig->bundleVersion = 1234;
    EXPECT_TRUE(testsupport::ReturnsWithoutAWriter(SavePath(), [&] { engine.RunFrames(2); }));
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Exception, SavePath() + ": a named pipe"));
    ASSERT_TRUE(DataManager::IsLoaded());
    EXPECT_EQ(DataManager::GameConfig()->bundleVersion, 1234);
    EXPECT_TRUE(DataManager::UserData()->isFirstTime);
}

TEST_F(DataManagerTest, ALaterLoadRequestOnlyNotifiesAgain) {
    auto* dm = Create(7);
    engine.RunFrames(2);
    // Subscribed after the first load has ended, so the counters see just the notifications caused
    // by the second request.
    int loaded = 0, completed = 0;
    DataManager::OnLoaded.Subscribe([&] { ++loaded; });
    dm->onLoadCompleted.Subscribe([&] { ++completed; });
    auto* before = DataManager::UserData();
    std::filesystem::copy_file(kFixtures + "custom.gd", SavePath());  // not read again
    engine::GameObject::Create("Probe")->AddComponent<LoadProbe>();
    engine.RunFrames(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(completed, 1);
    // The same address as before means that the live record was not replaced, so pointers held by
    // callers stay valid.
    EXPECT_EQ(DataManager::UserData(), before);
}

// Reads the file back through FileData instead of the manager, so the checks see what reached the
// disk and not the records in memory.
TEST_F(DataManagerTest, SaveWritesTheLiveRecordsAndPauseSaves) {
    Create(7);
    engine.RunFrames(2);
    DataManager::UserData()->nitro = 42;
    DataManager::Save();
    std::string error;
    auto back = Base::FileData::LoadPath(SavePath(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->userData->nitro, 42);
    EXPECT_EQ(back->userData->versionCurrent(), 7);

    DataManager::UserData()->nitro = 43;
    // Pausing is the sole trigger here: 43 can reach the file only if the pause itself saves.
    engine.SetApplicationPaused(true);
    back = Base::FileData::LoadPath(SavePath(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->userData->nitro, 43);
}

// Covers two separate refusals: no manager at all, then a manager that has not loaded yet.
TEST_F(DataManagerTest, SaveBeforeLoadingOrWithoutAManagerIsAnError) {
    engine::LogCapture log;
    DataManager::Save();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DataManager NULL"));
    Create(7, false);
    DataManager::Save();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DataManager IsLoaded: False"));
    // Nothing may be written before loading, or unloaded defaults could take the place of a
    // player's file.
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
}

// The first manager keeps the instance and its build number, 7; the second, with 8, must remove
// its whole object.
TEST_F(DataManagerTest, ASecondManagerDestroysItself) {
    auto* first = Create(7);
    auto* second = Create(8);
    // Taken while the object is alive, because the Ref turns false once it is destroyed, whereas a
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> secondObject = second->gameObject();
    engine.RunFrames(2);
    EXPECT_EQ(DataManager::instance, first);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(DataManager::BundleVersion(), 7);
}

TEST_F(DataManagerTest, TestOperationsAddCurrenciesSaveAndResetClears) {
    auto* dm = Create(7);
    engine.RunFrames(2);
    // Called for its side effects: it leaves 100000 soft and 1000 hard currency, sets the VIP flag
    // and writes the save file.
    DataManager::IsVip();
    auto* user = DataManager::UserData();
    EXPECT_EQ(user->totalSoftCurrency(), 100000);
    EXPECT_EQ(user->totalHardCurrency(), 1000);
    EXPECT_TRUE(user->isVIP());
    EXPECT_TRUE(std::filesystem::exists(SavePath()));
    // A preference unrelated to the save file, to show that ResetData clears the preferences as
    // well.
    engine::Preferences::SetInt("coins", 5);
    engine::LogCapture log;
    dm->ResetData();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_FALSE(engine::Preferences::HasKey("coins"));
    EXPECT_TRUE(log.Contains("ResetData DONE!"));
    EXPECT_EQ(user->totalSoftCurrency(), 100000);  // the records in memory stay
}

// An update is forced when the configured version is higher than the app's. A missing part ranks
// below a zero, so 1.2.0 beats 1.2 but 1.2 does not beat 1.2.0. Text that is empty, has no dot or
// holds a letter forces nothing, which is why "12" fails against 1.0.
TEST_F(DataManagerTest, ForcedUpdateCompareVersions) {
    Create(7);
    engine.RunFrames(2);
    struct Case {
        const char* forced;
        bool inAppUpdate;
        const char* app;
        bool expected;
    } cases[] = {
        {"1.2.3", false, "1.2.2", true},  {"1.2", true, "1.2.0", false},
        {"1.2.0", true, "1.2", true},     {"12", false, "1.0", false},
        {"", true, "1.0", false},         {"1.x", true, "1.0", false},
        {"2.0.0.1", true, "2.0.0", true}, {"1.0", true, "1.0", false},
    };
    for (const auto& c : cases) {
        // The build number stays at 7 in every case, so just the version text and the config
        // decide the result.
        engine::Application::SetVersion(c.app, 7);
        DataManager::GameConfig()->forceVersion = Base::NullableString(c.forced);
        DataManager::GameConfig()->inAppUpdate = c.inAppUpdate;
        EXPECT_EQ(DataManager::IsForceUpdate(), c.expected) << c.forced << " vs " << c.app;
    }
    // Capturing starts after the table has run, so the message found must come from the call
    // below. It names the app's version first, then the forced one.
    engine::LogCapture log;
    DataManager::GameConfig()->forceVersion = Base::NullableString("1.2.3");
    engine::Application::SetVersion("1.2.2", 7);
    DataManager::IsForceUpdate();
    EXPECT_TRUE(log.Contains("IsForceUpdate: 1.2.2 --> 1.2.3"));
}

// The gate compares the configured build with the running one: 999999999 is above 7 and keeps it
// closed, 6 is below 7 and opens it.
TEST_F(DataManagerTest, StoreReviewGate) {
    Create(7);
    engine.RunFrames(2);
    EXPECT_FALSE(DataManager::InReview());  // default 999999999
    DataManager::GameConfig()->bundleVersion = 6;
    engine::LogCapture log;
    EXPECT_TRUE(DataManager::InReview());
    // The opened gate also logs an error, giving the configured build before the running one.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "!!! -------- GameConfig.bundleVersion: 6 - 7 !!!"));
}

}  // namespace datamanagertest
