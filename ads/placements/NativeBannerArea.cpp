/*
 * Polls the strip's height after the frame's updates and moves this rectangle's top edge only when
 * the result differs from the last one applied.
 */
#include "ads/placements/NativeBannerArea.h"

#include "ads/placements/NativeBannerSingleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Base::Ads {

void NativeBannerArea::Awake() {
    if (auto* rect = GetComponent<engine::RectTransform>()) authoredTop_ = rect->offsetMax().y;
}

void NativeBannerArea::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect) return;
    // The strip's canvas and this one may scale differently: the strip's pixels decide.
    float scale = 1;
    // Stays 1 without a canvas or with a scale not above 0, which keeps the division below valid.
    if (auto* canvas = GetComponentInParent<engine::Canvas>())
        if (engine::Canvas* root = canvas->rootCanvas(); root && root->scaleFactor() > 0) scale = root->scaleFactor();
    const float lowered = NativeBannerSingleton::FullBannerPixels() / scale;
    if (lowered == lowered_) return;
    lowered_ = lowered;
    // Measured from the authored edge, not the current one, so changes never add up: 150 pixels at
    // scale 1.5 put it 100 units lower.
    rect->SetOffsetMax({rect->offsetMax().x, authoredTop_ - lowered});
}

}  // namespace Base::Ads
