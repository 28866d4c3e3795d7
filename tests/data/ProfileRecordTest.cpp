// The profile's setter rules and the user properties and notifications they produce.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/UserData.h"
#include "engine/core/Log.h"

namespace profiletest {

using Published = std::vector<std::pair<std::string, std::string>>;

class Profile : public testing::Test {
protected:
    void SetUp() override {
        token = Base::UserDataBase::OnUserPropertyChanged.Subscribe(
            [this](const std::string& t, const std::string& v) { published.push_back({t, v}); });
    }
    void TearDown() override {
        Base::UserDataBase::OnUserPropertyChanged.Unsubscribe(token);
        Base::UserDataBase::OnVIPChanged.Clear();
        Base::UserDataBase::OnRemovedAdsChanged.Clear();
        Base::UserDataBase::OnSoftCurrencyChanged.Clear();
        Base::UserDataBase::OnHardCurrencyChanged.Clear();
    }
    Published published;
    engine::EventToken token = 0;
    UserData user;
};

TEST_F(Profile, SpendingSoftCurrencyCountsTheSpendAndPublishesIt) {
    user.SetTotalSoftCurrency(100);
    // Raising the balance to 100 published properties of its own; they are dropped so that only
    // the spending is compared.
    published.clear();
    std::vector<std::pair<int, int>> changes;
    Base::UserDataBase::OnSoftCurrencyChanged.Subscribe([&](int d, int v) {
        changes.push_back({d, v});
    });
    user.SetTotalSoftCurrency(40);
    EXPECT_EQ(user.totalSoftSpend(), 60);
    EXPECT_EQ(user.totalSoftEarn(), 100);
    EXPECT_EQ(published, (Published{{"soft_currency_spend", "60"}, {"soft_currency", "40"}}));
    // The change from 100 to 40 is reported as 60, without a sign, together with the new balance.
    // The handler was added after the first write and so misses it.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{60, 40}}));
}

TEST_F(Profile, EarningHardCurrencyCountsTheEarning) {
    int raised = 0;
    Base::UserDataBase::OnHardCurrencyChanged.Subscribe([&](int d, int v) {
        ++raised;
        EXPECT_EQ(d, 1000);
        EXPECT_EQ(v, 1000);
    });
    user.SetTotalHardCurrency(1000);
    user.SetTotalHardCurrency(1000);  // same value: nothing
    EXPECT_EQ(user.totalHardEarn(), 1000);
    EXPECT_EQ(published, (Published{{"hard_currency_earn", "1000"}, {"hard_currency", "1000"}}));
    // The checks inside the handler prove nothing if it is never called, so the calls are counted
    // too.
    EXPECT_EQ(raised, 1);
}

TEST_F(Profile, FlagsPublishLowerCasedTitlesAndNotifyOnce) {
    std::vector<bool> vip, removed;
    Base::UserDataBase::OnVIPChanged.Subscribe([&](bool v) { vip.push_back(v); });
    Base::UserDataBase::OnRemovedAdsChanged.Subscribe([&](bool v) { removed.push_back(v); });
    user.SetIsVIP(true);
    // A repeat of the same value neither notifies nor publishes.
    user.SetIsVIP(true);
    user.SetIsRemovedAds(true);
    user.SetIsNew(true);
    EXPECT_EQ(vip, std::vector<bool>{true});
    EXPECT_EQ(removed, std::vector<bool>{true});
    // Titles are lower case, but the values keep the capital of "True".
    EXPECT_EQ(published,
              (Published{{"is_vip", "True"}, {"is_removed_ads", "True"}, {"is_new", "True"}}));
}

TEST_F(Profile, CountersIgnoreValuesOfZeroOrBelowAndRepeats) {
    // Drives counters of different types through one pair of functions using 64-bit values. The
    // lambdas capture nothing, which is what lets them turn into plain function pointers.
    struct Case {
        const char* name;
        void (*set)(UserData&, std::int64_t);
        std::int64_t (*get)(const UserData&);
    } cases[] = {
        {"session", [](UserData& u, std::int64_t v) { u.SetSession(static_cast<int>(v)); },
         [](const UserData& u) { return std::int64_t{u.session()}; }},
        {"total_play", [](UserData& u, std::int64_t v) { u.SetTotalPlay(v); },
         [](const UserData& u) { return u.totalPlay(); }},
        {"total_timeplay", [](UserData& u, std::int64_t v) { u.SetTotalTimePlay(v); },
         [](const UserData& u) { return u.totalTimePlay(); }},
        {"ad_banner", [](UserData& u, std::int64_t v) { u.SetAdBanner(v); },
         [](const UserData& u) { return u.adBanner(); }},
        {"ad_rewarded", [](UserData& u, std::int64_t v) { u.SetAdRewarded(v); },
         [](const UserData& u) { return u.adRewarded(); }},
    };
    for (const auto& c : cases) {
        // A new profile for every case, so each counter starts at 0 and no value carries over.
        UserData u;
        published.clear();
        c.set(u, 0);
        c.set(u, -4);
        EXPECT_EQ(c.get(u), 0) << c.name;
        EXPECT_TRUE(published.empty()) << c.name;
        c.set(u, 3);
        c.set(u, 3);
        EXPECT_EQ(c.get(u), 3) << c.name;
        ASSERT_FALSE(published.empty()) << c.name;
        // Only the first entry is compared, because the ad counters publish their total after it.
        EXPECT_EQ(published.front(), (std::pair<std::string, std::string>{c.name, "3"})) << c.name;
    }
}

TEST_F(Profile, AdCountersAlsoPublishTheTotal) {
    user.SetAdInterstitial(2);
    user.SetAdRewarded(5);
    // The total is worked out again after each change: 2 after the first, then 2 + 5 = 7. The
    // counter's own property goes out before the total.
    EXPECT_EQ(user.adTotal(), 7);
    EXPECT_EQ(
        published,
        (Published{
            {"ad_interstitial", "2"}, {"ad_total", "2"}, {"ad_rewarded", "5"}, {"ad_total", "7"}}));
}

TEST_F(Profile, AbGroupIsDrawnOnceAndThenFixed) {
    // Reading the group is what draws it, so this first read also publishes.
    const std::string group = user.abTesting();
    EXPECT_TRUE(group == "A" || group == "B" || group == "C") << group;
    EXPECT_EQ(published, (Published{{"ab_testing", group}}));
    user.SetAbTesting("Z");
    EXPECT_EQ(user.abTesting(), group);
    UserData other;
    // An empty text does not count as a group, so the "B" that follows is still accepted.
    other.SetAbTesting("");
    other.SetAbTesting("B");
    EXPECT_EQ(other.abTesting(), "B");
}

TEST_F(Profile, PointsAndStreaks) {
    user.SetLevelPoint(-2);
    // Each value has its own fallback: a negative level point becomes 0, a win point of 0 becomes
    // 0.1 and a positive lose point becomes -1. The last two are used in the sums further down.
    EXPECT_EQ(user.levelPoint(), 0);
    user.SetWinPoint(0);
    EXPECT_FLOAT_EQ(user.winPoint(), 0.1f);
    user.SetLosePoint(0.5f);
    EXPECT_FLOAT_EQ(user.losePoint(), -1);

    user.SetLoseStreak(2);
    // A win streak above zero ends the lose streak.
    user.SetWinStreak(3);
    EXPECT_EQ(user.loseStreak(), 0);
    user.SetWinStreak(0);
    user.SetLoseStreak(0);
    user.SetWinStreak(3);
    user.SetLoseStreak(0);
    EXPECT_EQ(user.winStreak(), 3);  // a zero streak clears nothing

    engine::LogCapture log;
    user.SetLevelPoint(1);
    user.SetLevelPoint();  // 1 + 0.1 * 3
    EXPECT_FLOAT_EQ(user.levelPoint(), 1.3f);
    EXPECT_TRUE(log.Contains("Set Level Point: winStreak: 3 loseStreak: 0 levelPoint: 1.3"));
    user.SetWinStreak(0);
    user.SetLoseStreak(5);
    // Each lost game counts -1 here, so five take 1.3 down to -3.7, and the result is held at 0.
    user.SetLevelPoint();  // 1.3 - 5 clamps at 0
    EXPECT_EQ(user.levelPoint(), 0);
}

// The profile only raises its change: with nobody listening a property goes nowhere.
TEST_F(Profile, WithNobodyListeningAPropertyIsOnlyKept) {
    Base::UserDataBase::OnUserPropertyChanged.Unsubscribe(token);
    engine::LogCapture log;
    user.SetVersionCurrent(12);
    EXPECT_EQ(user.versionCurrent(), 12);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(LevelData, ProgressAndLevelUp) {
    Base::LevelData level;  // base 1000, step 0
    // With a step of 0 the goal does not grow, so it is 1000 at level 7 as well.
    EXPECT_EQ(level.processComplete(), 1000);
    level.SetLevel(7);
    EXPECT_EQ(level.processComplete(), 1000);
    level.process = 1500;
    EXPECT_TRUE(level.isLevelUp());
    // The goal is taken off and the rest is kept: 1500 - 1000 leaves 500 points towards level 9.
    level.LevelUp();
    EXPECT_FLOAT_EQ(level.process, 500);
    EXPECT_EQ(level.level(), 8);
    level.LevelUp();  // not enough points: nothing
    EXPECT_EQ(level.level(), 8);

    Base::LevelData scaled;
    scaled.processStep = 5;
    scaled.processScale = 2.5f;
    scaled.SetLevel(3);
    // 15 is the step 5 times level 3. Scaled by 2.5 it is 37.5, and the fraction is dropped before
    // the base is added.
    EXPECT_EQ(scaled.processComplete(), 1000 + 37);  // floor(2.5 * 15)
    scaled.SetLevel(99);
    EXPECT_EQ(scaled.level(), 10);  // capped at levelMax
    EXPECT_FALSE(scaled.isLevelMax());
    EXPECT_FLOAT_EQ(UserData().levelData.processScale, 2);
}

}  // namespace profiletest
