/*
 * Makes the ad components known to the engine by name and binds the named UI methods their buttons
 * call. One call does all of it, and further calls return at once. A press in the test panel
 * travels from UiMethods through the handler here to AdsTestPanel::Press.
 */
#include "ads/placements/PlacementsModule.h"

#include "ads/placements/AdmobAppOpen.h"
#include "ads/placements/AdmobInterstitial.h"
#include "ads/placements/AdmobMrec.h"
#include "ads/placements/AdmobMrecInter.h"
#include "ads/placements/AdsManagerMrecHelper.h"
#include "ads/placements/AdsManagerUI.h"
#include "ads/placements/AdsTestPanel.h"
#include "ads/placements/AdvertyGO.h"
#include "ads/placements/ControlBannerAds.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiMethods.h"
#include "services/DebugMode.h"

void RegisterAdsPlacementComponents() {
    // Set before the registrations and never cleared, so they run once per process however many
    // callers ask. The plain flag has no lock.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    using engine::UiArgs;
    using engine::UiMethods;
    using namespace Base::Ads;
    // Scenes and templates refer to components by these strings, so changing one means changing
    // the data that uses it.
    ComponentRegistry::Register<ControlBannerAds>("ControlBannerAds");
    ComponentRegistry::Register<AdsManagerUI>("AdsManagerUI");
    ComponentRegistry::Register<AdvertyGO>("AdvertyGO");
    ComponentRegistry::Register<AdmobAppOpen>("AdmobAppOpen");
    ComponentRegistry::Register<AdmobInterstitial>("AdmobInterstitial");
    ComponentRegistry::Register<AdmobMrec>("AdmobMrec");
    ComponentRegistry::Register<AdmobMrecInter>("AdmobMrecInter");
    ComponentRegistry::Register<AdsManagerMrecHelper>("AdsManagerMrecHelper");
    ComponentRegistry::Register<AdsTestPanel>("AdsTestPanel");
    // One method serves all the panel's buttons: the argument's text carries the button name, and
    // Press picks the action.
    UiMethods::Register<AdsTestPanel>(
        "AdsTest", [](AdsTestPanel& p, const UiArgs& a) { p.Press(std::string(a.text)); });
    UiMethods::Register<AdmobMrecInter>("Close",
                                        [](AdmobMrecInter& m, const UiArgs&) { m.Close(); });
    // The debug panel knows nothing of ads: its button names this, which the ads add.
    UiMethods::Register<DebugMode>("OpenAdsTest",
                                   [](DebugMode&, const UiArgs&) { AdsTestPanel::Toggle(); });
}
