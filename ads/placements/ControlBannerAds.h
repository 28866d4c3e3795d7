#pragma once
// Brings the rectangle ad up at the left centre with the screen it sits on and takes it away
// when the screen closes; with isCheck clear it does the opposite (a screen that must stay
// clear of the rectangle hides it while open and gives it back on close).
#include "engine/core/Component.h"

namespace Base::Ads {

class ControlBannerAds : public engine::Behaviour {
public:
    bool isCheck = true;

    template <typename F>
    static void Reflect(F& f) {
        f("isCheck", &ControlBannerAds::isCheck);
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    static void Apply(bool show);
};

}  // namespace Base::Ads
