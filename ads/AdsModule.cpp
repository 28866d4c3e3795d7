/*
 * Ties component classes to text names in the engine's component registry, in one function that
 * keeps no state and has to run before those names are looked up.
 */
#include "ads/AdsModule.h"

#include "ads/AdmobHelper.h"
#include "ads/AdsBannerArea.h"
#include "ads/AdsBannerObj.h"
#include "ads/AdsManager.h"
#include "ads/AdsToast.h"
#include "ads/AdvertyHelper.h"
#include "ads/IronHelper.h"
#include "ads/MaxHelper.h"
#include "engine/core/ComponentRegistry.h"

void RegisterAdsComponents() {
    using engine::ComponentRegistry;
    // The name is a string of its own, so renaming the class leaves it as it was; change the two
    // separately.
    ComponentRegistry::Register<Base::Ads::AdsManager>("AdsManager");
    ComponentRegistry::Register<Base::Ads::AdmobHelper>("AdmobHelper");
    ComponentRegistry::Register<Base::Ads::AdsToast>("AdsToast");
    ComponentRegistry::Register<Base::Ads::AdsBannerArea>("AdsBannerArea");
    ComponentRegistry::Register<Base::Ads::AdsBannerObj>("AdsBannerObj");
    ComponentRegistry::Register<Base::Ads::IronHelper>("IronHelper");
    ComponentRegistry::Register<Base::Ads::MaxHelper>("MaxHelper");
    ComponentRegistry::Register<Base::Ads::AdvertyHelper>("AdvertyHelper");
}
