/*
 * Plays the part of an ad network that has nothing to offer. Init picks the app key, which every
 * banner log line then carries, so it belongs before the banner calls. A banner start runs from
 * BannerInit to BannerLoad and ends at a reported LoadRequest; BannerPosition repeats that path
 * after a delay. The outcome handlers turn load and show results into slot statuses.
 */
#include "ads/IronHelper.h"

#include <stdexcept>

#include "engine/core/Platform.h"
#include "services/FirebaseManager.h"

namespace Base::Ads {
void IronHelper::Init(bool /*isDebug*/) {
    // Missing settings are thrown into the same catch as other errors, so both are logged and
    // reported alike. In that case appKey keeps its "UnSupport" default and the three retry limits
    // stay as they were.
    try {
        AdsSettings* settings = AdsManager::SettingsAds();
        if (!settings) throw std::runtime_error("AdsSettings NULL");
        // The iOS key on iOS players only; macOS takes the Android one, as the network does.
        appKey = Trim(engine::PlatformInfo::current() == engine::Platform::iOS
                          ? settings->ironIOSAppKey
                          : settings->ironAndroidAppKey);
        interReloadMax = rewardReloadMax = bannerReloadMax = settings->autoReLoadMax;
    } catch (const std::exception& e) {
        engine::Log::Error(TAG() + "Init: " + e.what());
        FirebaseManager::LogEvent("ad_init_exception",
                                  EventParams{{"errorDescription", std::string(e.what())},
                                              {"mediation", EnumParam(mediation)}});
    }
}

void IronHelper::ShowVideoRewarded(AdCallback onSuccess, const std::string& /*placementName*/,
                                   const std::string& /*itemName*/) {
    // The closure owns the callback, so it stays valid whenever RunShow gets to it.
    RunShow([onSuccess = std::move(onSuccess)] {
        Answer(onSuccess, AdEvent::ShowFailed, AdType::Reward);
    });
}

void IronHelper::BannerLine(const std::string& what) const {
    AdsSettings* settings = AdsManager::SettingsAds();
    AdsManager::Log(TAG() + what + appKey + " bannerPosition: " +
                    (settings ? NameOf(settings->bannerPosition) : std::string("None")));
}

void IronHelper::BannerInit() {
    BannerLine("BannerInit ");
    // For an ad-free player the start ends here and the banner status does not change.
    if (!AdsManager::IsNotShowAds()) BannerLoad();
}

void IronHelper::BannerLoad() {
    BannerLine("BannerLoad ");
    SetStatusBanner(AdEvent::LoadRequest);  // nothing more is asked for: no banner comes
}

void IronHelper::BannerDestroy() {
    BannerLine("BannerDestroy ");
    BannerIsInit = false;
}

void IronHelper::BannerHide() { BannerLine("BannerHide "); }

void IronHelper::BannerShow() { BannerLine("BannerShow "); }

void IronHelper::BannerPosition(BannerPos pos) {
    AdsSettings* settings = AdsManager::SettingsAds();
    if (!settings) return;
    AdsManager::Log(TAG() + "BannerShow " + appKey +
                    " bannerPosition: " + NameOf(settings->bannerPosition) + " --> " + NameOf(pos));
    // Destroying first makes the line logged by BannerDestroy still name the old position. The new
    // one goes into the shared settings, where the delayed BannerInit finds it.
    BannerDestroy();
    settings->bannerPosition = pos;
    Invoke([this] { BannerInit(); }, 1.5f);
}

void IronHelper::OnBannerAdLoadFailed() {
    SetStatusBanner(AdEvent::LoadNotAvaiable);
    // The first failure sets the flag and loads again, taking the status from LoadNotAvaiable back
    // to LoadRequest. A second failure returns here and leaves LoadNotAvaiable standing, so
    // failures cannot loop.
    if (tryLoadBanner) return;
    tryLoadBanner = true;
    BannerLoad();
}

void IronHelper::OnBannerAdLoaded() {
    SetStatusBanner(AdEvent::LoadAvaiable);
    AdsSettings* settings = AdsManager::SettingsAds();
    engine::Log::Info(std::string("OnBannerAdLoaded: IsShowBannerRequest: ") +
                      (AdsManager::IsShowBannerRequest ? "True" : "False") + " bannerPosition: " +
                      (settings ? NameOf(settings->bannerPosition) : std::string("None")));
}

void IronHelper::OnBannerAdShown() { SetStatusBanner(AdEvent::ShowSuccess); }

}  // namespace Base::Ads
