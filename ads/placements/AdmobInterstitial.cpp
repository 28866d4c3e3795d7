/*
 * Loads one full-screen ad, holds it in ad and shows it, with status_ as the link between
 * coroutines and SDK events. LoadAd sends the request and polls status_ frame by frame, while
 * OnLoaded stores the answer and moves status_ on, which ends the poll. ShowAd works the same way:
 * it subscribes to the ad's events, calls Show and waits until Close or ShowFailed is set.
 * Callers' callbacks wait in loadResult_ and showResult_ and are called through Tell; early exits
 * call them directly.
 */
#include "ads/placements/AdmobInterstitial.h"

#include <cstdio>
#include <exception>

#include "ads/AdsManager.h"
#include "ads/placements/PlacementText.h"
#include "ads/placements/SdkAnswer.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"

namespace Base::Ads {

void AdmobInterstitial::SetStatus(AdEvent value) {
    // status_ is stored before the manager is told, so code that runs inside that call already
    // reads the new state.
    if (value == status_) return;
    status_ = value;
    AdsManager::SetStatus(adType, value, placementName, itemName, adMediation, adUnitId);
}

bool AdmobInterstitial::isCanShowAd() const { return ad && ad->CanShowAd(); }

void AdmobInterstitial::Tell(AdCallback& waiting, AdEvent event, bool once) {
    if (!waiting) return;
    // waiting refers to loadResult_ or showResult_, so the callback is copied and the slot emptied
    // before the call: a callback that starts another load or show can fill the slot again without
    // losing it. once is false for ShowSuccess, because the same caller still has to hear Close or
    // ShowFailed.
    AdCallback callback = waiting;
    if (once) waiting = nullptr;
    try {
        callback(event, adType);
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

engine::Routine AdmobInterstitial::LoadAd(AdCallback result, std::string unitId,
                                          std::string placement, std::string item, float timeOut,
                                          bool destroyOnClose) {
    AdsManager::Log(std::string(TAG) + "InterstitialAd Init");
    if (!unitId.empty()) adUnitId = unitId;
    if (!placement.empty()) placementName = placement;
    if (!item.empty()) itemName = item;
    onCloseDestroyAd = destroyOnClose;
    AdsSettings* settings = AdsManager::SettingsAds();
    const bool testIds = settings && settings->useAdmobTestAdUnitId;
    // The request's own id: one kept from an earlier load is not used.
    std::string requestId = unitId;
    if (testIds)
        requestId = engine::PlatformInfo::IsApple() ? "ca-app-pub-3940256099942544/4411468910"
                                                    : "ca-app-pub-3940256099942544/1033173712";
    // This exit comes before SetStatus, so status_ keeps its earlier value and the outcome goes to
    // the caller alone. With test ids on, an empty unitId does not end here, since requestId has
    // been replaced.
    if (TrimmedId(requestId).empty()) {
        AdsManager::LogError(std::string(TAG) + "load FAILED: UnitId NULL or Empty --> RETURN!!!");
        if (result) result(AdEvent::LoadNotAvaiable, adType);
        co_return;
    }
    AdsManager::Log(std::string(TAG) + "AdRequest: " + requestId +
                    " Settings.useAdmobTestAdUnitId: " + LogBool(testIds) +
                    " timeOut: " + LogNumber(timeOut));
    SetStatus(AdEvent::LoadRequest);
    if (ad) {
        if (ad->CanShowAd()) {
            SetStatus(AdEvent::LoadAvaiable);
            // The callback is handed to the show, so this caller hears the show's events instead
            // of LoadAvaiable.
            co_await ShowAd(std::move(result), placement, item, 0.25f, false);
            co_return;
        }
        DestroyAd();
    }
    // The SDK's answer carries this number back. If a second LoadAd starts while the first waits,
    // generation_ goes from 1 to 2: the first loop ends without a time-out, and answer 1 is
    // released in OnLoaded.
    const int generation = ++generation_;
    loadResult_ = std::move(result);
    timeOut_ = timeOut;
    requestedAt_ = engine::Time::realtimeSinceStartup();
    engine::Ref<AdmobInterstitial> self(this);
    sdk::InterstitialAd::Load(
        TrimmedId(requestId), sdk::AdRequest{},
        [self, generation](std::shared_ptr<sdk::InterstitialAd> loaded,
                           std::shared_ptr<sdk::LoadAdError> error) {
            // The last argument releases an ad that arrives after the component has gone, when
            // nothing else would hold it.
            OnMainWhileAlive(
                self, [=](AdmobInterstitial& c) { c.OnLoaded(generation, loaded, error); },
                [loaded] { ReleaseAd(loaded); });
        });
    float elapsed = 0;
    while (status_ == AdEvent::LoadRequest && generation == generation_) {
        // elapsed is a sum of whole frames, so a timeOut of 5 ends on the first frame where the
        // sum reaches 5 or more. generation_ stays unchanged, which is why OnLoaded still accepts
        // a late answer.
        if (elapsed >= timeOut) {
            SetStatus(AdEvent::LoadTimeOut);
            AdsManager::LogError(std::string(TAG) + "AdRequest: TIME OUT in " + LogSeconds(elapsed));
            Tell(loadResult_, AdEvent::LoadTimeOut, true);
            co_return;
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
}

void AdmobInterstitial::OnLoaded(int generation, std::shared_ptr<sdk::InterstitialAd> loaded,
                                 std::shared_ptr<sdk::LoadAdError> error) {
    if (generation != generation_) {  // a newer request has taken over
        ReleaseAd(loaded);
        return;
    }
    const std::string took =
        LogSeconds(engine::Time::realtimeSinceStartup() - requestedAt_) + "/" + LogSeconds(timeOut_);
    // An error counts as a failure even if an ad came with it; that ad is released, not kept.
    if (!loaded || error) {
        AdsManager::LogError(std::string(TAG) + "AdRequest loaded: ERROR: " +
                             (error ? error->GetMessage() : std::string("Unknown Error")) + " " +
                             adUnitId + " in " + took);
        ReleaseAd(loaded);
        SetStatus(AdEvent::LoadNotAvaiable);
    } else {
        SetStatus(AdEvent::LoadAvaiable);
        // The ad is in place before Tell runs below, so a caller that shows it from the callback
        // finds it.
        ad = std::move(loaded);
        AdsManager::Log(std::string(TAG) + "AdRequest: " + std::string(ToString(status_)) + " in " +
                        took + " isCanShowAd: " + LogBool(isCanShowAd()));
    }
    // An answer after the time-out is kept, but its caller has already heard.
    Tell(loadResult_, status_, true);
}

engine::Routine AdmobInterstitial::ShowAd(AdCallback result, std::string placement,
                                          std::string item, float delayShow, bool autoReload) {
    // The caller is answered without waiting for the reload, which runs as its own coroutine with
    // no callback and an 8.6 s time-out.
    if (!isCanShowAd()) {
        if (autoReload)
            StartCoroutine(LoadAd(nullptr, adUnitId, placementName, itemName, 8.6f, false));
        if (result) result(AdEvent::ShowNotAvailable, adType);
        co_return;
    }
    if (!placement.empty()) placementName = placement;
    if (!item.empty()) itemName = item;
    SetStatus(AdEvent::Show);
    showResult_ = std::move(result);
    engine::Ref<AdmobInterstitial> self(this);
    // This copy keeps the ad object alive through the delay and the show even if DestroyAd clears
    // the member. The handlers are attached before Show so that none of its events is missed.
    std::shared_ptr<sdk::InterstitialAd> shown = ad;
    shown->OnAdFullScreenContentOpened.Subscribe([self] {
        OnMainWhileAlive(self, [](AdmobInterstitial& c) {
            c.SetStatus(AdEvent::ShowSuccess);
            c.Tell(c.showResult_, AdEvent::ShowSuccess, false);
        });
    });
    shown->OnAdFullScreenContentClosed.Subscribe([self] {
        // The game comes back even when the component has gone meanwhile.
        AdsManager::PauseApp(false);
        OnMainWhileAlive(self, [](AdmobInterstitial& c) {
            c.SetStatus(AdEvent::Close);
            c.Tell(c.showResult_, AdEvent::Close, true);
            // Otherwise the used ad stays held until the next LoadAd, which releases it if it can
            // no longer be shown.
            if (c.onCloseDestroyAd) c.DestroyAd();
        });
    });
    shown->OnAdFullScreenContentFailed.Subscribe([self](const sdk::AdError& error) {
        AdsManager::PauseApp(false);
        const std::string message = error.GetMessage();
        OnMainWhileAlive(self, [message](AdmobInterstitial& c) {
            c.SetStatus(AdEvent::ShowFailed);
            AdsManager::LogError(std::string(TAG) + "AdRequest loaded: ERROR: " + message);
            c.Tell(c.showResult_, AdEvent::ShowFailed, true);
        });
    });
    // Copied now, because a later LoadAd may change adUnitId before the revenue arrives.
    const std::string unitId = adUnitId;
    shown->OnAdPaid.Subscribe([self, unitId](const sdk::AdValue& value) {
        // The revenue is the ad's, reported even when the component has gone.
        auto report = [unitId, value] {
            AdsManager::Log(std::string(TAG) + "OnAdPaid");
            AdsManager::LogImpressionData(AdMediation::ADMOB, value, unitId);
        };
        OnMainWhileAlive(self, [report](AdmobInterstitial&) { report(); }, report);
    });
    if (delayShow > 0) co_await engine::WaitForSecondsRealtime{delayShow};
    AdsManager::PauseApp(true);
    try {
        shown->Show();
    } catch (const std::exception& e) {
        // A show that never started gives the game back and says so.
        AdsManager::LogException(e);
        AdsManager::PauseApp(false);
        SetStatus(AdEvent::ShowFailed);
        Tell(showResult_, AdEvent::ShowFailed, true);
    }
    // Opening moves status_ from Show to ShowSuccess, so both mean the show is still going on. A
    // ShowFailed set in the catch above ends the routine without waiting a frame.
    while (status_ == AdEvent::Show || status_ == AdEvent::ShowSuccess)
        co_await engine::NextFrame{};
}

// status_ and generation_ stay as they are: the release is not reported as a state, and a load
// under way can still deliver its ad.
void AdmobInterstitial::DestroyAd() {
    ReleaseAd(ad);
    ad.reset();
}

void AdmobInterstitial::OnDestroy() {
    // Coroutines stop first, so none of them resumes after the ad has been released.
    StopAllCoroutines();
    DestroyAd();
    AdsManager::LogWarning(std::string(TAG) + "OnDestroy");
}

}  // namespace Base::Ads
