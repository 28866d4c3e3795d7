#pragma once
// The base of an adapter for a network this game does not drive (ironSource, MAX): it never
// has an ad ready; its full-screen side is the interstitial and rewarded slots of AdsBase,
// shown through ShowInterstitial (here) and the adapter's own ShowVideoRewarded. A slot the
// network does not have fails its show within the frame.
#include <string>

#include "ads/AdsBase.h"
#include "ads/IAdsFullScreen.h"

namespace Base::Ads {

template <typename T>
class NoAdNetwork : public AdsBase<T>, public IAdsFullScreen {
public:
    bool InterIsReady() const { return false; }

    // Answered (ShowFailed, Inter) within the frame, after noting the placement and setting up
    // the slot; its status is left as it is.
    void ShowInterstitial(AdCallback onSuccess, const std::string& placementName, const std::string& itemName) {
        this->RunShow([this, onSuccess = std::move(onSuccess), placementName, itemName] {
            this->interPlacemenetName = placementName;
            this->interItemName = itemName;
            if (!this->IsInitInter) this->InterInit();
            AdsBase<T>::Answer(onSuccess, AdEvent::ShowFailed, AdType::Inter);
        });
    }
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
