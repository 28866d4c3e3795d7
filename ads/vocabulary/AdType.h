#pragma once
// The kind of an ad. The names reach log lines and analytics, so they are kept letter for letter.
#include <string_view>

#include "engine/core/Reflection.h"

namespace Base::Ads {

enum class AdType : int {
    Inter = 0,
    Reward = 1,
    Banner = 2,
    AppOpen = 3,
    Mrec = 4,
    RewardInter = 5,
    InterOpen = 6,
    MrecOpen = 7,
    MrecInter = 8,
    InGame = 9,
    Native = 10,
    NativeInter = 11,
};

std::string_view ToString(AdType type);

}  // namespace Base::Ads

// Scene and template files name a placement's kind as written here.
KS_ENUM_NAMES(Base::Ads::AdType, "Inter", "Reward", "Banner", "AppOpen", "Mrec", "RewardInter", "InterOpen", "MrecOpen",
              "MrecInter", "InGame", "Native", "NativeInter");
