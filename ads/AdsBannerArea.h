#pragma once
// A UI rectangle that makes room for the banner: its bottom (or, for a banner at the top, its
// top) anchor moves in by the banner's share of the screen height; with ads off it keeps the
// anchors it was laid out with.
#include "ads/vocabulary/BannerPos.h"
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Base::Ads {

class AdsBannerArea : public engine::Behaviour {
public:
    engine::Vector2 anchorMin{0, 0};
    engine::Vector2 anchorMax{1, 1};

    void Awake() override;
    void OnEnable() override;   // registers and refreshes the areas
    void OnDisable() override;  // unregisters
    void SetArea(float newAnchor, BannerPos bannerPos);
    // A screen opened after the last refresh (a panel shown while the game is paused, when the
    // refresh's wait stands still) takes the room that refresh gave the others at once.
    static void ForgetLastArea();

    template <typename F>
    static void Reflect(F&) {}

private:
    engine::RectTransform* rect_ = nullptr;
};

}  // namespace Base::Ads
