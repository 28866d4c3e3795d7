#include "data/Progress.h"

#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"

namespace data {

using engine::Preferences;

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

int Progress::SelectedBike() { return Preferences::GetInt(PrefKeys::BikeModels, 0); }
void Progress::SelectBike(int bike) { Preferences::SetInt(PrefKeys::BikeModels, bike); }
int Progress::TrialBike() { return Preferences::GetInt(PrefKeys::VideoTryBike, kTrialBikeAbsent); }
void Progress::SetTrialBike(int bike) { Preferences::SetInt(PrefKeys::VideoTryBike, bike); }

}  // namespace data
