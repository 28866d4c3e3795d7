#pragma once
// The base of an adapter for a network this game does not drive (ironSource, MAX): its
// full-screen side is the interstitial and rewarded slots of AdsBase, answered through the
// adapter's own InterIsReady, RewardIsReady, ShowInterstitial and ShowVideoRewarded. A slot
// the network does not have is never ready and a show of it fails within the frame.
#include <string>

#include "ads/AdsBase.h"
#include "ads/IAdsFullScreen.h"

namespace Base::Ads {

template <typename T>
class NoAdNetwork : public AdsBase<T>, public IAdsFullScreen {
public:
    bool IsReady(AdType slot) override {
        return slot == AdType::Inter ? self().InterIsReady() : slot == AdType::Reward && self().RewardIsReady();
    }
    bool IsSetUp(AdType slot) override {
        return slot == AdType::Inter ? this->IsInitInter : slot == AdType::Reward && this->IsInitReward;
    }
    AdEvent Status(AdType slot) override {
        return slot == AdType::Inter    ? this->StatusInter()
               : slot == AdType::Reward ? this->StatusReward()
                                        : AdEvent::None;
    }
    void SetUp(AdType slot) override {
        if (slot == AdType::Inter)
            this->InterInit();
        else if (slot == AdType::Reward)
            this->RewardInit();
    }
    void Show(AdType slot, AdCallback onSuccess, const std::string& placementName,
              const std::string& itemName) override {
        if (slot == AdType::Inter)
            self().ShowInterstitial(std::move(onSuccess), placementName, itemName);
        else if (slot == AdType::Reward)
            self().ShowVideoRewarded(std::move(onSuccess), placementName, itemName);
        else
            this->RunShow([onSuccess = std::move(onSuccess), slot] {
                AdsBase<T>::Answer(onSuccess, AdEvent::ShowFailed, slot);
            });
    }

private:
    T& self() { return static_cast<T&>(*this); }
};

}  // namespace Base::Ads
