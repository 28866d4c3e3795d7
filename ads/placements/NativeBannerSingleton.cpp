/*
 * Counts load requests for the native ad views and remembers whether the square one is active. The
 * static calls forward to the shared instance, which exists between Awake and OnDestroy, and do
 * nothing without one.
 */
#include "ads/placements/NativeBannerSingleton.h"

#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"

namespace Base::Ads {

NativeBannerSingleton* NativeBannerSingleton::instance = nullptr;

void NativeBannerSingleton::Awake() { engine::ClaimSingleton(instance, this); }
void NativeBannerSingleton::OnDestroy() { engine::ReleaseSingleton(instance, this); }

engine::Camera* NativeBannerSingleton::cameraUI() { return instance ? instance->CameraUI.get() : nullptr; }

void NativeBannerSingleton::LoadNativeAds() {
    loadRequests += 2;  // the square and the full view
}

void NativeBannerSingleton::ActiveMrecNative(bool isActive) {
    // Releasing leaves the count alone. LoadNativeAds followed by a call with true gives 2 + 1 =
    // 3.
    if (isActive) ++loadRequests;
    squareActive = isActive;
}

void NativeBannerSingleton::LoadNativeAdsIfPresent() {
    if (instance) instance->LoadNativeAds();
}

void NativeBannerSingleton::ActiveMrecNativeIfPresent(bool isActive) {
    if (instance) instance->ActiveMrecNative(isActive);
}

}  // namespace Base::Ads
