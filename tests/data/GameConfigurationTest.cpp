/*
 * Checks the coin balance, the switches, the session counter and the preference keys against a
 * real store in a temporary folder. The fixture opens the store and resets the static values
 * before each test, then resets and closes again, because both are shared by the whole process.
 * Some values live only in statics and start over at launch, others are stored under keys and
 * survive; a restart is played by resetting the statics and opening the same folder again.
 */
#include <gtest/gtest.h>

#include "data/GameConfiguration.h"
#include "data/GlobalValues.h"
#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"
#include "tests/support/TempFolder.h"

using engine::Preferences;

namespace game_configuration_test {

class GameConfigurationTest : public testing::Test {
protected:
    void SetUp() override {
        Preferences::Open(dir.path());
        GameConfiguration::ResetToLaunchValues();
    }
    void TearDown() override {
        GameConfiguration::ResetToLaunchValues();
        Preferences::Close();
    }
    // A member of the fixture, so it is destroyed after TearDown, when the store has already been
    // closed.
    testsupport::TempFolder dir;
};

TEST_F(GameConfigurationTest, FreshInstallHasTheInitialCoinsUntilTheFirstWrite) {
    EXPECT_EQ(GameConfiguration::SaveCoin(), 100);
    // Reading the balance must not store it: the 100 is a default until the first write.
    EXPECT_FALSE(Preferences::HasKey("Coins"));
    GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() + 25);  // no subscriber: just the write
    EXPECT_EQ(Preferences::GetInt("Coins", -1), 125);
}

TEST_F(GameConfigurationTest, CoinWritesRaiseTheStoredBalance) {
    std::vector<int> seen;
    // The event is static and the handler refers to the local `seen`, so it has to be unsubscribed
    // before the test ends.
    auto token = GameConfiguration::onCoinChanged.Subscribe([&](int v) { seen.push_back(v); });
    GameConfiguration::SetSaveCoin(500);
    GameConfiguration::SetSaveCoin(GameConfiguration::SaveCoin() - 7500);  // a negative balance is allowed
    GameConfiguration::onCoinChanged.Unsubscribe(token);
    GameConfiguration::SetSaveCoin(1);
    // 500 - 7500 gives -7000. The write of 1 came after Unsubscribe and is not listed.
    EXPECT_EQ(seen, (std::vector<int>{500, -7000}));
}

TEST_F(GameConfigurationTest, SwitchesReturnToOnAtLaunchButStoredKeysStay) {
    GameConfiguration::musiconoff = false;
    GameConfiguration::soundonoff = false;
    GameConfiguration::vibraonoff = false;
    Preferences::SetInt(PrefKeys::WaterHD, 1);
    GameConfiguration::SetLevelHightest(7);
    // A restart: the statics start over, the store is opened again.
    GameConfiguration::ResetToLaunchValues();
    // Closing and opening again makes the checks below depend on what was kept in the folder.
    Preferences::Close();
    Preferences::Open(dir.path());
    EXPECT_TRUE(GameConfiguration::musiconoff);
    EXPECT_TRUE(GameConfiguration::soundonoff);
    EXPECT_TRUE(GameConfiguration::vibraonoff);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::WaterHD, 0), 1);
    EXPECT_EQ(GameConfiguration::levelHightest(), 7);
}

TEST_F(GameConfigurationTest, SessionCounterTracksTheFirstTenSessions) {
    int tracked = 0;
    // Fifteen starts are tried, but the counter moves only while tracking is on. It stops itself
    // at 10, and the last five starts leave it alone.
    for (int start = 0; start < 15; ++start) {
        if (GlobalValues::IsInSessionPlayTracking()) {
            ++tracked;
            GlobalValues::IncreaseSessionPlay();
        }
    }
    EXPECT_EQ(tracked, 10);
    EXPECT_EQ(GlobalValues::GetSessionPlay(), 10);
}

TEST_F(GameConfigurationTest, KeysAndDefaults) {
    EXPECT_EQ(PrefKeys::Star(3), "Star3");
    EXPECT_EQ(PrefKeys::Bike(0), "Bike0");
    EXPECT_EQ(PrefKeys::TotalShowSuccess("menu", "0"), "totalShowSuccess_menu_0");
    // The default must not be zero: with nothing stored, the ratio below would be 0 / 0, which is
    // NaN and equals nothing.
    float shows = Preferences::GetFloat(PrefKeys::TotalShowSuccess("menu", "0"), PrefKeys::TotalShowSuccessDefault);
    float clicks = Preferences::GetFloat(PrefKeys::TotalClick("menu", "0"), 0);
    EXPECT_EQ(clicks / shows, 0.0f);
}

}  // namespace game_configuration_test
