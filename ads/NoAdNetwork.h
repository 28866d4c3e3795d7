#pragma once
// The base of an adapter for a network this game does not drive (ironSource, MAX): it never
// has an ad ready; its full-screen side is the interstitial and rewarded slots of AdsBase,
// shown through the adapter's own ShowInterstitial and ShowVideoRewarded. A slot the network
// does not have fails its show within the frame.
#include <string>

#include "ads/AdsBase.h"
#include "ads/IAdsFullScreen.h"

namespace Base::Ads {

template <typename T>
class NoAdNetwork : public AdsBase<T>, public IAdsFullScreen {
public:
    bool InterIsReady() const { return false; }
    bool RewardIsReady() const { return false; }

    bool IsReady(AdType) override { return false; }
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
