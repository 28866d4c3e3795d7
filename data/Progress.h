#pragma once
// The player's progress in the preference store: the coin balance, the highest completed
// level, the best stars of each level, the bikes owned, the selected bike and the bike offered
// for a trial ride. Nothing else reads or writes those keys, and the rules on them (which
// level may start, when a bike is owned, what a completion pays) are written here once, for
// the game and the level tools alike. GameConfiguration's coin and level accessors are faces
// of this.
#include "engine/core/Event.h"

namespace data {

// What a completed level pays, stage by stage as the results count it up.
struct CompletionCoins {
    int level = 0;  // for the level's number
    int flips = 0;  // for the flips made
    int time = 0;   // for the stars the clock earned
    int total() const { return level + flips + time; }
};

class Progress {
public:
    static constexpr int kCoinsPerLevel = 200;  // times the level number
    static constexpr int kCoinsPerFlip = 25;
    static constexpr int kCoinsPerStar = 150;
    static constexpr int kSelectedBikeAbsent = 0;  // the first bike
    static constexpr int kTrialBikeAbsent = 1;     // the first trial offer

    // The rules, on values as the store holds them.
    // Level N may start once N - 1 is completed: the highest startable level.
    static constexpr int HighestUnlocked(int highestCompleted) { return highestCompleted + 1; }
    static constexpr bool Unlocked(int level, int highestCompleted) {
        return level <= HighestUnlocked(highestCompleted);
    }
    // A bike is owned while its key holds 1; the first bike always is, whether or not its key
    // was ever written (a ride started straight from the command line on a fresh install has
    // never been through the menu that writes it).
    static constexpr bool Owned(int bike, int stored) { return bike == 0 || stored == 1; }
    static constexpr CompletionCoins CoinsFor(int level, int flips, int stars) {
        return {level * kCoinsPerLevel, flips * kCoinsPerFlip, stars * kCoinsPerStar};
    }

    // The coin balance ("Coins"; GameConfiguration::coinInit while absent). Every write raises
    // onCoinChanged with the balance read back from the store. No flush.
    static engine::Event<int> onCoinChanged;
    static int Coins();
    static void SetCoins(int coins);

    // The highest completed level ("Levels", 0 while absent) and the rules on it.
    static int HighestLevel();
    static void SetHighestLevel(int level);
    static int HighestUnlocked() { return HighestUnlocked(HighestLevel()); }
    static bool IsUnlocked(int level) { return Unlocked(level, HighestLevel()); }
    // A completion (or a skip) of `level`: the highest level rises to it, never falls.
    static void RecordCompletion(int level);

    // The best stars earned on a level ("Star" + N, 0 while absent); a rating at least the
    // stored one is written.
    static int Stars(int level);
    static void RecordStars(int level, int stars);

    // Bikes: "Bike" + N owned, "Bike" the last bike obtained (never read), "BikeModels" the
    // selected bike, "VideoTryBike" the bike offered for a one-ride trial.
    static bool BikeOwned(int bike);
    static void SetBikeOwned(int bike);  // owned (bike 0 always is; the test unlock)
    static void GrantBike(int bike);     // bought or won: owned, and the last bike obtained
    // The two bike indices are read checked against the bikes there are (bikeCount): a value
    // outside 0 .. bikeCount - 1 reads as the key's default, logged once.
    static int SelectedBike(int bikeCount);
    static void SelectBike(int bike);
    static int TrialBike(int bikeCount);
    static void SetTrialBike(int bike);
    // Forgets which bad bike values were logged (a new process; for tests).
    static void ForgetBadValueReports();
};

}  // namespace data
