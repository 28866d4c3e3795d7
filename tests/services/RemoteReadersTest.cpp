// Remote values reach the configuration record by the readers' rules: integers as their low 32
// bits, booleans by the SDK's reading, floats in the "en-US" style; a value of the wrong type,
// or a float that is not finite, keeps the record's value while the other keys are bound.
#include <gtest/gtest.h>

#include "data/GlobalValues.h"
#include "engine/core/Log.h"
#include "services/FirebaseRemote.h"
#include "tests/services/ServiceWorld.h"

namespace servicetest {
namespace {

using F = Base::FirebaseManager;

class RemoteReadersTest : public testing::Test {
protected:
    // Starts the service and fetches these server values into the record.
    void Fetch(const std::string& values) {
        world.Settings("remote-config", values);
        world.Data();
        world.Service();
        world.Run(Base::FirebaseRemote::Init());
        world.Run(Base::FirebaseRemote::Get());
        ASSERT_EQ(F::RemoteStatus, Base::FirebaseStatus::Success);
    }
    GameConfig& Record() { return *DataManager::GameConfig(); }

    ServiceWorld world;
    engine::LogCapture log;
};

TEST_F(RemoteReadersTest, EachKeyIsBoundByItsTypeAndABadValueKeepsOnlyItsOwn) {
    Fetch(
        R"({"bundleVersion": "4294967297", "forceVersion": "1.2.3", "inAppUpdate": "no", "FTUE_Play": "maybe",
              "FTUE_Character": "ducati", "timePlayToShowAd": " 2.5e1 ", "timePlayToShowAdReduce": "1,5",
              "timeToWaitOpenAd": "+3", "timePlayToShowOpenAd": "NaN", "adUseNativeTimeReLoad": "1e39",
              "adUseNativeBannerHeight": "Infinity", "adShowInterFTUE": 3, "rewardByAd": "abc", "rewardLevel": 0,
              "rewardLevelScale": 0.5, "adUseBackup": true, "timeOutLoadOpenApp": "7.5"})");
    GameConfig& c = Record();
    EXPECT_EQ(c.bundleVersion, 1);  // the low 32 bits of 2^32 + 1
    EXPECT_EQ(c.forceVersion.str(), "1.2.3");
    EXPECT_FALSE(c.inAppUpdate);
    EXPECT_TRUE(c.FTUE_Play);  // "maybe" is no boolean: the default
    EXPECT_EQ(c.FTUE_Character.str(), "ducati");
    EXPECT_EQ(c.timePlayToShowAd, 25.0f);
    EXPECT_EQ(c.timePlayToShowAdReduce, 15.0f);  // a decimal comma: neither reading takes it
    EXPECT_EQ(c.timeToWaitOpenAd, 3.0f);
    EXPECT_EQ(c.timePlayToShowOpenAd, 8.6f);       // not a number
    EXPECT_EQ(c.adUseNativeTimeReLoad, 15.0f);     // beyond a float: infinite
    EXPECT_EQ(c.adUseNativeBannerHeight, 140.0f);  // infinite
    EXPECT_EQ(c.adShowInterFTUE, 3);
    EXPECT_EQ(c.rewardByAd(), 500);  // "abc": the exception is logged, the value kept
    EXPECT_EQ(c.rewardLevel(), 50);  // 0 is refused by the record
    EXPECT_EQ(c.rewardLevelScale(), 0.5f);
    EXPECT_TRUE(c.adUseBackup);
    EXPECT_EQ(GlobalValues::timeOutLoadOpenApp, 7.5f);
    // Keys the service does not hold read their defaults, which are the record's own values.
    EXPECT_TRUE(c.adInterOnStart);
    EXPECT_EQ(c.FTUE_Level.str(), "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "rewardByAd Exception: [abc] is not a 64-bit integer"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "-------> Firebase Remote: FTUE_Play Exception:"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "-------> Firebase Remote: timePlayToShowAdReduce Exception:"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             "-------> Firebase Remote: timePlayToShowAd    2.5e1   |  25"));
    // The bound record is saved, and the state logged with it.
    EXPECT_TRUE(std::filesystem::exists(world.folder / "com.kickstand.game.gd"));
    EXPECT_TRUE(log.Contains("\"_rewardLevelScale\":0.5"));
}

TEST_F(RemoteReadersTest, ARewardByAdOf800SetsItAndLeavesTheLevelRewardAlone) {
    Fetch(R"({"rewardByAd": 800})");
    EXPECT_EQ(Record().rewardByAd(), 800);
    EXPECT_EQ(Record().rewardLevel(), 50);
    EXPECT_EQ(GlobalValues::timeOutLoadOpenApp, 5.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "-------> Firebase Remote: timeOutLoadOpenApp NOT FOUND"));
}

TEST_F(RemoteReadersTest, ReadersByKeyTextAndType) {
    Fetch(R"({"forceVersion": "2.0", "newFlag": "on", "count": "-7", "ratio": "0.75"})");
    EXPECT_EQ(F::RemoteGetValueString("forceVersion", "x"), "2.0");
    EXPECT_EQ(F::RemoteGetValueString("absent", "x"), "x");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "-------> Firebase Remote: absent NOT FOUND"));
    EXPECT_TRUE(F::RemoteGetValueBoolean("newFlag", false));
    EXPECT_EQ(F::RemoteGetValueInt("count", 0), -7);
    EXPECT_EQ(F::RemoteGetValueInt("forceVersion", 9), 9);  // "2.0" is no integer
    EXPECT_EQ(F::RemoteGetValueFloat("ratio", 0), 0.75f);
    EXPECT_EQ(F::RemoteGetValueFloat("forceVersion", 1), 2.0f);
    EXPECT_EQ(F::RemoteGetValueFloat("absent", 1.5f), 1.5f);
    const auto bytes = F::RemoteGetValueArray("forceVersion");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "2.0");
    EXPECT_FALSE(F::RemoteGetValueArray("absent"));
    // Defaults are keys as well: the record's values registered at Init.
    EXPECT_EQ(F::RemoteGetValueInt("rewardByAd", 0), 500);
    EXPECT_EQ(F::RemoteGetValueFloat("timeToWaitOpenAd", 0), 8.6f);
}

TEST_F(RemoteReadersTest, TheDefaultsAreTheRecordsValuesThroughItsRules) {
    world.Data();
    GameConfig& c = Record();
    c.SetAdShowFromLevel(-3);
    c.SetRewardByAd(0);  // refused: stays 500
    const Base::RemoteDefaults defaults = Base::FirebaseRemote::Defaults(c);
    ASSERT_EQ(defaults.size(), 29u);
    EXPECT_EQ(defaults.front().first, "bundleVersion");
    EXPECT_EQ(defaults.back().first, "rewardLevelScale");
    auto find = [&](const std::string& key) -> const sdk::DefaultValue& {
        for (const auto& [k, v] : defaults)
            if (k == key) return v;
        throw std::runtime_error("no default " + key);
    };
    EXPECT_EQ(find("adShowFromLevel"),
              sdk::DefaultValue(std::int32_t{0}));  // read through its rule
    EXPECT_EQ(c.adShowFromLevel(), 0);
    EXPECT_EQ(find("rewardByAd"), sdk::DefaultValue(std::int32_t{500}));
    EXPECT_EQ(find("inAppUpdate"), sdk::DefaultValue(true));
    EXPECT_EQ(find("timeToWaitOpenAd"), sdk::DefaultValue(8.6f));
    EXPECT_EQ(find("FTUE_Character"), sdk::DefaultValue(std::string("masarati")));
}

}  // namespace
}  // namespace servicetest
