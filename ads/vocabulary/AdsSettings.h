#pragma once
// The authored ads settings record (assets/settings/AdsSettingsAsset.json): which networks the
// build uses, where the banner sits, how often failed loads are retried, the network keys and
// the ad unit ids per platform. Read once a run; only flagsNetWork and the test-id switch are
// changed at run time.
#include <optional>
#include <string>
#include <vector>

#include "ads/vocabulary/AdMediation.h"
#include "ads/vocabulary/AdUnitId.h"
#include "ads/vocabulary/AdUnitIdBase.h"
#include "ads/vocabulary/BannerPos.h"
#include "engine/core/Reflection.h"

namespace Base::Ads {

class AdsSettings {
public:
    AdMediation _flagsNetWork = AdMediation::NONE;  // the combination behind flagsNetWork
    // The networks in start-up order; the first is the default network of every show.
    std::vector<AdMediation> adsNetWork{AdMediation::IRON, AdMediation::ADMOB};
    // The attribution SDK's developer key: a deployment secret, set here and never logged.
    std::string AppsFlyerDevKey;
    std::string AppleAppId;  // the store app id for the attribution SDK on iOS
    std::string urlPrivacyPolicyANDROID;
    std::string urlPrivacyPolicyIOS;
    AdMediation useBanner = AdMediation::IRON;  // NONE turns banner handling off
    BannerPos bannerPosition = BannerPos::BottomCenter;
    bool fixBannerSmallSize = false;  // true: 320x50; false: full-width adaptive
    int customSafeBannerArea = 50;    // UI units kept free for the banner
    AdMediation useMRec = AdMediation::ADMOB;
    int autoReLoadMax = 3;             // automatic retries of a failed load, per slot
    float ratioInterPerReward = 5;     // 0 or less switches the rule off
    bool showIRON = false;
    std::string ironAndroidAppKey;
    std::string ironIOSAppKey;
    bool showMAX = false;
    std::string maxSdkKey;
    AdUnitIdBase MAX_Android;
    AdUnitIdBase MAX_iOS;
    bool showADMOB = false;
    bool useAdmobTestAdUnitId = false;  // every AdMob load uses the public test ids
    AdUnitId ADMOB_Android;
    AdUnitId ADMOB_iOS;

    // The ids of the platform played: the iOS records on iOS and macOS, else the Android ones.
    const AdUnitId& AdmobIds() const;
    const AdUnitIdBase& MaxIds() const;

    // The network combination as flags (5: IRON + ADMOB, 6: MAX + ADMOB, 4: ADMOB alone),
    // derived from adsNetWork and cached once it is not 0.
    AdMediation flagsNetWork();
    // Replaces adsNetWork with the networks of the combination; an unsupported one empties it.
    void flagsNetWork(AdMediation value);

    template <typename F>
    static void Reflect(F& f) {
        f("_flagsNetWork", &AdsSettings::_flagsNetWork);
        f("adsNetWork", &AdsSettings::adsNetWork);
        f("AppsFlyerDevKey", &AdsSettings::AppsFlyerDevKey);
        f("AppleAppId", &AdsSettings::AppleAppId);
        f("urlPrivacyPolicyANDROID", &AdsSettings::urlPrivacyPolicyANDROID);
        f("urlPrivacyPolicyIOS", &AdsSettings::urlPrivacyPolicyIOS);
        f("useBanner", &AdsSettings::useBanner);
        f("bannerPosition", &AdsSettings::bannerPosition);
        f("fixBannerSmallSize", &AdsSettings::fixBannerSmallSize);
        f("customSafeBannerArea", &AdsSettings::customSafeBannerArea);
        f("useMRec", &AdsSettings::useMRec);
        f("autoReLoadMax", &AdsSettings::autoReLoadMax);
        f("ratioInterPerReward", &AdsSettings::ratioInterPerReward);
        f("showIRON", &AdsSettings::showIRON);
        f("ironAndroidAppKey", &AdsSettings::ironAndroidAppKey);
        f("ironIOSAppKey", &AdsSettings::ironIOSAppKey);
        f("showMAX", &AdsSettings::showMAX);
        f("maxSdkKey", &AdsSettings::maxSdkKey);
        f("MAX_Android", &AdsSettings::MAX_Android);
        f("MAX_iOS", &AdsSettings::MAX_iOS);
        f("showADMOB", &AdsSettings::showADMOB);
        f("useAdmobTestAdUnitId", &AdsSettings::useAdmobTestAdUnitId);
        f("ADMOB_Android", &AdsSettings::ADMOB_Android);
        f("ADMOB_iOS", &AdsSettings::ADMOB_iOS);
    }

    // The cached record, loaded from "AdsSettingsAsset" on first use; null when the resource
    // is missing or is not a sound record (each fault logged once, by file and field).
    static AdsSettings* Instance();
    // Forgets the cached record, so the next Instance() reads the resource again (tests).
    static void ResetCache();

    // Reads a record from a file: nothing, with one error per fault naming the file and the
    // field, when the file is missing, malformed or holds a bad value.
    static std::optional<AdsSettings> ReadFile(const std::string& file);
    // The record as JSON, with the derived "flagsNetWork"; the attribution key is masked.
    engine::Json ToJson();
};

}  // namespace Base::Ads
