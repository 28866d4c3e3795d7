#pragma once
// The banner's placeholder in a screen: shown exactly while ads are shown to the player. Every
// placeholder, shown or not, is known to the ads manager's banner-area update.
#include <vector>

#include "engine/core/Component.h"

namespace Base::Ads {

class AdsBannerObj : public engine::Behaviour {
public:
    static std::vector<AdsBannerObj*>& All();

    void Awake() override;
    void OnDestroy() override;
    void SetActive(bool active);

    template <typename F>
    static void Reflect(F&) {}
};

}  // namespace Base::Ads
