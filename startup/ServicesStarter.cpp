#include "startup/ServicesStarter.h"

#include <filesystem>

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "services/AppsFlyerHelper.h"
#include "services/DebugMode.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemote.h"
#include "startup/ATTHelper.h"
#include "startup/AdsSplashController.h"
#include "startup/SplashFlow.h"
#include "startup/UMP.h"
#include "ui/MainThreadDispatcher.h"

namespace {

void MakeFrom(const char* templateName, bool exists) {
    if (exists) return;
    // A missing template is reported here, once; a broken one also by the loader, with its place.
    std::error_code ec;
    const bool present = std::filesystem::exists(
        engine::Resources::root() + "/templates/" + templateName + ".json", ec);
    engine::Prefab prefab = present ? engine::Resources::Load(templateName) : engine::Prefab();
    if (!prefab || !engine::Instantiate(prefab))
        engine::Log::Error(std::string("ServicesStarter: the template \"") + templateName +
                           "\" could not be made: that service does not run");
}

}  // namespace

void ServicesStarter::MakeServices() {
    MakeFrom("DataManager", DataManager::instance != nullptr);
    MakeFrom("FirebaseManager", Base::FirebaseManager::instance != nullptr);
    MakeFrom("Attribution", AppsFlyerHelper::instance != nullptr);
    MakeFrom("DebugMode", DebugMode::instance != nullptr);
    MakeFrom("UMP", UMP::instance != nullptr);
    MakeFrom("AdsManager", Base::Ads::AdsManager::instance != nullptr);
}

void ServicesStarter::Awake() {
    // The splash started every service and runs each step itself; the loader waits for it.
    if (SplashFlow::StartedThisRun()) return;
    // Raised before the scene loader's first look at it (this component comes first).
    AdsSplashController::IsShowing = true;
    holding_ = true;
    MakeServices();
    StartCoroutine(Run());
}

engine::Routine ServicesStarter::Run() {
    co_await DataManager::DOLoad();
    co_await ATTHelper::DOCheckATT();
    co_await Base::FirebaseRemote::Init();
    co_await Base::FirebaseRemote::Get();
    AdsSplashController::IsShowing = false;
    holding_ = false;
    // Consent comes after the remote configuration, then the ads manager's start. The menu does
    // not wait for them (a form, if one is needed, is drawn over the menu), and they are handed
    // to the main-thread queue so that they outlive this scene.
    MainThreadDispatcher::Enqueue(ConsentThenAds());
}

engine::Routine ServicesStarter::ConsentThenAds() {
    co_await UMP::DOGatherConsent(nullptr, false);
    co_await Base::Ads::AdsManager::DOInit(true);
}

void ServicesStarter::OnDestroy() {
    // Never leave the menu waiting on a starter that is gone.
    if (holding_) AdsSplashController::IsShowing = false;
    holding_ = false;
}
