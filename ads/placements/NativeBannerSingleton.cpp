/*
 * Holds the shared instance and routes ad requests to its two native views, either of which may be
 * unset. The static calls go through instance and, without one, do nothing or return null or 0, so
 * callers need no test of their own. SizeFullBanner runs in Awake and again each frame to apply
 * the configured height, and FullBannerPixels reports the height on screen, which NativeBannerArea
 * uses to make room.
 */
#include "ads/placements/NativeBannerSingleton.h"

#include <cmath>

#include "ads/AdsManager.h"
#include "ads/placements/AdmobNativeUI.h"
#include "data/GameConfig.h"
#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Base::Ads {

NativeBannerSingleton* NativeBannerSingleton::instance = nullptr;

void NativeBannerSingleton::Awake() {
    if (!engine::ClaimSingleton(instance, this)) return;
    SizeFullBanner();
}

void NativeBannerSingleton::OnDestroy() { engine::ReleaseSingleton(instance, this); }

// The remote height may change after a fetch; a frame's check costs nothing.
void NativeBannerSingleton::Update() { SizeFullBanner(); }

void NativeBannerSingleton::SizeFullBanner() {
    if (!nativeAdsFull) return;
    auto* rect = nativeAdsFull->GetComponent<engine::RectTransform>();
    const float height = AdsManager::GameConfig()->adUseNativeBannerHeight;
    // The negated comparison also rejects NaN, and isfinite rejects infinity; an unusable height
    // leaves the strip at its present size.
    if (!rect || !(height > 0) || !std::isfinite(height)) return;
    // Written only on a difference, so the check in Update does not set the rectangle each frame.
    if (rect->sizeDelta().y != height) rect->SetSizeDelta({rect->sizeDelta().x, height});
}

engine::Camera* NativeBannerSingleton::cameraUI() { return instance ? instance->CameraUI.get() : nullptr; }

void NativeBannerSingleton::LoadNativeAds() {
    if (nativeAdsSquare) nativeAdsSquare->LoadAd();
    if (nativeAdsFull) nativeAdsFull->LoadAd();
}

void NativeBannerSingleton::ActiveMrecNative(bool isActive) {
    if (!nativeAdsSquare) return;
    if (isActive) nativeAdsSquare->LoadAd();
    else nativeAdsSquare->DestroyAd();
}

void NativeBannerSingleton::LoadNativeAdsIfPresent() {
    if (instance) instance->LoadNativeAds();
}

void NativeBannerSingleton::ActiveMrecNativeIfPresent(bool isActive) {
    if (instance) instance->ActiveMrecNative(isActive);
}

float NativeBannerSingleton::FullBannerPixels() {
    // While a shown strip waits for its replacement the room stays, so the rows do not jump.
    const AdmobNativeUI* strip = instance ? instance->nativeAdsFull.get() : nullptr;
    if (!strip || !(strip->shown() || strip->refreshing())) return 0;
    auto* rect = instance->nativeAdsFull->GetComponent<engine::RectTransform>();
    // The world rectangle rather than sizeDelta, which is in the strip's own canvas units: the
    // caller divides by the scale of a different canvas.
    return rect ? rect->worldRect().height : 0;
}

}  // namespace Base::Ads
