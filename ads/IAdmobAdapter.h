#pragma once
// What the ads manager asks of the AdMob adapter beyond what every adapter answers (IAdsBase):
// the start routine, the set-up of its slots for a backup start, whether an ad is ready, the
// rectangle and the app-open show. The AdMob adapter implements it beside AdsBase; the
// manager finds it in its "admob" slot.
#include <functional>
#include <string>
#include <utility>

#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/BannerPos.h"
#include "engine/core/Routine.h"

namespace Base::Ads {

class IAdmobAdapter {
public:
    virtual ~IAdmobAdapter() = default;

    // Starts the SDK once (a second caller waits for the first start); onInitDone hears the
    // outcome; loadOnInitDone also sets up and loads the interstitial and rewarded slots.
    virtual engine::Routine DOInit(std::function<void(bool)> onInitDone, bool loadOnInitDone) = 0;
    virtual bool InterSlotIsSetUp() const = 0;
    virtual bool RewardSlotIsSetUp() const = 0;
    virtual void InterInit() = 0;
    virtual void RewardInit() = 0;
    virtual void RewardInterInit() = 0;

    // A loaded ad that the SDK reports as showable.
    virtual bool InterIsReady() = 0;
    virtual bool RewardIsReady() = 0;

    virtual void MrecShow(BannerPos position, std::pair<int, int> offsetPosition,
                          const std::string& placementName, const std::string& itemName) = 0;
    virtual void MrecHide() = 0;
    // Loads and shows the app-open ad, waiting up to timeOut seconds for the load; ends when
    // the ad is gone (at once without an app-open placement).
    virtual engine::Routine DOShowAppOpen(AdCallback result, std::string placementName,
                                          std::string itemName, float timeOut) = 0;
};

// Runs one of the adapter's routines on the adapter itself and ends when it ends: the routine
// stops with the adapter, so a wait on it never outlives the adapter.
engine::Routine RunOnAdapter(IAdmobAdapter* adapter, engine::Routine routine);

}  // namespace Base::Ads
