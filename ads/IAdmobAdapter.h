#pragma once
// What the ads manager asks of the AdMob adapter beside its full-screen side (IAdsFullScreen):
// the rectangle and the app-open show. The AdMob adapter implements it beside AdsBase; the
// manager finds it in its "admob" slot.
#include <string>
#include <utility>

#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/BannerPos.h"
#include "engine/core/Routine.h"

namespace Base::Ads {

class IAdmobAdapter {
public:
    virtual ~IAdmobAdapter() = default;

    virtual void MrecShow(BannerPos position, std::pair<int, int> offsetPosition,
                          const std::string& placementName, const std::string& itemName) = 0;
    virtual void MrecHide() = 0;
    // Loads and shows the app-open ad, waiting up to timeOut seconds for the load; ends when
    // the ad is gone (at once without an app-open placement).
    virtual engine::Routine DOShowAppOpen(AdCallback result, std::string placementName,
                                          std::string itemName, float timeOut) = 0;
};

}  // namespace Base::Ads
