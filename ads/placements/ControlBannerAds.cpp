#include "ads/placements/ControlBannerAds.h"

#include "ads/AdsManager.h"

namespace Base::Ads {

void ControlBannerAds::OnEnable() { Apply(isCheck); }

void ControlBannerAds::OnDisable() { Apply(!isCheck); }

void ControlBannerAds::Apply(bool show) {
    // Just clear of the screen's left edge and of the banner strip.
    if (show)
        AdsManager::ShowMrec(BannerPos::LeftCenter, {24, 22});
    else
        AdsManager::HideMrec();
}

}  // namespace Base::Ads
