#pragma once
// The stand-in's pictures, drawn over everything else on the engine's 2D overlay: the test
// banners at their places and the full-screen test ad with its kind, unit id, reward countdown
// and close button.
namespace sdk {

class AdsStandIn;

// Submits this frame's ad drawing (nothing when frames are not drawn).
void DrawAds(const AdsStandIn& ads);

// Above any canvas of the game.
inline constexpr int kAdsSortOrder = 1 << 30;

}  // namespace sdk
