#include "ads/placements/NativeAdsModule.h"

#include "ads/placements/AdmobNativeUI.h"
#include "ads/placements/NativeBannerArea.h"
#include "ads/placements/NativeBannerSingleton.h"
#include "engine/core/ComponentRegistry.h"
// The reflected references need their types whole.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void RegisterNativeAdComponents() {
    static bool done = false;  // the app and the menus' screens both ask for them
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Base::Ads::AdmobNativeUI>("AdmobNativeUI");
    ComponentRegistry::Register<Base::Ads::NativeBannerSingleton>("NativeBannerSingleton");
    ComponentRegistry::Register<Base::Ads::NativeBannerArea>("NativeBannerArea");
}
