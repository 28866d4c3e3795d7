#pragma once
// The banner's placeholder in a screen: shown exactly while ads are shown to the player. It
// takes the size of the banner on screen (none while the banner is hidden or not loaded) in
// the units of its canvas, or, where the banner network cannot tell, the banner's proportions
// across its parent's short side, and publishes its height as the room the banner areas keep
// free. Every placeholder, shown or not, is known to the ads manager's banner-area update.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"

namespace Base::Ads {

class AdsBannerObj : public engine::Behaviour {
public:
    static std::vector<AdsBannerObj*>& All();

    engine::Ref<engine::AspectRatioFitter> aspectRatioFitter;  // the one on this object when not set
    engine::Ref<engine::RectTransform> parent;                 // the rectangle followed; the parent's when not set
    float defaultScreenWidth = 480;                            // reference for aspectRatio
    float defaultAspectRatio = 6.8f;                           // banner width / height
    float aspectRatio = 6.8f;                                  // parent's short side / defaultScreenWidth
    engine::Vector2 parentSizeDelta{0, 0};                     // the parent's size seen last
    bool isDebug = false;

    template <typename F>
    static void Reflect(F& f) {
        f("aspectRatioFitter", &AdsBannerObj::aspectRatioFitter)("parent", &AdsBannerObj::parent);
        f("defaultScreenWidth", &AdsBannerObj::defaultScreenWidth)("defaultAspectRatio", &AdsBannerObj::defaultAspectRatio);
        f("isDebug", &AdsBannerObj::isDebug);
    }

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override { CheckRatio(); }
    // After the frame's updates: follows a change of the parent's size or of the banner.
    void CheckRatio();
    void SetActive(bool active);

private:
    engine::RectTransform* rectTransform_ = nullptr;
    std::optional<engine::Vector2> bannerSeen_;  // the banner's pixels seen last
    bool measured_ = false;
};

}  // namespace Base::Ads
