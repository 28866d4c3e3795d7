#pragma once
// The two native views that live across scenes, and the UI camera the menu and game scenes
// stack over their main camera: the square card (shown in the menus where a rectangle ad
// would stand) and the full-width strip at the top. LoadNativeAds loads both;
// ActiveMrecNative(true) loads the square one and false takes it down. The strip is kept
// adUseNativeBannerHeight high.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace Base::Ads {

class AdmobNativeUI;

class NativeBannerSingleton : public engine::Behaviour {
public:
    static NativeBannerSingleton* instance;
    engine::Ref<engine::Camera> CameraUI;
    engine::Ref<AdmobNativeUI> nativeAdsSquare;
    engine::Ref<AdmobNativeUI> nativeAdsFull;

    template <typename F> static void Reflect(F& f) {
        f("CameraUI", &NativeBannerSingleton::CameraUI);
        f("nativeAdsSquare", &NativeBannerSingleton::nativeAdsSquare);
        f("nativeAdsFull", &NativeBannerSingleton::nativeAdsFull);
    }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The instance's UI camera, or null without a singleton.
    static engine::Camera* cameraUI();
    void LoadNativeAds();
    void ActiveMrecNative(bool isActive);

    // Calls that skip a missing singleton (a scene started on its own has none).
    static void LoadNativeAdsIfPresent();
    static void ActiveMrecNativeIfPresent(bool isActive);

    // The full strip's height on screen (pixels) while it shows an ad or replaces one, else 0.
    static float FullBannerPixels();

private:
    void SizeFullBanner();
};

}  // namespace Base::Ads
