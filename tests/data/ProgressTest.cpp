// The progress owner's rules: which level may start, when a bike is owned, what a completion
// pays, and how completions, stars and bikes are recorded, each read back from the store.
#include <gtest/gtest.h>

#include <functional>

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "data/Progress.h"
#include "engine/core/Preferences.h"
#include "tests/support/TempFolder.h"

namespace progress_test {

using data::Progress;
using engine::Preferences;

// Every test gets its own store in a temporary folder. The configuration is reset on both sides
// because its state is reached through static calls and would otherwise pass from one test to the
// next.
class ProgressTest : public testing::Test {
protected:
    void SetUp() override {
        Preferences::Open(dir.path());
        GameConfiguration::ResetToLaunchValues();
    }
    void TearDown() override {
        // The reset runs while the store is still open, and only then is the store closed.
        GameConfiguration::ResetToLaunchValues();
        Preferences::Close();
    }
    // As a member, the folder is destroyed after TearDown has run, so it outlives the open store.
    testsupport::TempFolder dir;
};

// Table of rules run in one test body: each row prepares the store, evaluates one expression and
// compares an int. Yes/no answers are cast to 0 or 1 to fit the same column.
TEST_F(ProgressTest, Rules) {
    struct Case {
        const char* rule;
        std::function<void()> stored;  // what the store holds before
        std::function<int()> value;    // what the rule gives
        int expected;
    };
    // Returns a closure that holds copies of the key and value. Nothing is written until the loop
    // calls it, after the store has been emptied.
    auto set = [](const std::string& key, int v) { return [key, v] { Preferences::SetInt(key, v); }; };
    // A real no-op, because calling an empty std::function would throw.
    auto nothing = [] {};
    // The coin rows fix the rates: level 40 pays 8000 (200 a level), 3 flips pay 75 (25 each) and
    // 2 stars pay 300 (150 each). So level 7 with 3 stars gives 1400 + 0 + 450 = 1850, and level 1
    // with 2 flips and 1 star gives 200 + 50 + 150 = 400. In the bike rows the argument 8 is the
    // number of bikes, so 7 is the last valid index and a stored 8 falls back.
    const Case cases[] = {
        // Unlocking: level N starts once N - 1 is done.
        {"a fresh install unlocks level 1", nothing, [] { return Progress::HighestUnlocked(); }, 1},
        {"a fresh install locks level 2", nothing, [] { return int(Progress::IsUnlocked(2)); }, 0},
        {"level 8 done unlocks 9", set("Levels", 8), [] { return int(Progress::IsUnlocked(9)); }, 1},
        {"level 8 done locks 10", set("Levels", 8), [] { return int(Progress::IsUnlocked(10)); }, 0},
        {"every level done unlocks past the last", set("Levels", 40), [] { return Progress::HighestUnlocked(); }, 41},
        {"completing a later level raises the highest",
         set("Levels", 7), [] { Progress::RecordCompletion(8); return Progress::HighestLevel(); }, 8},
        {"replaying an earlier level keeps the highest",
         set("Levels", 7), [] { Progress::RecordCompletion(3); return Progress::HighestLevel(); }, 7},
        // Ownership: the key holds 1.
        {"bike never bought", nothing, [] { return int(Progress::BikeOwned(3)); }, 0},
        {"the first bike, its key never written", nothing, [] { return int(Progress::BikeOwned(0)); }, 1},
        {"bike bought", set("Bike3", 1), [] { return int(Progress::BikeOwned(3)); }, 1},
        {"bike key with a stray value", set("Bike3", 2), [] { return int(Progress::BikeOwned(3)); }, 0},
        {"a granted bike is owned", nothing, [] { Progress::GrantBike(5); return int(Progress::BikeOwned(5)); }, 1},
        {"a granted bike is the last obtained", nothing, [] { Progress::GrantBike(5); return Preferences::GetInt("Bike", -1); }, 5},
        {"bike 0 owned by the menu is not 'obtained'",
         nothing, [] { Progress::SetBikeOwned(0); return Preferences::GetInt("Bike", -1); }, -1},
        {"no bike chosen yet: the first", nothing, [] { return Progress::SelectedBike(8); }, 0},
        {"the chosen bike", nothing, [] { Progress::SelectBike(4); return Preferences::GetInt("BikeModels", -1); }, 4},
        {"no trial offered yet: bike 1", nothing, [] { return Progress::TrialBike(8); }, 1},
        {"a chosen bike below the first reads as the first", set("BikeModels", -3), [] { return Progress::SelectedBike(8); }, 0},
        {"a chosen bike past the last reads as the first", set("BikeModels", 8), [] { return Progress::SelectedBike(8); }, 0},
        {"a trial offer below the first reads as bike 1", set("VideoTryBike", -7), [] { return Progress::TrialBike(8); }, 1},
        // Coins: a fresh install's balance, and what a completion pays.
        {"a fresh install has the initial coins", nothing, [] { return Progress::Coins(); }, 100},
        {"level 7, no flips, 3 stars", nothing, [] { return Progress::CoinsFor(7, 0, 3).total(); }, 1850},
        {"level 1, 2 flips, 1 star", nothing, [] { return Progress::CoinsFor(1, 2, 1).total(); }, 400},
        {"a level's share", nothing, [] { return Progress::CoinsFor(40, 3, 2).level; }, 8000},
        {"the flips' share", nothing, [] { return Progress::CoinsFor(40, 3, 2).flips; }, 75},
        {"the stars' share", nothing, [] { return Progress::CoinsFor(40, 3, 2).time; }, 300},
        // Stars: the best is kept.
        {"no stars yet", nothing, [] { return Progress::Stars(4); }, 0},
        {"a better rating is kept", set("Star4", 2), [] { Progress::RecordStars(4, 3); return Progress::Stars(4); }, 3},
        {"a worse rating is not", set("Star4", 2), [] { Progress::RecordStars(4, 1); return Progress::Stars(4); }, 2},
    };
    for (const Case& c : cases) {
        // Adds the rule's text to a failure message; without it every failing row would point to
        // the same line.
        SCOPED_TRACE(c.rule);
        // All rows share one store, so a bike granted by one row would still be owned in the next
        // without this.
        Preferences::DeleteAll();
        c.stored();
        // The value closure may write first and then read back, so it must be called exactly once
        // per row.
        EXPECT_EQ(c.value(), c.expected);
    }
}

// The game's face and the owner are one: a coin write through either raises one event with
// the balance the store holds.
TEST_F(ProgressTest, TheConfigurationsCoinsAreTheOwnersCoins) {
    std::vector<int> seen;
    auto token = Progress::onCoinChanged.Subscribe([&](int v) { seen.push_back(v); });
    // Goes in through the configuration but must reach the subscriber registered on Progress,
    // giving the first 300.
    GameConfiguration::SetSaveCoin(300);
    // Reads the 300 just written through the other class, so the second event carries 250.
    Progress::SetCoins(Progress::Coins() - 50);
    // A token handed out by Progress is given back through the configuration, which works only if
    // both names refer to one event. The callback holds a reference to the local vector, so it
    // must not stay subscribed after the test.
    GameConfiguration::onCoinChanged.Unsubscribe(token);
    // Comparing the whole list also catches an event raised twice for one write.
    EXPECT_EQ(seen, (std::vector<int>{300, 250}));
    EXPECT_EQ(GameConfiguration::SaveCoin(), 250);
    EXPECT_EQ(Preferences::GetInt(PrefKeys::Coins, 0), 250);
    // The highest level is shared in the same way: written through the configuration, read through
    // the owner.
    GameConfiguration::SetLevelHightest(12);
    EXPECT_EQ(Progress::HighestLevel(), 12);
}

}  // namespace progress_test
