#include "ads/placements/NativeAdsModule.h"

#include "ads/placements/AdmobNativeUI.h"
#include "ads/placements/NativeBannerArea.h"
#include "ads/placements/NativeBannerSingleton.h"
#include "engine/core/ComponentRegistry.h"

void RegisterNativeAdComponents() {
    static bool done = false;  // the app and the menus' screens both ask for them
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Base::Ads::AdmobNativeUI>("AdmobNativeUI");
    ComponentRegistry::Register<Base::Ads::NativeBannerSingleton>("NativeBannerSingleton");
    ComponentRegistry::Register<Base::Ads::NativeBannerArea>("NativeBannerArea");
}
