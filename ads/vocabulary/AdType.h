#pragma once
// The kind of an ad. The names reach log lines and analytics, so they are kept letter for letter.
#include <string_view>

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
