#pragma once
// The ads manager as game code calls it: static show, banner and rectangle requests. The
// manager is a singleton made from the template "AdsManager"; while no such template exists
// every request is answered the way a missing manager is answered, and nothing is shown.
#include <functional>
#include <string>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "ads/AdapterSlot.h"
#include "ads/IAdsBase.h"
#include "ads/vocabulary/AdsSettings.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "sdk/AdValue.h"
#include "services/EventValue.h"

#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/AdMediation.h"
#include "ads/vocabulary/AdType.h"
#include "ads/vocabulary/BannerPos.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace Base::Ads {

using Base::EventParams;
class AdsBannerArea;
class AdsToast;
class IAdmobAdapter;
class IAdsFullScreen;
class IronHelper;
class MaxHelper;

class AdsManager : public engine::Behaviour {
public:
    static AdsManager* instance;

    bool isDebug = false;  // verbose ad logging

    template <typename F>
    static void Reflect(F& f) {
        f("adsToast", &AdsManager::adsToast)("iron", &AdsManager::iron)("max", &AdsManager::max);
        f("admob", &AdsManager::admob)("isDebug", &AdsManager::isDebug)("parentTransform", &AdsManager::parentTransform);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;   // listens to the profile's ad-free changes
    void OnDisable() override;

    // Makes sure a manager exists (from the template "AdsManager"); false, with an error
    // logged, when there is none.
    static bool CheckInstance();
    // The start-up routine; callers may run it themselves and wait on it. Without a manager it
    // ends at once after CheckInstance's error.
    static engine::Routine DOInit(bool initBanner);
    static bool IsInit;  // the start-up routine has completed once

    // Full-screen ads (AdsShowFlows.cpp): the gates, then the default network and its fixed
    // chain of fallbacks. The callback may hear several events, or none; only ShowSuccess
    // earns a reward. Without a manager: the interstitial is answered (ShowFailed, Inter),
    // the rewarded video (ShowNotAvailable, Reward). forceToShow skips the level threshold
    // and the pacing.
    static void ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                 const std::string& itemName, bool forceToShow);
    static void ShowVideoReward(AdCallback onSuccess, const std::string& placementName,
                                const std::string& itemName);
    // Copied from the configuration's forceInterToReward at every interstitial request.
    static bool interToReward;
    // Consent, as the consent component answers it. Until that component sets them ads may be
    // requested, and a renewal says the component is missing and runs nothing after it.
    static std::function<bool()> CanRequestAds;
    static std::function<engine::Routine(engine::Routine onCanRequestAd, bool reset)> GatherConsent;
    // The consent status's name for the log when a start is refused ("Unknown" until set).
    static std::function<std::string()> ConsentStatus;
    // The debug panel's test requests, past the pacing and the level threshold.
    void TestInterstitial();
    void TestVideoReward();

    // Pauses the game while a full-screen ad covers it, or resumes it: queued to the main
    // thread from any thread. The pause remembers the time scale and the audio state it found
    // and the resume brings exactly those back; a resume while no ad pause is held changes
    // nothing, so a ride paused from its own panel stays paused after an ad.
    static void PauseApp(bool pause);
    static bool IsAdPauseHeld();

    // The one report of an ad event, from any thread: handed to the main-thread queue, where
    // the last full-screen event is kept and OnStateChanged hears it. Dropped without a manager.
    static void SetStatus(AdType adType, AdEvent adEvent, const std::string& placementName,
                          const std::string& itemName, AdMediation mediation, const std::string& adUnitId);
    using AdsDelegate = std::function<void(AdType currentType, AdEvent currentEvent,
                                           const std::string& currentPlacement, const std::string& currentItem)>;
    static AdsDelegate OnStateChanged;
    static AdEvent LastAdEvent;
    static AdType LastAdType;
    static AdMediation LastMediation;
    // The full-screen kinds: only their events move the last-event fields and the pacing.
    static bool IsFullScreen(AdType type);
    static int TotalInterSuccess;
    static int TotalRewardSuccess;
    static int TotalSuccess;

    // The settings record; null, with the error "[AdsManager]AdsSettings NULL ...", when the
    // resource is missing or bad.
    static AdsSettings* SettingsAds();
    static std::vector<AdMediation> AdsNetwork();
    static AdMediation DefaultMediation();  // the first network, NONE for none
    // The loaded profile and configuration of the data manager, else fallback records: never
    // null.
    static ::UserData* UserData();
    static ::GameConfig* GameConfig();
    static bool IsNotShowAds();  // the player is VIP or has bought ad removal

    // Pacing, on the engine's real-time clock (seconds): no interstitial or app-open ad while
    // a full-screen ad is requested, shown or just closed, and not before its interval since
    // the last one has passed.
    static bool IsTimeToShowAds();
    static bool IsTimeToShowAdOpen();
    static double LastTimeShowAd();
    static void SetLastTimeShowAd(double realtimeSeconds);

