#pragma once
// Bike ownership and prices, kept in the preference store: bike i costs i x 7500 coins and is
// owned when "Bike" + i holds 1 (bike 0 always is).
#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"

namespace BikeShop {

inline constexpr int kPricePerIndex = 7500;  // (coins)

inline int Price(int bikeIndex) { return bikeIndex * kPricePerIndex; }
inline bool Owned(int bikeIndex) { return engine::Preferences::GetInt(PrefKeys::Bike(bikeIndex), 0) == 1; }

}  // namespace BikeShop
