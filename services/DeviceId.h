#pragma once
// The device's unique identifier: made once, at random, and kept in the data folder
// (<data dir>/device-id), so every run on this device reports the same one.
#include <string>

namespace services {

std::string DeviceUniqueIdentifier();

}  // namespace services
