#pragma once
// What every network adapter answers besides the shared full-screen handling of AdsBase.
#include <any>
#include <optional>

#include "engine/math/Vector2.h"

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
    // The banner on screen now, in screen pixels: (0, 0) while none shows; empty where the
    // network cannot tell (the screens then keep room by the placeholder's proportions).
    virtual std::optional<engine::Vector2> BannerPixels() const { return std::nullopt; }
};

}  // namespace Base::Ads
