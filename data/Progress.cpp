#include "data/Progress.h"

#include <map>
#include <string>

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace data {

using engine::Preferences;

namespace {

// The bad value last logged for each bike key: the menu reads these every time a screen opens.
std::map<std::string, int>& ReportedBikeValues() {
    static std::map<std::string, int> reported;
    return reported;
}

// A damaged or hand-edited store may hold any number under a bike key; an index outside
// 0 .. bikeCount - 1 would show no bike, hide the buy button and price a purchase below zero.
// Such a value reads as the key's default, logged the first time it is read.
int ReadBikeIndex(const char* key, int fallback, int bikeCount) {
    const int value = Preferences::GetInt(key, fallback);
    if (value >= 0 && value < bikeCount) return value;
    auto [it, fresh] = ReportedBikeValues().try_emplace(key, value);
    if (fresh || it->second != value) {
        it->second = value;
        engine::Log::Error("Preferences: \"" + std::string(key) + "\" holds " + std::to_string(value) +
                           ", not a bike (0 to " + std::to_string(bikeCount - 1) + "); read as " +
                           std::to_string(fallback));
    }
    return fallback;
}

}  // namespace

engine::Event<int> Progress::onCoinChanged;

int Progress::Coins() { return Preferences::GetInt(PrefKeys::Coins, GameConfiguration::coinInit); }

void Progress::SetCoins(int coins) {
    Preferences::SetInt(PrefKeys::Coins, coins);
    // Subscribers see exactly what the store now holds.
    if (!onCoinChanged.Empty()) onCoinChanged.Invoke(Coins());
}

int Progress::HighestLevel() { return Preferences::GetInt(PrefKeys::Levels, 0); }
void Progress::SetHighestLevel(int level) { Preferences::SetInt(PrefKeys::Levels, level); }

void Progress::RecordCompletion(int level) {
    if (level >= HighestLevel()) SetHighestLevel(level);
}

int Progress::Stars(int level) { return Preferences::GetInt(PrefKeys::Star(level), 0); }

void Progress::RecordStars(int level, int stars) {
    if (stars >= Stars(level)) Preferences::SetInt(PrefKeys::Star(level), stars);
}

bool Progress::BikeOwned(int bike) { return Owned(bike, Preferences::GetInt(PrefKeys::Bike(bike), 0)); }
void Progress::SetBikeOwned(int bike) { Preferences::SetInt(PrefKeys::Bike(bike), 1); }

void Progress::GrantBike(int bike) {
    SetBikeOwned(bike);
    Preferences::SetInt(PrefKeys::LastBike, bike);
}

int Progress::SelectedBike(int bikeCount) {
    return ReadBikeIndex(PrefKeys::BikeModels, kSelectedBikeAbsent, bikeCount);
}
void Progress::SelectBike(int bike) { Preferences::SetInt(PrefKeys::BikeModels, bike); }
int Progress::TrialBike(int bikeCount) {
    return ReadBikeIndex(PrefKeys::VideoTryBike, kTrialBikeAbsent, bikeCount);
}
void Progress::ForgetBadValueReports() { ReportedBikeValues().clear(); }
void Progress::SetTrialBike(int bike) { Preferences::SetInt(PrefKeys::VideoTryBike, bike); }

}  // namespace data
