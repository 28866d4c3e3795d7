#pragma once
// Where a banner view goes for a BannerPos and an offset: its top-left corner in
// density-independent units, worked out from the device's safe width and the screen's safe
// area, so the view lands at the same place of the safe area on every screen shape.
//
//   Center: (xCenter + ox, yCenter - oy)   TopCenter: (xCenter + ox, -oy)
//   BottomCenter: (xCenter + ox, yMax - oy)   LeftCenter: (ox, yCenter - oy)
//   RightCenter: (xMax + ox, yCenter - oy)   None: (xCenter, yMaxFull), offset ignored
#include <memory>
#include <utility>

#include "ads/vocabulary/BannerPos.h"
#include "sdk/ads/BannerView.h"

namespace Base::Ads {

struct AdViewPoint {
    int x = 0, y = 0;
};

// The point for a view of w × h units (the SDK's device scale and safe width; a safe width of
// 0 counts as 832).
AdViewPoint AdViewPointFor(float w, float h, BannerPos position, std::pair<int, int> offset);
// Moves the view there; an empty view is an error, logged.
void PlaceAdView(const std::shared_ptr<sdk::BannerView>& view, BannerPos position, std::pair<int, int> offset);

}  // namespace Base::Ads
