#pragma once
// Whether the ridden bike is the player's own or a one-ride trial. The first bike is always
// owned, whether or not its key was ever written: a ride started straight from the command
// line on a fresh install has never been through the menu that writes it.
#include "data/PrefKeys.h"
#include "engine/core/Preferences.h"

namespace BikeOwnership {

inline bool Owned(int bike) { return bike == 0 || engine::Preferences::GetInt(PrefKeys::Bike(bike), 0) != 0; }

}  // namespace BikeOwnership
