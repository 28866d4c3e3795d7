#pragma once
// The MAX adapter. This game drives no MAX SDK: the adapter reads its ad unit ids, keeps and
// reports its slot statuses (the rectangle's too), never has an ad ready and answers every
// show request at once with a failure, so the show flows fall back to AdMob.
#include <string>

#include "ads/NoAdNetwork.h"

namespace Base::Ads {

class MaxHelper : public NoAdNetwork<MaxHelper> {
public:
    std::string SDK_KEY;  // not filled in this game
    std::string interId;
    std::string rewardId;
    std::string bannerId;
    std::string appOpenUnitId;  // read, not used
    std::string mrecUnitId;
    bool BannerIsInit = false;
    AdEvent rectangleStatus = AdEvent::None;
    std::string rectanglePlacementName = "default";  // reported as the item too
    bool MRecIsInit = false;
    bool rectangleIsReady = false;  // nothing sets it in this game

    MaxHelper() { mediation = AdMediation::MAX; }

    template <typename F>
    static void Reflect(F&) {}

    // Reads the platform's MAX ids; the retry counts keep their default of 3.
    void Init(bool isDebug);
    // Answered (ShowFailed, Reward) within the frame; the slot status is left as it is.
    void ShowVideoRewarded(AdCallback onSuccess, const std::string& placementName,
                           const std::string& itemName);

    AdEvent StatusRectangle() const { return rectangleStatus; }
    // Reports ShowRequest, then Show with a ready rectangle or ShowNotAvailable.
    void MrecShow();
    void MrecHide() {}


    void RewardInit() override;
    void RewardLoad() override;
    void InterInit() override;
    void InterLoad() override;
    void RewardOnReady(std::any) override {}
    void InterOnReady(std::any obj) override;
    void BannerInit() override;
    void BannerLoad() override;
    void BannerShow() override {}
    void BannerHide() override {}
    void BannerDestroy() override;

    // The banner's outcomes, as the network would report them.
    void OnBannerAdLoaded();
    void OnBannerAdLoadFailed() {}

private:
    void SetStatusRectangle(AdEvent value);
    void RectangleSetUp();
    void RectangleLoad();
    bool BannerIdMissing() const;
};

}  // namespace Base::Ads
