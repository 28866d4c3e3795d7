/*
 * Starts the AppsFlyer SDK with values from the ads settings and receives its callbacks. StartSDK
 * registers this object for them only when conversion data is wanted. The first conversion answer,
 * good or bad, then starts ad revenue reporting; the app-open callbacks only log and check their
 * data.
 */
#include "services/AppsFlyerHelper.h"

#include "ads/vocabulary/AdsSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "sdk/AppsFlyerAdRevenue.h"

namespace {

constexpr const char* kTag = "[AppsFlyer] ";

// Parsed as the SDK would hand it on; nothing here reads the values.
void ParseCallbackData(const char* callback, const std::string& data) {
    // A parse error is logged and goes no further, so after bad conversion data the caller still
    // starts ad revenue.
    try {
        sdk::AppsFlyer::CallbackStringToDictionary(data);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string(kTag) + callback + ": " + e.what());
    }
}

}  // namespace

AppsFlyerHelper* AppsFlyerHelper::instance = nullptr;

// Without settings this is empty, which StartSDK treats like a missing key.
std::string AppsFlyerHelper::devKey() {
    const auto* s = Base::Ads::AdsSettings::Instance();
    return s ? s->AppsFlyerDevKey : std::string();
}

std::string AppsFlyerHelper::appID() {
    const auto* s = Base::Ads::AdsSettings::Instance();
    return s ? s->AppleAppId : std::string();
}

void AppsFlyerHelper::Awake() { engine::ClaimSingleton(instance, this); }

void AppsFlyerHelper::OnDestroy() { engine::ReleaseSingleton(instance, this); }

void AppsFlyerHelper::Start() {
    // An instance that does not hold the singleton leaves the SDK alone.
    if (instance != this) return;
    sdk::AppsFlyer::waitForATTUserAuthorizationWithTimeoutInterval(60);
}

void AppsFlyerHelper::StartSDK() {
    const std::string key = devKey();
    // An empty key has two causes, so the settings are looked up again to log the right one.
    if (key.empty()) {
        engine::Log::Error(std::string(kTag) +
                           (Base::Ads::AdsSettings::Instance()
                                ? "StartSDK: the ads settings hold no AppsFlyerDevKey"
                                : "StartSDK: no ads settings") +
                           ": the SDK is not started");
        return;
    }
    sdk::AppsFlyer::setIsDebug(isDebug);
    // Must come before startSDK, as it hands over the key and the callback object. That object is
    // passed as a plain pointer to this component, or null when conversion data is off.
    sdk::AppsFlyer::initSDK(key, appID(), getConversionData ? this : nullptr);
    sdk::AppsFlyer::startSDK();
    if (isDebug) sdk::AppsFlyer::AFLog("StartSDK", "appID " + appID());
}

engine::Routine AppsFlyerHelper::RequestAuthorization() {
    engine::Log::Info(std::string(kTag) + "RequestAuthorization...");
    co_await engine::WaitForSeconds{0.1f};
}

void AppsFlyerHelper::onConversionDataSuccess(const std::string& conversionData) {
    sdk::AppsFlyer::AFLog("onConversionDataSuccess", conversionData);
    ParseCallbackData("onConversionDataSuccess", conversionData);
    StartAdRevenueOnce();
}

void AppsFlyerHelper::onConversionDataFail(const std::string& error) {
    engine::Log::Error(std::string(kTag) + "onConversionDataFail: " + error);
    // A failed conversion lookup does not hold back ad revenue.
    StartAdRevenueOnce();
}

void AppsFlyerHelper::onAppOpenAttribution(const std::string& attributionData) {
    sdk::AppsFlyer::AFLog("onAppOpenAttribution", attributionData);
    ParseCallbackData("onAppOpenAttribution", attributionData);
}

void AppsFlyerHelper::onAppOpenAttributionFailure(const std::string& error) {
    engine::Log::Error(std::string(kTag) + "onAppOpenAttributionFailure: " + error);
}

void AppsFlyerHelper::StartAdRevenueOnce() {
    if (isAppsFlyerAdRevenueStarted) return;
    // Set before starting, so a further conversion callback returns at the check above.
    isAppsFlyerAdRevenueStarted = true;
    sdk::AppsFlyerAdRevenue::setIsDebug(isDebug);
    sdk::AppsFlyerAdRevenue::start();
    engine::Log::Info(std::string(kTag) + "AppsFlyerAdRevenue Start");
}
