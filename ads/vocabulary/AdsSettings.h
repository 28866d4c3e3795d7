#pragma once
// The authored ads settings record (assets/settings/AdsSettingsAsset.json), read once a run.
// For now it holds what the attribution start needs; the ads core adds the networks, banner
// and rectangle settings and the ad unit ids.
#include <string>

namespace Base::Ads {

class AdsSettings {
public:
    // The attribution SDK's developer key: a deployment secret, set here and never logged.
    std::string AppsFlyerDevKey;
    std::string AppleAppId;  // the store app id for the attribution SDK on iOS

    template <typename F>
    static void Reflect(F& f) {
        f("AppsFlyerDevKey", &AdsSettings::AppsFlyerDevKey);
        f("AppleAppId", &AdsSettings::AppleAppId);
    }

    // The cached record, loaded from "AdsSettingsAsset" on first use; null when the resource
    // is missing or is not a record (logged once). Fields in error keep their defaults.
    static const AdsSettings* Instance();
    // Forgets the cached record, so the next Instance() reads the resource again (tests).
    static void ResetCache();
};

}  // namespace Base::Ads
