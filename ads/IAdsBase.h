#pragma once
// What every network adapter answers besides the shared full-screen handling of AdsBase.
#include <any>

namespace Base::Ads {

class IAdsBase {
public:
    virtual ~IAdsBase() = default;
    virtual void RewardOnReady(std::any obj) = 0;
    virtual void InterOnReady(std::any obj) = 0;
    virtual void BannerInit() = 0;
    virtual void BannerLoad() = 0;
    virtual void BannerShow() = 0;
    virtual void BannerHide() = 0;
    virtual void BannerDestroy() = 0;
};

}  // namespace Base::Ads
