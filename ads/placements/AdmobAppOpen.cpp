/*
 * Loads, shows and cleans up one app-open ad at a time. WaitUntilShow goes straight to IEShowAd
 * when an ad is ready; otherwise it picks the unit id, starts a load and polls status_ each frame
 * until the load or the time runs out. SDK callbacks change state through OnMainWhileAlive, and
 * the waiting routines notice by reading status_, which is what links the two sides. The caller's
 * callback sits in onResult and is cleared with the final answer.
 */
#include "ads/placements/AdmobAppOpen.h"

#include <exception>

#include "ads/AdsManager.h"
#include "ads/placements/PlacementText.h"
#include "ads/placements/SdkAnswer.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"

namespace Base::Ads {

namespace {
const std::string kAppOpenTag = AdmobAppOpen::TAG;
}  // namespace

// The report carries the current placement and item names, so callers store those before they
// change the status.
void AdmobAppOpen::SetStatus(AdEvent value) {
    if (value == status_) return;
    status_ = value;
    AdsManager::SetStatus(AdType::AppOpen, value, placementName, itemName, mediation,
                          appOpenAdUnitId);
}

void AdmobAppOpen::Tell(AdEvent event, bool clear) {
    if (!onResult) return;
    // Copied and cleared before the call, so a callback that starts another request does not have
    // its new onResult wiped afterwards. An exception from the callback is logged and the caller's
    // clean-up continues.
    AdCallback callback = onResult;
    if (clear) onResult = nullptr;
    try {
        callback(event, adType);
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

void AdmobAppOpen::DestroyOpenAd() {
    ReleaseAd(OpenAd, TAG);
    OpenAd.reset();
}

engine::Routine AdmobAppOpen::WaitUntilShow(AdCallback result, std::string placement,
                                            std::string item, float timeOut) {
    placementName = placement;
    itemName = item;
    onResult = result;
    if (isReady()) {
        co_await IEShowAd(std::move(result), placementName, itemName);
        co_return;
    }
    co_await DOInitAd();
    DOLoadAd();
    float elapsed = 0;
    // No time to wait: straight on to the show, which finds no ad unless one was held.
    while (status_ == AdEvent::LoadRequest && timeOut > 0) {
        if (elapsed < timeOut) {
            co_await engine::NextFrame{};
            // Unscaled time keeps counting while the game's time scale is 0.
            elapsed += engine::Time::unscaledDeltaTime();
        } else {
            // Leaving LoadRequest lets a later call start a new load. If the old load still
            // finishes before that, its generation matches and OnLoaded keeps the ad for the next
            // show.
            SetStatus(AdEvent::LoadTimeOut);
            // After a failed load OnLoaded has already answered and cleared the callback, so this
            // call then does nothing and the caller does not hear a second result.
            Tell(AdEvent::LoadTimeOut, true);
            co_return;
        }
    }
    co_await IEShowAd(std::move(result), placementName, itemName);
}

engine::Routine AdmobAppOpen::DOInitAd() {
    AdsSettings* settings = AdsManager::SettingsAds();
    const bool apple = engine::PlatformInfo::IsApple();
    // Cleared first, so an empty id list does not leave the id of an earlier call in place. The
    // test switch below overrides whatever the settings gave.
    appOpenAdUnitId.clear();
    if (settings) {
        const AdUnitId& ids = apple ? settings->ADMOB_iOS : settings->ADMOB_Android;
        if (!ids.appOpenIds.empty()) appOpenAdUnitId = ids.appOpenIds.front();
    }
    const bool testIds = settings && settings->useAdmobTestAdUnitId;
    if (testIds)
        appOpenAdUnitId = apple ? "ca-app-pub-3940256099942544/5662855259"
                                : "ca-app-pub-3940256099942544/3419835294";
    AdsManager::Log(kAppOpenTag + "AppOpenAd: " + appOpenAdUnitId +
                    " Settings.useAdmobTestAdUnitId: " + LogBool(testIds));
    co_await engine::NextFrame{};
}

void AdmobAppOpen::DOLoadAd() {
    const std::string unitId = TrimmedId(appOpenAdUnitId);
    if (unitId.empty()) {
        AdsManager::Log(kAppOpenTag + "Load: adUnitId NULL or EMPTY --> return");
        return;
    }
    if (status_ == AdEvent::LoadRequest) {
        AdsManager::Log(kAppOpenTag + "Load: is loading --> return");
        return;
    }
    // A held ad that can still be shown saves a request; one that cannot is released before the
    // new load.
    if (OpenAd) {
        if (OpenAd->CanShowAd()) {
            SetStatus(AdEvent::LoadAvaiable);
            return;
        }
        DestroyOpenAd();
    }
    requestedAt_ = engine::Time::realtimeSinceStartup();
    SetStatus(AdEvent::LoadRequest);
    // Numbers the request. If load 1 answers after load 2 has started, generation 1 no longer
    // matches and OnLoaded releases that ad.
    const int generation = ++generation_;
    engine::Ref<AdmobAppOpen> self(this);
    sdk::AppOpenAd::Load(unitId, sdk::AdRequest{},
                         [self, generation](std::shared_ptr<sdk::AppOpenAd> ad,
                                            std::shared_ptr<sdk::LoadAdError> error) {
                             // The second function releases an ad that arrives when the component
                             // is gone and OnLoaded can no longer take it.
                             OnMainWhileAlive(
                                 self, [=](AdmobAppOpen& c) { c.OnLoaded(generation, ad, error); },
                                 [ad] { ReleaseAd(ad, TAG); });
                         });
}

void AdmobAppOpen::OnLoaded(int generation, std::shared_ptr<sdk::AppOpenAd> ad,
                            std::shared_ptr<sdk::LoadAdError> error) {
    const std::string took = LogSeconds(engine::Time::realtimeSinceStartup() - requestedAt_);
    if (ad && !error && generation == generation_) {
        DestroyOpenAd();
        OpenAd = std::move(ad);
        SetStatus(AdEvent::LoadAvaiable);
        AdsManager::Log(kAppOpenTag + " isLoaded " + took);
        return;
    }
    ReleaseAd(ad, TAG);
    // A late answer to an older request ends here, because the status and the callback now belong
    // to the newer one.
    if (generation != generation_) return;
    AdsManager::LogError(kAppOpenTag + "AdRequest: " + appOpenAdUnitId + " with error: " +
                         (error ? error->GetMessage() : std::string("Unknown Error")) + " in " +
                         took);
    // The status stays LoadRequest: a waiting routine gives up at its time-out.
    Tell(AdEvent::LoadNotAvaiable, true);
}

engine::Routine AdmobAppOpen::IEShowAd(AdCallback result, std::string placement, std::string item) {
    placementName = placement;
    itemName = item;
    onResult = result;
    if (status_ == AdEvent::ShowRequest) {
        if (result) result(AdEvent::ShowRequest, adType);
        onResult = nullptr;
        co_return;
    }
    SetStatus(AdEvent::ShowRequest);
    if (!isReady()) {
        SetStatus(AdEvent::ShowNotAvailable);
        DestroyOpenAd();
        Tell(AdEvent::ShowNotAvailable, true);
        co_return;
    }
    AdsManager::PauseApp(false);
    SetStatus(AdEvent::Show);
    engine::Ref<AdmobAppOpen> self(this);
    // This local pointer keeps the ad object alive through Show and the wait below, even when
    // OnClose or OnShowFailed drops OpenAd.
    std::shared_ptr<sdk::AppOpenAd> shown = OpenAd;
    // Unpausing happens directly in the SDK's callback; work on the component goes through
    // OnMainWhileAlive, since the SDK may call from another thread.
    shown->OnAdFullScreenContentClosed.Subscribe([self] {
        AdsManager::PauseApp(false);  // even when the component has gone meanwhile
        OnMainWhileAlive(self, [](AdmobAppOpen& c) { c.OnClose(); });
    });
    shown->OnAdFullScreenContentFailed.Subscribe([self](const sdk::AdError& error) {
        AdsManager::PauseApp(false);
        const std::string message = error.GetMessage();
        OnMainWhileAlive(self, [message](AdmobAppOpen& c) { c.OnShowFailed(message); });
    });
    shown->OnAdImpressionRecorded.Subscribe(
        [self] { OnMainWhileAlive(self, [](AdmobAppOpen& c) { c.OnSuccess(); }); });
    shown->OnAdPaid.Subscribe([self](const sdk::AdValue& value) {
        OnMainWhileAlive(self, [value](AdmobAppOpen& c) { c.OnAdPaid(value); });
    });
    // The callback is kept, because Close or ShowFailed is still to come through it.
    Tell(AdEvent::Show, false);
    // Real time, so the wait also ends when the time scale is 0. The pause comes after it, just
    // before the ad opens.
    co_await engine::WaitForSecondsRealtime{0.25f};
    AdsManager::PauseApp(true);
    // Lets OnDestroy lift this pause if the component goes away while the ad is open.
    pausedGame_ = true;
    try {
        shown->Show();
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
        // A Show that throws may never send a closing event, so the failure is handled here; its
        // ShowFailed status also ends the loop below.
        OnShowFailed(e.what());
    }
    // An impression turns Show into ShowSuccess and the wait goes on. OnClose passes through Close
    // to None in one go, so the loop ends on None, or on ShowFailed after an error.
    while (status_ == AdEvent::Show || status_ == AdEvent::ShowSuccess)
        co_await engine::NextFrame{};
}

void AdmobAppOpen::OnSuccess() { SetStatus(AdEvent::ShowSuccess); }

void AdmobAppOpen::OnClose() {
    AdsManager::PauseApp(false);
    pausedGame_ = false;
    SetStatus(AdEvent::Close);
    // An app-open ad can be shown once, so it is dropped before the callback can ask for another
    // show.
    DestroyOpenAd();
    Tell(AdEvent::Close, true);
    SetStatus(AdEvent::None);
}

void AdmobAppOpen::OnShowFailed(const std::string& message) {
    AdsManager::PauseApp(false);
    pausedGame_ = false;
    SetStatus(AdEvent::ShowFailed);
    AdsManager::LogError(kAppOpenTag + "OnShowFailed: " + appOpenAdUnitId +
                         " with error: " + message);
    DestroyOpenAd();
    Tell(AdEvent::ShowFailed, true);
}

// The SDK gives Value in millionths of the currency unit, so 5000 means 0.005. It is logged as
// received, without conversion.
void AdmobAppOpen::OnAdPaid(const sdk::AdValue& value) {
    AdsManager::Log(kAppOpenTag + " CurrencyCode: " + value.CurrencyCode +
                    " Value: " + std::to_string(value.Value) +
                    " Precision: " + std::string(sdk::AdValue::Name(value.Precision)));
}

void AdmobAppOpen::OnDestroy() {
    // Stopped first, so a routine still in its short wait cannot go on to pause the game and open
    // the ad. The pause is then lifted only if this component set it, which leaves a pause made
    // elsewhere alone.
    StopAllCoroutines();
    if (pausedGame_) AdsManager::PauseApp(false);
    pausedGame_ = false;
    DestroyOpenAd();
}

}  // namespace Base::Ads
