/*
 * Reads a bike index from the preference store and replaces an out-of-range one with the caller's
 * fallback. Both public readers go through Read, which shares one log memory per key; the stored
 * value itself is left untouched.
 */
#include "data/StoredBike.h"

#include <map>
#include <string>

#include "data/PrefKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace {
// The bad value last logged for each key: the menu reads these every time a screen opens.
std::map<std::string, int>& Reported() {
    static std::map<std::string, int> reported;
    return reported;
}
}  // namespace

namespace StoredBike {

int Read(const char* key, int fallback, int bikeCount) {
    const int value = engine::Preferences::GetInt(key, fallback);
    if (value >= 0 && value < bikeCount) return value;
    // try_emplace keeps an existing entry, so a repeat stays silent. With five bikes, reading 9,
    // 9, 12, 9 logs the first, third and fourth.
    auto [it, fresh] = Reported().try_emplace(key, value);
    if (fresh || it->second != value) {
        it->second = value;
        engine::Log::Error("Preferences: \"" + std::string(key) + "\" holds " +
                           std::to_string(value) + ", not a bike (0 to " +
                           std::to_string(bikeCount - 1) + "); read as " +
                           std::to_string(fallback));
    }
    return fallback;
}

int Selected(int bikeCount) { return Read(PrefKeys::BikeModels, kSelectedDefault, bikeCount); }

int TrialOffer(int bikeCount) {
    return Read(PrefKeys::VideoTryBike, kTrialOfferDefault, bikeCount);
}

void ResetReports() { Reported().clear(); }

}  // namespace StoredBike
