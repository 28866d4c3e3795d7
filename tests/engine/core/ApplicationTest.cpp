/*
 * Exercises the static Application services (data folder, opening addresses, quit flag, network
 * state, vibration) and the log helpers. Their hooks and flags outlive a single test, so each test
 * puts back what later ones could trip over: openers return to nullptr, headless to false and
 * XDG_DATA_HOME to its earlier value. Lambdas record the addresses OpenURL hands out, and a
 * LogCapture made beforehand collects the messages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/support/TempFolder.h"

using namespace engine;

namespace application_test {

TEST(Application, DataFolderFollowsXdgAndIsCreated) {
    testsupport::TempFolder dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards old only tells
    // whether the variable was set.
    std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
    // An empty path drops any override, so the folder is worked out again from the variable just
    // set.
    Application::SetPersistentDataPath("");
    EXPECT_EQ(Application::persistentDataPath(), dir.path() + "/kickstand");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "/kickstand"));
    Application::SetPersistentDataPath(dir / "custom");
    EXPECT_EQ(Application::persistentDataPath(), dir / "custom");
    if (old)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    // Otherwise the path would still point into the temporary folder after that is gone.
    Application::SetPersistentDataPath("");
}

TEST(Application, OpenUrlHandsTheAddressOverWhole) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    LogCapture log;
    Application::OpenURL("https://example.invalid/app?id=a b;$(rm -rf x)");
    Application::OpenURL("");
    // The opener captures a local by reference, so it must not stay installed past this test.
    Application::SetUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://example.invalid/app?id=a b;$(rm -rf x)");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "empty address"));
}

TEST(Application, OpenUrlPrefersTheOpenerThenThePlatformHandlerAndNeverOpensHeadless) {
    std::vector<std::string> byOpener, byPlatform;
    Application::SetSystemUrlHandler([&](const std::string& url) { byPlatform.push_back(url); });
    Application::SetUrlOpener([&](const std::string& url) { byOpener.push_back(url); });
    Application::OpenURL("a://1");
    Application::SetUrlOpener(nullptr);
    Application::OpenURL("a://2");
    // The platform handler is still installed here, so only the headless flag can keep the third
    // address from it.
    Application::SetHeadless(true);
    LogCapture log;
    Application::OpenURL("a://3");
    Application::SetHeadless(false);
    Application::SetSystemUrlHandler(nullptr);
    EXPECT_EQ(byOpener, std::vector<std::string>{"a://1"});
    EXPECT_EQ(byPlatform, std::vector<std::string>{"a://2"});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "not opening \"a://3\""));
}

TEST(Application, QuitReachabilityAndDeviceHooks) {
    Application::ResetQuit();
    EXPECT_FALSE(Application::quitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::ResetQuit();
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::SetInternetReachability(NetworkReachability::ReachableViaLocalArea);
    // The count runs on for the whole process, so only the difference means anything.
    int before = Application::vibrationCount();
    Application::Vibrate();
    EXPECT_EQ(Application::vibrationCount(), before + 1);
}

TEST(Log, LevelsCaptureAndBooleans) {
    LogCapture log;
    Log::Info("a");
    Log::Warning("b");
    Log::Error(std::string("flag=") + Log::Bool(true) + "," + Log::Bool(false));
    Log::Exception(std::runtime_error("bad"), "loading");
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "flag=True,False"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "loading: bad"));
}

}  // namespace application_test