    // The coins of one rewarded video: grows with the ads the player has watched.
    static int SoftCurrencyByReward();
    static std::string InternetStatus();  // "Wifi", "Carrier" or "None"
    static float ScreenRatio();           // long side / short side
    // The debug panel's switches by name; unknown names do nothing.
    static void TriggerEvent(const std::string& eventName, bool isOn);
    static bool TestForceBackup;

    // Analytics of the ad events: each call captures its values and hands one step to the
    // main-thread queue.
    static EventParams ParamsBase(AdType adType, const std::string& placementName, const std::string& itemName,
                                  AdMediation mediation, const std::string& adUnitId);
    static void LogEvent(AdType adType, const std::string& eventName, std::optional<EventParams> eventParams = std::nullopt);
    static void LogEvent(AdType adType, AdEvent adEvent, std::optional<EventParams> eventParams = std::nullopt);
    // "ad_success" and, when the profile's ad total reaches 1, 2, 3, 5, 10, 25, 50 or 99, its milestone.
    static void LogEventTotalAds(AdType adType, const std::string& placementName, const std::string& itemName,
                                 AdMediation mediation, const std::string& adUnitId);
    // The revenue of one paid event; values of nothing, 0 or above 1000 units are refused.
    static void LogImpressionData(AdMediation mediation, std::optional<sdk::AdValue> data, const std::string& adUnitId);
    static void LogAppsFlyer(AdType adType, AdEvent adEvent, const std::string& placementName, const std::string& itemName);
    static std::string currency;  // of the last revenue report, "USD" until one sets it
    // Verbose ad logging, only while IsDebug; errors and exceptions always.
    static bool IsDebug();
    static void Log(const std::string& value);
    static void LogWarning(const std::string& value);
    static void LogError(const std::string& value);
    static void LogException(const std::exception& ex);

    // ---- Start-up, resume and the adapters ----
    engine::Ref<AdsToast> adsToast;  // reached through the toast's static operations
    // Starts DOInit on the manager (after CheckInstance).
    static void Init(bool initBanner);
    // The adapters in the slots, by network: null when the slot is empty or holds another kind
    // (ADMOB: the AdMob adapter's rectangle and app-open side).
    static IronHelper* IRON();
    static MaxHelper* MAX();
    static IAdmobAdapter* ADMOB();
    // Some network holds a ready ad (AdMob's rewarded interstitial counts for neither).
    static bool InterIsReady();
    static bool RewardIsReady();
    // Back from the background after the start-up: the app-open ad, or its interstitial backup.
    void OnApplicationPause(bool paused) override;
    static engine::Routine IEShowAdOpen();
    // A resume routine is running (a return meanwhile starts no second one).
    static bool IsResuming();

    // Back to the state of a new run (tests): counters, last event, pacing, fallback records.
    static void ResetStatics();

    // The network adapters; an empty slot (or one holding another kind) starts nothing.
    IAdsBase* iron = nullptr;
    IAdsBase* max = nullptr;
    IAdsBase* admob = nullptr;
    engine::Ref<engine::RectTransform> parentTransform;  // its height scales the banner areas
    // Banner and rectangle. Without a manager they only look for one.
    static std::vector<AdsBannerArea*> AdsBannerAreaList;
    static bool IsShowBannerRequest;
    static void InitBanner();
    // Records the request and shows the banner on its network unless the player is ad-free.
    static void ShowBanner();
    static void HideBanner();
    static void DestroyBanner();
    // Shows every placeholder exactly when ads are shown, then, once the UI root has a
    // height, sets every banner area by the banner's share of it.
    static engine::Routine UpdateBannerArea();
    // The banner on screen now, in screen pixels, as the banner network reports it: (0, 0)
    // while none shows (none without a banner network); empty without a manager or where the
    // network cannot tell.
    static std::optional<engine::Vector2> BannerPixels();
    static void ShowMrec(BannerPos position, std::pair<int, int> offsetPosition);
    static void HideMrec();

    static bool IsShowMrecRequest;
    static BannerPos lastMrecPos;
    static std::pair<int, int> lastOffsetPosition;

private:
    engine::EventToken vipToken_ = 0, removedAdsToken_ = 0, debugToken_ = 0;
    static IAdsBase* BannerAdapter();
    static void StartAdmobBackup(AdType adType, AdMediation mediation);
    static IAdsFullScreen* AdmobFullScreen();
    static bool Ready(AdType slot);
    static void ResetRevenue();
    static void ResetPacing();
    static void Bookkeeping(AdType adType, AdEvent adEvent, const std::string& placementName,
                            const std::string& itemName, AdMediation mediation, const std::string& adUnitId);
};

}  // namespace Base::Ads
