#pragma once
// The full-screen side of a network adapter, as the interstitial and rewarded requests use it:
// whether a slot holds a showable ad, its status and set-up, the network's own show and, for
// AdMob, its start-up. A slot is named by its kind: Inter, Reward or RewardInter (AdMob's
// rewarded interstitial); a network without such a slot answers "not ready", "not set up".
// An adapter on the manager without this side is a network with nothing to show.
#include <functional>
#include <string>

#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/AdType.h"
#include "engine/core/Routine.h"

namespace Base::Ads {

class IAdsFullScreen {
public:
    virtual ~IAdsFullScreen() = default;

    // The slot holds an ad that its network reports showable now.
    virtual bool IsReady(AdType slot) = 0;
    // The slot has taken its ids and started loading once.
    virtual bool IsSetUp(AdType slot) = 0;
    virtual AdEvent Status(AdType slot) = 0;
    // Sets the slot up and starts its load (InterInit, RewardInit, RewardInterInit).
    virtual void SetUp(AdType slot) = 0;
    // Starts the network's show routine for the slot on the adapter; the callback hears what
    // that network promises for a show: the common steps of AdsBase and their outcomes, or at
    // once a failure on a network that never has an ad.
    virtual void Show(AdType slot, AdCallback onSuccess, const std::string& placementName,
                      const std::string& itemName) = 0;
    // The network's start-up; onInitDone hears whether the network is started. Only AdMob is
    // started by the requests; a network that is not says false.
    virtual engine::Routine DOInit(std::function<void(bool)> onInitDone, bool loadOnInitDone) {
        (void)loadOnInitDone;
        if (onInitDone) onInitDone(false);
        co_return;
    }
};

}  // namespace Base::Ads
