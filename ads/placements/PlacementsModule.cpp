#include "ads/placements/PlacementsModule.h"

#include "ads/placements/AdsManagerUI.h"
#include "ads/placements/AdvertyGO.h"
#include "ads/placements/ControlBannerAds.h"
#include "engine/core/ComponentRegistry.h"

void RegisterAdsPlacementComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Base::Ads::ControlBannerAds>("ControlBannerAds");
    ComponentRegistry::Register<Base::Ads::AdsManagerUI>("AdsManagerUI");
    ComponentRegistry::Register<Base::Ads::AdvertyGO>("AdvertyGO");
}
