#pragma once
// Starts the attribution SDK with the app's developer key and app id (from the ads settings),
// receives its conversion and deep-link callbacks, and starts ad-revenue reporting once, on the
// first conversion answer (success or failure). One per run; it survives scene loads.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/AppsFlyer.h"

class AppsFlyerHelper : public engine::Behaviour, public sdk::IAppsFlyerConversionData {
public:
    static AppsFlyerHelper* instance;

    bool isDebug = false;           // the SDK's debug logging
    bool getConversionData = true;  // whether this component receives the conversion callbacks
    bool isAppsFlyerAdRevenueStarted = false;

    template <typename F>
    static void Reflect(F& f) {
        f("isDebug", &AppsFlyerHelper::isDebug);
        f("getConversionData", &AppsFlyerHelper::getConversionData);
    }

    // From the ads settings record; empty without one.
    static std::string devKey();
    static std::string appID();

    // Starts the SDK; without ads settings or with an empty key it is not started (logged).
    void StartSDK();
    static engine::Routine RequestAuthorization();

    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartAdRevenueOnce();
};
