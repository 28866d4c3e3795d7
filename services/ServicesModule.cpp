/*
 * Makes six service components known to the engine's component registry, each under a text name,
 * so that scenes and templates can refer to them by that name.
 */
#include "services/ServicesModule.h"

#include "engine/core/ComponentRegistry.h"
#include "services/AppsFlyerHelper.h"
#include "services/DebugMode.h"
#include "services/DebugModeListenner.h"
#include "services/FacebookSDKHelper.h"
#include "services/FirebaseManager.h"
#include "services/VersionInfo.h"

void RegisterServiceComponents() {
    using engine::ComponentRegistry;
    // The name is registered without the namespace, so data must say "FirebaseManager", not
    // "Base::FirebaseManager".
    ComponentRegistry::Register<Base::FirebaseManager>("FirebaseManager");
    ComponentRegistry::Register<AppsFlyerHelper>("AppsFlyerHelper");
    ComponentRegistry::Register<FacebookSDKHelper>("FacebookSDKHelper");
    ComponentRegistry::Register<DebugMode>("DebugMode");
    ComponentRegistry::Register<DebugModeListenner>("DebugModeListenner");
    ComponentRegistry::Register<VersionInfo>("VersionInfo");
}
