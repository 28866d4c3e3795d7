/*
 * Checks Preferences, a static front to one open PreferenceStore at a time. The fixture opens it
 * in a fresh folder before each test and closes it afterwards. Tests then close it, switch folders
 * or let it open by itself, and check which file the values come from.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "tests/support/TempFolder.h"

namespace prefs_facade_test {

using engine::Preferences;
using engine::PreferenceStore;

class PreferencesTest : public testing::Test {
protected:
    void SetUp() override { Preferences::Open(folder_.path()); }
    // Also runs after a test that has already called Close, so closing twice must be harmless.
    void TearDown() override { Preferences::Close(); }
    testsupport::TempFolder folder_;
};

TEST_F(PreferencesTest, DefaultsAreZeroAndEmptyWhenTheCallerGivesNone) {
    EXPECT_EQ(Preferences::GetInt("Levels"), 0);
    EXPECT_EQ(Preferences::GetFloat("totalClick_menu_0"), 0.0f);
    EXPECT_EQ(Preferences::GetString("FirstLogin"), "");
    EXPECT_EQ(Preferences::GetInt("Coins", 100), 100);
}

TEST_F(PreferencesTest, WritesLastAcrossCloseAndOpen) {
    Preferences::SetInt("Coins", 350);
    Preferences::SetFloat("totalShowSuccess_menu_0", 2.0f);
    Preferences::SetString("LastClaim", "1/2/2025 10:00:00 AM");
    // Closing and opening again makes the reads below come from the file.
    Preferences::Close();
    Preferences::Open(folder_.path());
    EXPECT_EQ(Preferences::GetInt("Coins", 100), 350);
    EXPECT_EQ(Preferences::GetFloat("totalShowSuccess_menu_0", 0.001f), 2.0f);
    EXPECT_EQ(Preferences::GetString("LastClaim"), "1/2/2025 10:00:00 AM");
    Preferences::DeleteKey("Coins");
    EXPECT_FALSE(Preferences::HasKey("Coins"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("LastClaim"));
    Preferences::Save();
}

TEST_F(PreferencesTest, OpenSwitchesToAnotherFolder) {
    testsupport::TempFolder other;
    Preferences::SetInt("Bike0", 1);
    // Opens the second folder without a Close, so Open itself has to let go of the first store.
    // Bike0 is found again on return, which shows that switching deletes nothing.
    Preferences::Open(other.path());
    EXPECT_FALSE(Preferences::HasKey("Bike0"));
    Preferences::Open(folder_.path());
    EXPECT_EQ(Preferences::GetInt("Bike0"), 1);
}

TEST_F(PreferencesTest, AfterCloseTheStoreOpensInTheApplicationDataFolder) {
    testsupport::TempFolder data;
    Preferences::Close();
    // Has to be set before the next Preferences call, because SetInt, finding nothing open, opens
    // the store in this folder.
    engine::Application::SetPersistentDataPath(data.path());
    Preferences::SetInt("StartFirstGame", 1);
    EXPECT_TRUE(std::filesystem::exists(PreferenceStore::FileIn(data.path())));
    EXPECT_EQ(Preferences::Store().path(), PreferenceStore::FileIn(data.path()));
    Preferences::Close();
    // The path is static and outlives this test, so it must not go on naming a folder that belongs
    // to it.
    engine::Application::SetPersistentDataPath("");
}

}  // namespace prefs_facade_test
