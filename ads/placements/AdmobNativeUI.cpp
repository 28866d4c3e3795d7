/*
 * Drives a native ad's life cycle: requesting it, taking the SDK's answer, showing it, and timing
 * its replacement. LoadAd is the gate that start-up, timers, clicks and DOLoadAd all go through;
 * it decides from the status, the held ad and loader, and the load times whether a new request is
 * due. Answers are queued to the main thread, where each handler first checks that its loader or
 * ad is still the one held. Results reach the ads manager through SetStatus and a waiting caller
 * through onResult. Awake's subscriptions must be undone by OnDestroy.
 */
#include "ads/placements/AdmobNativeUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "ads/AdsManager.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "data/UserDataBase.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdLoader.h"
#include "sdk/ads/NativeAd.h"
#include "ui/GameState.h"
#include "ui/GameStateManager.h"
#include "ui/MainThreadDispatcher.h"

namespace Base::Ads {
namespace {

// The load times, reload window and timeouts below are all measured on this clock, so they can be
// compared with each other.
double Now() { return engine::Time::realtimeSinceStartup(); }

std::string Fixed(double value, const char* format) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// A number as a person writes it: 5, 2.5.
std::string Number(double value) { return Fixed(value, "%g"); }

// Empty text counts as blank too, since all_of is true for an empty range. The unsigned char
// matters because isspace is undefined for negative values.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

std::string AdmobNativeUI::adUnitId() const {
    if (isTest) return adUnitIdTest;
    return engine::PlatformInfo::IsApple() ? _adUnitIdIPhone : _adUnitIdAndroid;
}

// Writes only the current platform's id. While isTest is set, adUnitId keeps returning the test id
// regardless.
void AdmobNativeUI::SetAdUnitId(const std::string& id) {
    (engine::PlatformInfo::IsApple() ? _adUnitIdIPhone : _adUnitIdAndroid) = id;
}

// A repeated status is dropped, so the ads manager hears changes only. The value is stored before
// the report goes out.
void AdmobNativeUI::SetStatus(AdEvent value) {
    if (value == status_) return;
    status_ = value;
    AdsManager::SetStatus(adType, value, placementName, itemName, AdMediation::ADMOB, adUnitId());
}

// With the default names this gives totalClick_default_default. Awake changes itemName with the
// game state, so the counters in use change with it.
std::string AdmobNativeUI::CounterKey(const char* counter) const {
    return std::string(counter) + "_" + placementName + "_" + itemName;
}

float AdmobNativeUI::totalClick() const { return engine::Preferences::GetFloat(CounterKey("totalClick"), 0); }
void AdmobNativeUI::SetTotalClick(float value) {
    engine::Preferences::SetFloat(CounterKey("totalClick"), value);
    engine::Preferences::Save();
}
// The small default keeps clickRate from dividing by zero before the first impression. The first
// paid event therefore stores 1.001.
float AdmobNativeUI::totalShowSuccess() const {
    return engine::Preferences::GetFloat(CounterKey("totalShowSuccess"), 0.001f);
}
void AdmobNativeUI::SetTotalShowSuccess(float value) {
    engine::Preferences::SetFloat(CounterKey("totalShowSuccess"), value);
    engine::Preferences::Save();
}

// These handlers hold a bare this, so each token must be kept for OnDestroy to unsubscribe.
void AdmobNativeUI::Awake() {
    vipToken_ = UserDataBase::OnVIPChanged.Subscribe([this](bool v) { OnAdsOffChanged(v); });
    removedAdsToken_ = UserDataBase::OnRemovedAdsChanged.Subscribe([this](bool v) { OnAdsOffChanged(v); });
    stateToken_ = GameStateManager::OnGameStateChanged.Subscribe(
        [this](GameState current, GameState, const std::any&) { itemName = GameStateName(current); });
    if (containter) containter->SetActive(false);
}

void AdmobNativeUI::OnEnable() {
    // Later enables do nothing, so hiding and showing the view neither starts another first load
    // nor resets the reload time.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // Untagged: CancelReloadAd leaves it, and it dies with the component.
    if (autoLoadOnStart) InvokeRealtime([this] { LoadAd(); }, static_cast<float>(timeAutoReloadDelay));
    timeToReload = timeAutoReload;
}

void AdmobNativeUI::OnDestroy() {
    UserDataBase::OnVIPChanged.Unsubscribe(vipToken_);
    UserDataBase::OnRemovedAdsChanged.Unsubscribe(removedAdsToken_);
    GameStateManager::OnGameStateChanged.Unsubscribe(stateToken_);
    DestroyAd();
}

void AdmobNativeUI::OnAdsOffChanged(bool off) {
    // Ads coming back show nothing by themselves: the next load brings an ad (an empty card
    // would otherwise stand in the menu).
    if (off) DestroyAd();
    // shown() needs both an ad and an active container, so this can hide an empty card but cannot
    // open a hidden one.
    if (containter) containter->SetActive(!off && shown());
}

bool AdmobNativeUI::shown() const {
    return nativeAd && containter && containter->activeSelf();
}

void AdmobNativeUI::Cancel() {
    DestroyAd();
    SetStatus(AdEvent::Cancel);
    // The callback is taken out before it is called, so it is answered once and may set a new
    // onResult by starting another request. A moved-from function has no guaranteed state, hence
    // the explicit null.
    if (auto result = std::move(onResult)) {
        onResult = nullptr;
        result(adType, AdEvent::Cancel);
    }
}

// Reloads count real time: an ad does not stay past its time while the game is paused.
void AdmobNativeUI::DelayReloadAd(float seconds) {
    auto& routines = engine::Engine::Current().routines();
    // Timers that have finished are dropped first, so the list does not grow with each reload.
    std::erase_if(reloads_, [&](engine::RoutineId id) { return !routines.IsRunning(id); });
    reloads_.push_back(InvokeRealtime([this] { LoadAd(); }, seconds));
}

void AdmobNativeUI::CancelReloadAd() {
    for (engine::RoutineId id : reloads_) StopCoroutine(id);
    reloads_.clear();
}

// The checks run in order: ads switched off or the view gone cancels, an unrendered ad is shown,
// and a load in flight or a fresh paid ad is left alone. Only then is the old ad destroyed and a
// new loader built.
void AdmobNativeUI::LoadAd() {
    ::UserData* user = AdsManager::UserData();
    if (user->isVIP() || user->isRemovedAds()) {
        AdsManager::LogWarning(TAG + "LoadAd BUT isVIP " + engine::Log::Bool(user->isVIP()) + " or " +
                               engine::Log::Bool(user->isRemovedAds()) + " --> RETURN");
        Cancel();
        return;
    }
    if (!AdsManager::GameConfig()->adUseNative) {
        AdsManager::LogWarning(TAG + "LoadAd BUT adUseNative " + engine::Log::Bool(false) + " --> RETURN");
        Cancel();
        return;
    }
    if (!alive() || !gameObject() || !gameObject()->alive()) {
        AdsManager::LogWarning(TAG + "LoadAd BUT gameObject NULL or DESTROYED");
        Cancel();
        return;
    }
    // A loaded ad that was not rendered yet is shown now (a view destroyed since has none).
    if (status_ == AdEvent::LoadAvaiable && nativeAd) {
        AdsManager::Log(TAG + "LoadAd Avaiable --> ShowAd");
        CancelReloadAd();
        ShowAd();
        return;
    }
    const double now = Now();
    // A load in flight is waited for (before the first ad too), unless it has had the whole
    // reload time without an answer.
    if (status_ == AdEvent::LoadRequest && adLoader && now - timeStartLoad < timeToReload) {
        AdsManager::LogWarning(TAG + "LoadAd NOTTIME to reload " + std::string(ToString(status_)));
        return;
    }
    // lastTimeLoaded starts at minus infinity, so before any load this holds and the status goes
    // to None. An ad loaded at 100 s with a 15 s reload time is due from 115 s.
    if (lastTimeLoaded + timeToReload <= now) {
        AdsManager::LogWarning(TAG + "LoadAd TIME to reload " + Fixed(lastTimeLoaded + timeToReload, "%.2f") + " " +
                               Fixed(now, "%.2f"));
        SetStatus(AdEvent::None);
    }
    // Fresh: a paid ad still on show. Once the view has let its ad and loader go (hidden by a
    // menu), there is nothing to wait for and it loads again.
    if ((status_ == AdEvent::ShowSuccess && nativeAd) || (status_ == AdEvent::LoadRequest && adLoader)) {
        AdsManager::LogWarning(TAG + "LoadAd NOTTIME to reload " + std::string(ToString(status_)));
        return;
    }
    // Read before DestroyAd, which hides the container and would make this false.
    const bool replacing = shown();
    DestroyAd();
    const std::string id = adUnitId();
    if (Blank(id)) {
        AdsManager::LogWarning(TAG + "LoadAd BUT adUnitId NULL or Empty --> RETURN");
        // The caller is answered at once. No retry is scheduled, because HandleFailed is not
        // involved.
        SetStatus(AdEvent::LoadNotAvaiable);
        if (onResult) onResult(adType, AdEvent::LoadNotAvaiable);
        return;
    }
    SetStatus(AdEvent::LoadRequest);
    // Set after DestroyAd, which clears it.
    refreshing_ = replacing;
    timeStartLoad = now;
    adLoader = sdk::AdLoader::Builder(id).ForNativeAd().Build();
    // The handlers run on the SDK's thread: they only hand the answer to the main thread,
    // with the loader it came from, so that an answer for a loader given up since is released.
    engine::Ref<AdmobNativeUI> self(this);
    std::weak_ptr<sdk::AdLoader> from = adLoader;
    adLoader->OnNativeAdLoaded.Subscribe([self, from](const sdk::NativeAdEventArgs& e) {
        auto ad = e.nativeAd;
        MainThreadDispatcher::Enqueue([self, from, ad] {
            AdmobNativeUI* ui = self.get();
            // If the view has gone, nobody is left to own the ad, so it is destroyed here.
            if (ui && ui->alive()) {
                ui->HandleLoaded(from.lock(), ad);
            } else if (ad) {
                try {
                    ad->Destroy();
                } catch (const std::exception& ex) {
                    AdsManager::LogException(ex);
                }
            }
        });
    });
    adLoader->OnAdFailedToLoad.Subscribe([self, from](const sdk::AdFailedToLoadEventArgs& e) {
        const bool hasError = e.loadAdError != nullptr;
        // The text is copied now because the queued work runs after the event's arguments may have
        // gone.
        std::string message = hasError ? e.loadAdError->GetMessage() : std::string();
        MainThreadDispatcher::Enqueue([self, from, hasError, message] {
            if (AdmobNativeUI* ui = self.get(); ui && ui->alive()) ui->HandleFailed(from.lock(), hasError, message);
        });
    });
    adLoader->OnNativeAdClicked.Subscribe([self, from] {
        MainThreadDispatcher::Enqueue([self, from] {
            if (AdmobNativeUI* ui = self.get(); ui && ui->alive()) ui->HandleClicked(from.lock());
        });
    });
    // Comes after the subscriptions, so that even a quick answer finds its handlers.
    adLoader->LoadAd(sdk::AdRequest{});
}

void AdmobNativeUI::HandleLoaded(const std::shared_ptr<sdk::AdLoader>& from, std::shared_ptr<sdk::NativeAd> ad) {
    auto release = [&] {
        if (!ad) return;
        try {
            ad->Destroy();
        } catch (const std::exception& ex) {
            AdsManager::LogException(ex);
        }
    };
    // A null or different loader means the view has let that request go, so its ad is released and
    // the current state stays untouched.
    if (!from || from != adLoader) {
        AdsManager::LogWarning(TAG + "OnNativeAdLoaded BUT the loader was released --> RELEASE");
        release();
        return;
    }
    // The status stays at LoadRequest, but DestroyAd drops the loader, so a later LoadAd does not
    // wait for this request.
    if (!isActiveAndEnabled()) {
        release();
        DestroyAd();
        return;
    }
    const std::string seconds = Fixed(Now() - timeStartLoad, "%.2f");
    if (!ad) {
        // An answer without an ad is no fill: the failure's retries apply.
        AdsManager::LogWarning(TAG + "OnNativeAdLoaded in " + seconds + " seconds BUT no ad");
        HandleFailed(from, false, "");
        return;
    }
    refreshing_ = false;
    AdsManager::Log(TAG + "OnNativeAdLoaded in " + seconds + " seconds");
    SetStatus(AdEvent::LoadAvaiable);
    lastTimeLoaded = Now();
    reloadCount = 0;
    nativeAd = std::move(ad);
    // onResult is kept here, so the same caller also hears the answers of later reloads.
    if (onResult) onResult(adType, AdEvent::LoadAvaiable);
    if (isShowOnLoaded) ShowAd();
    // Clears older timers, so that at most the one set below is pending.
    CancelReloadAd();
    if (isAutoReload) {
        const float remote = AdsManager::GameConfig()->adUseNativeTimeReLoad;
        // The fraction is dropped and a day is the most: 30.9 becomes 30, and 90000 becomes 86400.
        if (remote > 0) timeAutoReload = static_cast<int>(std::min<double>(remote, kMaxReloadSeconds));
        timeToReload = timeAutoReload;
        // The extra second puts the timer past the window. With 30 s and a load at 100 s it fires
        // around 131 s, when LoadAd already counts the ad as due from 130 s.
        DelayReloadAd(static_cast<float>(timeToReload + 1));
    }
}

void AdmobNativeUI::HandleFailed(const std::shared_ptr<sdk::AdLoader>& from, bool hasError,
                                 const std::string& message) {
    if (!from || from != adLoader) return;  // a loader given up since: nothing of it is shown
    if (!isActiveAndEnabled()) {
        AdsManager::LogWarning(TAG + "OnNativeAdFailedToLoad BUT gameObject NULL or DESTROYED");
        DestroyAd();
        return;
    }
    refreshing_ = false;
    AdsManager::LogWarning(TAG + "OnNativeAdFailedToLoad in " + Fixed(Now() - timeStartLoad, "%.2f") + " seconds");
    SetStatus(AdEvent::LoadNotAvaiable);
    if (hasError) AdsManager::LogWarning(TAG + "OnNativeAdFailedToLoad " + message);
    // With reloadMax at 3 the waits are 15, 30 and 45 s, and a fourth failure in a row schedules
    // nothing. A successful load or a click with onClickReload starts the count again.
    if (reloadCount < reloadMax && isAutoReload) {
        reloadCount += 1;
        AdsManager::LogWarning(TAG + "re-load in " + std::to_string(kRetryStep * reloadCount) + " seconds");
        CancelReloadAd();
        DelayReloadAd(static_cast<float>(kRetryStep * reloadCount));
    }
    if (onResult) onResult(adType, AdEvent::LoadNotAvaiable);
}

void AdmobNativeUI::HandlePaid(const std::shared_ptr<sdk::NativeAd>& from, const sdk::AdValue& value) {
    if (!from || from != nativeAd) return;
    try {
        SetTotalShowSuccess(totalShowSuccess() + 1);
        // This is the status LoadAd treats as fresh, so the ad stays up until its reload time has
        // passed.
        SetStatus(AdEvent::ShowSuccess);
        AdsManager::Log(TAG + "OnPaidEvent!!! " + std::to_string(value.Value) + " " + value.CurrencyCode);
        AdsManager::LogImpressionData(AdMediation::ADMOB, value, adUnitId());
    } catch (const std::exception& ex) {
        AdsManager::LogException(ex);
    }
}

void AdmobNativeUI::HandleClicked(const std::shared_ptr<sdk::AdLoader>& from) {
    if (!from || from != adLoader) return;
    SetTotalClick(totalClick() + 1);
    // Two clicks against a stored 10.001 impressions print as 20.0%.
    AdsManager::Log(TAG + "OnNativeAdClicked!!! " + Fixed(totalClick() / totalShowSuccess() * 100, "%.1f") + "%");
    if (onClick) onClick();
    if (onClickReload) {
        // Ends the reload window at once, so the load below is not turned away as too early.
        lastTimeLoaded = -std::numeric_limits<double>::infinity();
        SetStatus(AdEvent::None);
        reloadCount = 0;
        // Not cancelling: a pending reload may come too; the later one finds the ad fresh.
        auto& routines = engine::Engine::Current().routines();
        std::erase_if(reloads_, [&](engine::RoutineId id) { return !routines.IsRunning(id); });
        reloads_.push_back(InvokeRealtime([this] { LoadAd(); }, 0.5f));
    }
}

// The texts and the callback are taken by value because the coroutine goes on over later frames,
// when a caller's references could be gone.
engine::Routine AdmobNativeUI::DOLoadAd(std::function<void(AdType, AdEvent)> result, std::string id,
                                        std::string placement, std::string item, float timeOut, bool showOnLoaded,
                                        bool autoReload) {
    ::UserData* user = AdsManager::UserData();
    if (user->isVIP() || user->isRemovedAds()) {
        // The request waiting before, and this one too: a caller always hears an answer.
        if (onResult) onResult(adType, AdEvent::ShowNotTime);
        if (result) result(adType, AdEvent::ShowNotTime);
        co_return;
    }
    AdsManager::Log(TAG + "Loading Native... with timeout " + Number(timeOut));
    // An empty id keeps the one already configured.
    if (!id.empty()) SetAdUnitId(id);
    placementName = std::move(placement);
    itemName = std::move(item);
    onResult = std::move(result);
    isShowOnLoaded = showOnLoaded;
    isAutoReload = autoReload;
    LoadAd();
    // The deadline is real time, checked once a frame. If LoadAd has already settled the status,
    // as with a blank id, the loop does not wait at all.
    const double end = Now() + timeOut;
    while (Now() < end && (status_ == AdEvent::None || status_ == AdEvent::LoadRequest)) co_await engine::NextFrame{};
    if (status_ == AdEvent::None || status_ == AdEvent::LoadRequest) {
        AdsManager::Log(TAG + "Loading Native... TIMEOUT with " + Number(timeOut));
        // The loader is kept, so a late answer can still be accepted and shown, but this caller
        // has had its timeout and hears no more.
        SetStatus(AdEvent::LoadTimeOut);
        if (auto r = std::move(onResult)) {
            onResult = nullptr;
            r(adType, AdEvent::LoadTimeOut);
        }
    }
}

}  // namespace Base::Ads
