// The configuration record's read and write rules.
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/SingleText.h"

namespace configtest {

TEST(GameConfig, ReadRulesRepairStoredValues) {
    GameConfig c;
    c.SetAdShowFromLevel(-3);
    // Below zero reads as 0 here, while the three values that follow each have their own fallback:
    // -1 turns into 5, 0 and 2.
    EXPECT_EQ(c.adShowFromLevel(), 0);
    c.SetReviceCountDown(-1);
    c.SetReviceCountMax(-1);
    c.SetReviceNoThankCountDown(-1);
    EXPECT_EQ(c.reviceCountDown(), 5);
    EXPECT_EQ(c.reviceCountMax(), 0);
    EXPECT_EQ(c.reviceNoThankCountDown(), 2);
}

TEST(GameConfig, RewardWritesOfZeroOrBelowKeepTheOldValue) {
    GameConfig c;
    c.SetRewardByAd(0);
    // 500 is the starting value of a new record, so this shows that the write of 0 was dropped and
    // not stored.
    EXPECT_EQ(c.rewardByAd(), 500);
    c.SetRewardByAd(800);
    EXPECT_EQ(c.rewardByAd(), 800);
    EXPECT_EQ(c.rewardLevel(), 50);
    c.SetRewardLevel(-1);
    c.SetRewardLevelScale(0);
    EXPECT_EQ(c.rewardLevel(), 50);
    EXPECT_FLOAT_EQ(c.rewardLevelScale(), 0.05f);
}

TEST(GameConfig, DefaultsOfANewRootRecord) {
    GameData data;
    const auto& c = *data.gameConfig;
    EXPECT_EQ(c.bundleVersion, 999999999);
    EXPECT_EQ(c.forceVersion, "0.0.0");
    EXPECT_EQ(c.FTUE_Character, "masarati");
    EXPECT_FLOAT_EQ(c.timeToWaitOpenAd, 8.6f);
    EXPECT_EQ(c.reviceType, Base::CurrencyType::Level);
    EXPECT_TRUE(c.addMoreHere);
    EXPECT_EQ(data.userData->name, "YOU");
    EXPECT_TRUE(data.userData->isFirstTime);
    // Null and empty are different states of this text type; a new profile has no id at all.
    EXPECT_TRUE(data.userData->user_id.isNull());
    // The clone points to the same configuration record, so a change made through one is seen
    // through the other.
    auto copy = data.Clone();
    EXPECT_EQ(copy->gameConfig, data.gameConfig);  // shallow
}

TEST(SingleText, MatchesThePlatformsFloatText) {
    // The cases pin when digits and exponents appear. Seven digits are used if they give the same
    // float back, otherwise up to nine: -21899860 fits in seven and switches to an exponent, while
    // -24341958 needs eight and stays plain. Small values stay plain at 0.0001 and take a
    // two-digit exponent at 1E-07.
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {25.5f, "25.5"},
        {0.05f, "0.05"},
        {1e-7f, "1E-07"},
        {-3.25f, "-3.25"},
        {8.6f, "8.6"},
        {140, "140"},
        {-21899860, "-2.189986E+07"},
        {-24341958, "-24341958"},
        {-122695.031f, "-122695.031"},
        {0.0009854101f, "0.0009854101"},
        {397996.5625f, "397996.563"},
        {1e10f, "1E+10"},
        {0.0001f, "0.0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(Base::SingleText(c.value), c.text) << c.text;
}

}  // namespace configtest
