/*
 * Binds the names that scenes and templates use to the start-up's component types. The strings are
 * keys of their own: renaming a class must leave them as they are, or saved data no longer finds
 * it.
 */
#include "startup/StartupModule.h"

#include "ads/placements/AdmobInterstitial.h"
#include "ads/placements/AdmobMrec.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/AppsFlyerHelper.h"
#include "startup/ATTHelper.h"
#include "startup/AdsSplash.h"
#include "startup/AdsSplashController.h"
#include "startup/BrandItemController.h"
#include "startup/InAppUpdate.h"
#include "startup/ServicesStarter.h"
#include "startup/UMP.h"

void RegisterStartupComponents() {
    engine::ComponentRegistry::Register<ServicesStarter>("ServicesStarter");
    engine::ComponentRegistry::Register<UMP>("UMP");
    engine::ComponentRegistry::Register<ATTHelper>("ATTHelper");
    engine::ComponentRegistry::Register<InAppUpdate>("InAppUpdate");
    engine::ComponentRegistry::Register<AdsSplashController>("AdsSplashController");
    engine::ComponentRegistry::Register<AdsSplash>("AdsSplash");
    engine::ComponentRegistry::Register<BrandItemController>("BrandItemController");
    // Sets the ads manager's consent hooks, which are static and so need no UMP object to exist
    // yet.
    UMP::AnswerForAds();
}
