/*
 * Turns a banner position into a top-left corner and moves the view there. PlaceAdView first
 * converts the view's pixel size to units, then AdViewPointFor scales the safe area to the same
 * units and picks the point.
 */
#include "ads/placements/AdViewPlacement.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "engine/render/Screen.h"
#include "sdk/ads/MobileAds.h"

namespace Base::Ads {

AdViewPoint AdViewPointFor(float w, float h, BannerPos position, std::pair<int, int> offset) {
    const engine::Rect safe = engine::Screen::safeArea();
    const float ratio = safe.height > 0 ? safe.width / safe.height : 1.f;
    float W = sdk::MobileAds::Utils::GetDeviceSafeWidth();
    if (W <= 0) W = 832;
    const float H = W / ratio;
    // Units per screen pixel. A safe area of 1080 x 2160 at y 60 with W 360 gives H 720, k 1/3 and
    // a bottom inset of 20. A 320 x 50 view then has xMax 40, yMax 670, xCenter 20 and yMaxFull
    // 690.
    const float k = safe.height > 0 ? H / safe.height : 1.f;
    const float bottomInset = k * safe.y;
    const int xMax = static_cast<int>(W - w), yMax = static_cast<int>(H - h);
    const int yMaxFull = static_cast<int>(bottomInset + static_cast<float>(yMax));
    const int xCenter = static_cast<int>(static_cast<float>(xMax) * 0.5f);
    const int yCenter = static_cast<int>(static_cast<float>(yMax) * 0.5f);
    const auto [ox, oy] = offset;
    switch (position) {
        // y grows downwards, so subtracting oy makes a positive offset move the view up.
        case BannerPos::Center: return {xCenter + ox, yCenter - oy};
        case BannerPos::TopCenter: return {xCenter + ox, -oy};
        case BannerPos::BottomCenter: return {xCenter + ox, yMax - oy};
        case BannerPos::LeftCenter: return {ox, yCenter - oy};
        case BannerPos::RightCenter: return {xMax + ox, yCenter - oy};
        default: return {xCenter, yMaxFull};
    }
}

void PlaceAdView(const std::shared_ptr<sdk::BannerView>& view, BannerPos position, std::pair<int, int> offset) {
    if (!view) {
        AdsManager::LogError("[AdsManager] SetAdCustomPosition: Ad NULL");
        return;
    }
    float scale = sdk::MobileAds::Utils::GetDeviceScale();
    // A scale of 0 or less becomes infinity on purpose: the finite checks below then replace it
    // with 320 x 50.
    float w = scale > 0 ? view->GetWidthInPixels() / scale : INFINITY;
    float h = scale > 0 ? view->GetHeightInPixels() / scale : INFINITY;
    if (!std::isfinite(w)) w = 320;
    if (!std::isfinite(h)) h = 50;
    const AdViewPoint p = AdViewPointFor(w, h, position, offset);
    view->SetPosition(p.x, p.y);
}

}  // namespace Base::Ads
