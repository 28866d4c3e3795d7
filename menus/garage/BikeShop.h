#pragma once
// Bike prices and ownership: bike i costs i x 7500 coins; whether it is owned is the progress
// owner's rule (bike 0 always is).
#include "data/Progress.h"

namespace BikeShop {

inline constexpr int kPricePerIndex = 7500;  // (coins)

inline int Price(int bikeIndex) { return bikeIndex * kPricePerIndex; }
inline bool Owned(int bikeIndex) { return data::Progress::BikeOwned(bikeIndex); }

}  // namespace BikeShop
