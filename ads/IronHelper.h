#pragma once
// The ironSource adapter. This game drives no ironSource SDK: the adapter reads its app key,
// keeps and reports its slot statuses, never has an ad ready and answers every show request
// at once with a failure, so the show flows fall back to AdMob. Its banner only asks to load,
// so no ironSource banner is ever shown.
#include <string>

#include "ads/NoAdNetwork.h"
#include "ads/vocabulary/BannerPos.h"

namespace Base::Ads {

class IronHelper : public NoAdNetwork<IronHelper> {
public:
    std::string appKey = "UnSupport";
    bool BannerIsInit = true;    // cleared when the banner is destroyed
    bool tryLoadBanner = false;  // the one banner retry has been used

    IronHelper() { mediation = AdMediation::IRON; }

    template <typename F>
    static void Reflect(F&) {}

    // Reads the app key of the platform and the retry count; an error is logged and reported
    // as "ad_init_exception".
    void Init(bool isDebug);
    // Answered (ShowFailed, Reward) within the frame; the slot status is left as it is.
    void ShowVideoRewarded(AdCallback onSuccess, const std::string& placementName,
                           const std::string& itemName);
    // Moves the banner: destroyed now, the new position stored, started again 1.5 s later.
    void BannerPosition(BannerPos pos);


    void RewardInit() override {}
    void RewardLoad() override {}
    void InterInit() override {}
    void InterLoad() override {}
    void RewardOnReady(std::any) override {}
    void InterOnReady(std::any) override {}
    void BannerInit() override;
    void BannerLoad() override;
    void BannerShow() override;
    void BannerHide() override;
    void BannerDestroy() override;

    // The banner's outcomes, as the network would report them.
    void OnBannerAdLoadFailed();
    void OnBannerAdLoaded();
    void OnBannerAdShown();

private:
    void BannerLine(const std::string& what) const;
};

}  // namespace Base::Ads
