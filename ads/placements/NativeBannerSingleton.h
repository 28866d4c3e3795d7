#pragma once
// The native-ad singleton the menus call: LoadNativeAds loads both native views,
// ActiveMrecNative(true) loads the square one and false releases it. While no singleton is
// in the scene (this build has no native views) callers skip it.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}

namespace Base::Ads {

class NativeBannerSingleton : public engine::Behaviour {
public:
    static NativeBannerSingleton* instance;
    engine::Ref<engine::Camera> CameraUI;  // the camera the native views draw with

    template <typename F> static void Reflect(F& f) { f("CameraUI", &NativeBannerSingleton::CameraUI); }

    void Awake() override;
    void OnDestroy() override;

    // The instance's UI camera, or null without a singleton.
    static engine::Camera* cameraUI();
    void LoadNativeAds();
    void ActiveMrecNative(bool isActive);

    // Calls that skip a missing singleton.
    static void LoadNativeAdsIfPresent();
    static void ActiveMrecNativeIfPresent(bool isActive);

    int loadRequests = 0;     // LoadAd requests made to the views, for the views to pick up
    bool squareActive = false;
};

}  // namespace Base::Ads
