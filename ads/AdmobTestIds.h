#pragma once
// Google's published test ad unit ids, which always fill: every AdMob load uses them while the
// settings' useAdmobTestAdUnitId is on. The first of each pair is for iOS (and macOS), the
// second for every other platform.
#include "engine/core/Platform.h"

namespace Base::Ads::admob_test_ids {

struct Pair {
    const char* ios;
    const char* other;
    const char* Current() const { return engine::PlatformInfo::IsApple() ? ios : other; }
};

inline constexpr Pair kInterstitial{"ca-app-pub-3940256099942544/4411468910", "ca-app-pub-3940256099942544/1033173712"};
inline constexpr Pair kRewarded{"ca-app-pub-3940256099942544/1712485313", "ca-app-pub-3940256099942544/5224354917"};
inline constexpr Pair kRewardedInterstitial{"ca-app-pub-3940256099942544/6978759866",
                                            "ca-app-pub-3940256099942544/5354046379"};
inline constexpr Pair kBanner{"ca-app-pub-3940256099942544/2934735716", "ca-app-pub-3940256099942544/6300978111"};

}  // namespace Base::Ads::admob_test_ids
