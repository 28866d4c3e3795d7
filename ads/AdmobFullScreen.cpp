// The AdMob adapter's three full-screen slots: the interstitial and the rewarded video on the
// shared slots of AdsBase, and the rewarded interstitial on a slot of its own. Each load picks
// its id from the slot's list (or the test id), each show waits half a second with the game
// running before it pauses it, and each outcome comes back through the handlers below.
#include <cmath>

#include "ads/AdmobHelper.h"
#include "engine/core/Log.h"

namespace Base::Ads {
namespace {

// Takes each full-screen slot round one cycle: load, show, outcome, reload. The Init methods read
// a slot's ad unit ids once and then load; a load returns early while a request or a show is under
// way, and keeps an ad that can still be shown. A show stores the caller's callback, checks the ad
// again after its wait, subscribes to its events in Wire and presents it. Failed loads move the
// slot's id index on, and a close takes it back to the first id. The slots share one game pause,
// so a slot resumes the game only if no other slot is on screen.
const char* AdmobBool(bool b) { return b ? "True" : "False"; }
std::string AdmobEventName(AdEvent e) { return std::string(ToString(e)); }

// Takes an error back out of a handler's std::any argument. The stored type must be exactly
// std::shared_ptr<E>; an empty any or another type gives null, and so does a stored null pointer,
// so callers test the result before logging.
template <typename E>
std::shared_ptr<E> AdmobErrorOf(const std::any& obj) {
    // The pointer form of any_cast reports a mismatch as null instead of throwing.
    if (const auto* e = std::any_cast<std::shared_ptr<E>>(&obj)) return *e;
    return nullptr;
}

// Gives, for example, "coins 10" for type coins and amount 10, or "coins 2.5" for 2.5.
std::string AdmobRewardText(const sdk::Reward& r) {
    char amount[32];
    std::snprintf(amount, sizeof amount, "%g", r.Amount);
    return r.Type + " " + amount;
}

}  // namespace

// Without settings the answer is false, so the slot's own ids are used.
bool AdmobHelper::UseTestIds() {
    AdsSettings* s = AdsManager::SettingsAds();
    return s && s->useAdmobTestAdUnitId;
}

// Chooses the id for the next load. An empty list leaves index alone and falls back to current,
// the id used last; test ids override both results.
std::string AdmobHelper::PickId(const std::vector<std::string>& list, int& index, const admob_test_ids::Pair& test,
                                const std::string& current) {
    std::string id = current;
    if (!list.empty()) {
        const int n = static_cast<int>(list.size());
        // Wraps the index and writes it back to the slot. With three ids, index 3 after a third
        // failure becomes 0, and the double remainder turns -1 into 2 rather than a negative
        // subscript.
        index = ((index % n) + n) % n;
        id = list[static_cast<std::size_t>(index)];
    }
    if (UseTestIds()) id = test.Current();
    return id;
}

std::string AdmobHelper::FailureLine(const std::string& begins, const std::string& message, int count,
                                     int max) const {
    return TAG() + begins + message + " re-trying in " + std::to_string(count) + "/" + std::to_string(max);
}

// Leaves out the asking slot, whose own status may still say it is on screen while its close or
// failure is being handled.
bool AdmobHelper::OtherAdOnScreen(AdType slot) const {
    return (slot != AdType::Inter && OnScreen(interStatus)) || (slot != AdType::Reward && OnScreen(rewardStatus)) ||
           (slot != AdType::RewardInter && OnScreen(rewardInterStatus));
}

bool AdmobHelper::ShowUnderWay(AdType slot) const {
    switch (slot) {
        case AdType::Inter: return OnScreen(interStatus);
        case AdType::Reward: return OnScreen(rewardStatus);
        // Any type other than Inter and Reward is answered for the rewarded interstitial.
        default: return OnScreen(rewardInterStatus);
    }
}

// Called when a show ends or falls through. If another slot's ad is still up, the pause stays and
// that slot's own ending lifts it.
void AdmobHelper::UnpauseUnlessCovered(AdType slot) {
    if (!OtherAdOnScreen(slot)) AdsManager::PauseApp(false);
}

// Drops a slot's ad for good. Clearing the pointer matters even when Destroy throws: otherwise the
// next load could find the same ad, see that CanShowAd is true and keep it.
template <typename Ad>
void AdmobHelper::Forget(std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    try {
        ad->Destroy();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, TAG());
    }
    ad.reset();
}

void AdmobHelper::SetStatusRewardInter(AdEvent value) {
    // A repeated status is not reported to AdsManager a second time.
    if (value == rewardInterStatus) return;
    // Stored before the report, so code reached from SetStatus already reads the new value.
    rewardInterStatus = value;
    AdsManager::SetStatus(AdType::RewardInter, value, rewardInterPlacementName, rewardInterItemName, mediation, "");
}

// ---- Set-up and readiness ----

void AdmobHelper::InterInit() {
    // The list is read on the first call; later calls go straight to the load.
    if (!IsInitInter) {
        if (AdsSettings* s = AdsManager::SettingsAds()) adInterAdUnitIdList = s->AdmobIds().interIds;
        IsInitInter = true;
    }
    InterLoad();
}

void AdmobHelper::RewardInit() {
    if (!IsInitReward) {
        if (AdsSettings* s = AdsManager::SettingsAds()) adRewardUnitIdList = s->AdmobIds().rewardIds;
        IsInitReward = true;
    }
    RewardLoad();
}

void AdmobHelper::RewardInterInit() {
    if (!IsInitRewardInter) {
        if (AdsSettings* s = AdsManager::SettingsAds()) adRewardInterUnitIdList = s->AdmobIds().rewardInterIds;
        IsInitRewardInter = true;
    }
    RewardInterLoad();
}

// Ready means that an ad is held and the SDK still agrees to show it. A held ad can lapse, so the
// shows ask again after their wait.
bool AdmobHelper::InterIsReady() { return interstitialAd && interstitialAd->CanShowAd(); }
bool AdmobHelper::RewardIsReady() { return rewardedAd && rewardedAd->CanShowAd(); }
bool AdmobHelper::RewardInterIsReady() { return rewardInterAd && rewardInterAd->CanShowAd(); }

// Reached after a fresh load and also when InterLoad finds that the held ad is still good. Either
// way the retry count starts over.
void AdmobHelper::InterOnReady(std::any) {
    SetStatusInter(AdEvent::LoadAvaiable);
    interReloadCount = 0;
}

void AdmobHelper::RewardOnReady(std::any) {
    SetStatusReward(AdEvent::LoadAvaiable);
    rewardReloadCount = 0;
}

// ---- Loads ----

void AdmobHelper::InterLoad() {
    const std::string tag = TAG();
    try {
        AdsManager::Log(tag + "InterLoad: Status: " + AdmobEventName(interStatus));
        // One request at a time: the answer to the running one changes this status and opens the
        // way for the next.
        if (interStatus == AdEvent::LoadRequest) {
            AdsManager::LogWarning(tag + "InterstitialAd is loading --> return");
            return;
        }
        if (ShowUnderWay(AdType::Inter)) {
            // Its ad is being shown: the close loads the next one.
            AdsManager::LogWarning(tag + "InterstitialAd is showing --> return");
            return;
        }
        adInterAdUnitId = PickId(adInterAdUnitIdList, adInterAdUnitIdIndex, admob_test_ids::kInterstitial, adInterAdUnitId);
        AdsManager::Log(tag + "InterstitialAd Load: " + adInterAdUnitId +
                        " Settings.useAdmobTestAdUnitId: " + AdmobBool(UseTestIds()));
        // This return and the next leave the status as it was and schedule no retry, so a later
        // call has to start the load again.
        if (adInterAdUnitId.empty()) {
            AdsManager::LogWarning(tag + "InterstitialAd UnitId NULL or Empty --> return");
            return;
        }
        if (!CanRequestAds()) {
            engine::Log::Warning(tag + "InterstitialAd CanRequestAds: FALSE --> return");
            return;
        }
        if (interstitialAd) {
            // A usable ad is kept and reported as ready, which avoids spending another request on
            // a slot that is already filled.
            if (interstitialAd->CanShowAd()) {
                InterOnReady({});
                return;
            }
            // A failing Destroy is logged here on its own, so that it does not end the whole load
            // through the outer catch.
            try {
                interstitialAd->Destroy();
            } catch (const std::exception& e) {
                engine::Log::Exception(e, tag + "InterstitialAd Destroy: ");
            }
            interstitialAd.reset();
        }
        // Set before the request so that a second InterLoad stops at the check above, and so that
        // an early answer's status is not overwritten.
        SetStatusInter(AdEvent::LoadRequest);
        sdk::InterstitialAd::Load(
            Trim(adInterAdUnitId), {},
            [ref = self_](std::shared_ptr<sdk::InterstitialAd> ad, std::shared_ptr<sdk::LoadAdError> error) {
                // The answer may come after the adapter is gone; the handle is tested before
                // anything on the adapter is touched.
                if (!ref) return;
                ref->OnMain([a = ref.get(), ad, error] {
                    // An answer without an ad is a failure even if it carries no error;
                    // InterOnLoadFailed then skips its log line but still moves on to the next id.
                    if (!ad || error) {
                        a->InterOnLoadFailed(error);
                        return;
                    }
                    AdsManager::Log(a->TAG() + "Interstitial ad loaded with response : " + ad->GetResponseInfo());
                    a->interstitialAd = ad;
                    a->InterOnReady({});
                });
            });
    } catch (const std::exception& e) {
        engine::Log::Exception(e, tag + "InterLoad: ");
    }
}

void AdmobHelper::RewardLoad() {
    const std::string tag = TAG();
    try {
        AdsManager::Log(tag + "RewardLoad: Status: " + AdmobEventName(rewardStatus));
        // Same order of checks as InterLoad: a running request, a running show, the id, consent,
        // then the ad already held.
        if (rewardStatus == AdEvent::LoadRequest) {
            AdsManager::LogWarning(tag + "RewardedAd is loading --> return");
            return;
        }
        if (ShowUnderWay(AdType::Reward)) {
            // Its ad is being shown: the close loads the next one.
            AdsManager::LogWarning(tag + "RewardedAd is showing --> return");
            return;
        }
        // Affects the log only; the id itself is chosen by PickId below.
        if (!adRewardUnitIdList.empty())
            AdsManager::LogWarning(tag + "RewardedAd UnitId SWITCH ----------------------------------------------------------");
        adRewardUnitId = PickId(adRewardUnitIdList, adRewardUnitIdIndex, admob_test_ids::kRewarded, adRewardUnitId);
        AdsManager::Log(tag + "RewardedAd Load: " + adRewardUnitId + " Settings.useAdmobTestAdUnitId: " +
                        AdmobBool(UseTestIds()));
        if (adRewardUnitId.empty()) {
            AdsManager::LogWarning(tag + "RewardedAd UnitId NULL or Empty --> return");
            return;
        }
        if (!CanRequestAds()) {
            engine::Log::Warning(tag + "RewardedAd CanRequestAds: FALSE --> return");
            return;
        }
        if (rewardedAd) {
            // A held ad that can still be shown ends the load here, and RewardOnReady clears the
            // retry count.
            if (rewardedAd->CanShowAd()) {
                RewardOnReady({});
                return;
            }
            try {
                rewardedAd->Destroy();
            } catch (const std::exception& e) {
                engine::Log::Exception(e, tag + "RewardedAd Destroy: ");
            }
            rewardedAd.reset();
        }
        AdsManager::Log(tag + "RewardedAd try Load");
        // From here until the answer arrives, further RewardLoad calls return at the first check.
        SetStatusReward(AdEvent::LoadRequest);
        sdk::RewardedAd::Load(
            adRewardUnitId, {},
            [ref = self_](std::shared_ptr<sdk::RewardedAd> ad, std::shared_ptr<sdk::LoadAdError> error) {
                if (!ref) return;
                ref->OnMain([a = ref.get(), ad, error] {
                    // Both failure forms go to RewardOnLoadFailed; the ad is stored only when
                    // there is one and no error came with it.
                    if (!ad || error) {
                        a->RewardOnLoadFailed(error);
                        return;
                    }
                    AdsManager::Log(a->TAG() + "RewardedAd ad loaded with response : " + ad->GetResponseInfo());
                    a->rewardedAd = ad;
                    a->RewardOnReady({});
                });
            });
    } catch (const std::exception& e) {
        engine::Log::Exception(e, tag + "RewardLoad: ");
    }
}

void AdmobHelper::RewardInterLoad() {
    const std::string tag = TAG();
    try {
        AdsManager::Log(tag + "ReInterLoad: Status: " + AdmobEventName(rewardInterStatus));
        // This slot keeps its own status, so loading here does not hold up the interstitial or the
        // rewarded video.
        if (rewardInterStatus == AdEvent::LoadRequest) {
            AdsManager::LogWarning(tag + "RewardedInterstitialAd is loading --> return");
            return;
        }
        if (ShowUnderWay(AdType::RewardInter)) {
            // Its ad is being shown: the close loads the next one.
            AdsManager::LogWarning(tag + "RewardedInterstitialAd is showing --> return");
            return;
        }
        adRewardInterUnitId = PickId(adRewardInterUnitIdList, adRewardInterUnitIdIndex,
                                     admob_test_ids::kRewardedInterstitial, adRewardInterUnitId);
        AdsManager::Log(tag + "RewardedInterstitialAd Load: " + adRewardInterUnitId +
                        " Settings.useAdmobTestAdUnitId: " + AdmobBool(UseTestIds()));
        if (adRewardInterUnitId.empty()) {
            AdsManager::LogWarning(tag + "RewardedInterstitialAd UnitId NULL or Empty --> return");
            return;
        }
        if (!CanRequestAds()) {
            engine::Log::Warning(tag + "RewardedInterstitialAd CanRequestAds: FALSE --> return");
            return;
        }
        if (rewardInterAd) {
            if (rewardInterAd->CanShowAd()) {
                // There is no ready handler for this slot, so the status is set directly, here and
                // in the load's answer.
                SetStatusRewardInter(AdEvent::LoadAvaiable);
                return;
            }
            try {
                rewardInterAd->Destroy();
            } catch (const std::exception& e) {
                engine::Log::Exception(e, tag + "RewardedInterstitialAd Destroy: ");
            }
        }
        AdsManager::Log(tag + "RewardedInterstitialAd Load");
        // The status goes first, as in the other two loads, so that the answer has the last word.
        SetStatusRewardInter(AdEvent::LoadRequest);
        sdk::RewardedInterstitialAd::Load(
            Trim(adRewardInterUnitId), {},
            [ref = self_](std::shared_ptr<sdk::RewardedInterstitialAd> ad, std::shared_ptr<sdk::LoadAdError> error) {
                if (!ref) return;
                ref->OnMain([a = ref.get(), ad, error] {
                    if (!ad || error) {
                        a->RewardInterOnLoadFailed(error);
                        return;
                    }
                    // The ad is stored before the status is reported, so whoever hears
                    // LoadAvaiable can already find the ad ready.
                    a->rewardInterAd = ad;
                    a->SetStatusRewardInter(AdEvent::LoadAvaiable);
                });
            });
    } catch (const std::exception& e) {
        engine::Log::Exception(e, tag + "RewardInterLoad: ");
    }
}

// ---- Shows ----

void AdmobHelper::Wire(const std::shared_ptr<sdk::FullScreenAd>& ad, AdType slot) {
    // Sends an event's step through OnMain to the adapter behind self_, and drops it if the
    // adapter is gone. It is copied into each subscription, so nothing refers to this call's
    // locals.
    auto on = [ref = self_](std::function<void(AdmobHelper&)> step) {
        if (ref) ref->OnMain([a = ref.get(), step] { step(*a); });
    };
    // For an interstitial the recorded impression counts as the success. The two rewarded kinds
    // get theirs from the reward callback passed to Show.
    if (slot == AdType::Inter)
        ad->OnAdImpressionRecorded.Subscribe([on] { on([](AdmobHelper& a) { a.InterOnShowSuscess({}); }); });
    // The error is copied because the step may run after the event has ended. It is handed on as a
    // shared_ptr to AdError, the exact type that AdmobErrorOf looks for in the show-failure
    // handlers.
    ad->OnAdFullScreenContentFailed.Subscribe([on, slot](const sdk::AdError& error) {
        auto shared = std::make_shared<sdk::AdError>(error);
        on([slot, shared](AdmobHelper& a) {
            if (slot == AdType::Inter) a.InterOnShowFailed(shared);
            else if (slot == AdType::Reward) a.RewardOnShowFailed(shared);
            else a.RewardInterOnShowFailed(shared);
        });
    });
    ad->OnAdFullScreenContentClosed.Subscribe([on, slot] {
        on([slot](AdmobHelper& a) {
            if (slot == AdType::Inter) {
                // The return to the first id is passed along as a step for the close handler to
                // run, instead of being done here.
                a.InterOnClose({}, [&a] { a.adInterAdUnitIdIndex = 0; });
            } else if (slot == AdType::Reward) {
                a.RewardOnClose({}, [&a] { a.adRewardUnitIdIndex = 0; });
            } else {
                // Back to the first id before the reload, as the other two slots do.
                a.adRewardInterUnitIdIndex = 0;
                a.RewardInterOnClose();
            }
        });
    });
    // Copied as text, so the revenue is logged under the id this ad was loaded with, even if the
    // slot has moved to another id since. The handler needs nothing from the adapter, so it does
    // not go through OnMain.
    const std::string unit = ad->adUnitId();
    ad->OnAdPaid.Subscribe([unit](const sdk::AdValue& value) {
        AdsManager::LogImpressionData(AdMediation::ADMOB, value, unit);
    });
}

// The arguments are taken by value because the routine goes on after its wait, when the caller's
// own strings and callback may no longer exist.
engine::Routine AdmobHelper::InterShow(AdCallback onSuccess, std::string placementName, std::string itemName) {
    if (!IsInitInter) {
        InterInit();
        co_return;
    }
    if (ShowUnderWay(AdType::Inter)) {
        // One ad for one request: a second request while it is shown hears there is none.
        Answer(onSuccess, AdEvent::LoadNotAvaiable, AdType::Inter);
        co_return;
    }
    // Stored after the checks above, so a refused second request does not rename the show that is
    // under way.
    interPlacemenetName = placementName;
    interItemName = itemName;
    if (InterIsReady()) {
        AdsManager::Log(TAG() + "ShowInterstitial -> Ready");
        co_await AdsBase::InterShow(onSuccess);
        // Asked again because the ad may have lapsed during the base show's wait.
        if (InterIsReady()) {
            // A second owner for the time of the call: the ad object lives on here even if a
            // handler or Forget clears the slot's pointer meanwhile.
            std::shared_ptr<sdk::InterstitialAd> ad = interstitialAd;
            Wire(ad, AdType::Inter);
            try {
                ad->Show();
            } catch (const std::exception& e) {
                engine::Log::Exception(e, TAG() + "InterstitialAd Show: ");
                Forget(interstitialAd);  // the reload fetches a fresh ad
                // The exception is already logged above, so this goes straight to the base
                // handling and passes no error object.
                AdsBase::InterOnShowFailed({});
            }
            co_return;
        }
        // The ad lapsed in the half second: the game is given back before the caller hears it.
        UnpauseUnlessCovered(AdType::Inter);
        // The caller is answered directly below; leaving the callback stored would let a later
        // outcome reach it for a show that did not happen.
        onInterShowSuccess = nullptr;
    }
    // Reached when no ad was ready, or when it lapsed during the wait.
    SetStatusInter(AdEvent::LoadNotAvaiable);
    Answer(onSuccess, interStatus, AdType::Inter);
    // A player's request gives the slot its full number of retries again, even if earlier failures
    // had used them up.
    interReloadCount = 0;
    InterLoad();
}

engine::Routine AdmobHelper::RewardShow(AdCallback onSuccess, std::string placementName, std::string itemName) {
    if (!IsInitReward) {
        RewardInit();
        co_return;
    }
    if (ShowUnderWay(AdType::Reward)) {
        // Answers the new caller through its own callback and leaves the stored one, which belongs
        // to the running show, untouched.
        Answer(onSuccess, AdEvent::ShowNotAvailable, AdType::Reward);
        co_return;
    }
    rewardPlacementName = placementName;
    rewardItemName = itemName;
    if (RewardIsReady()) {
        AdsManager::Log(TAG() + "ShowRewarded -> Ready");
        // The base show takes the callback and does the waiting; the code after it decides whether
        // there is still an ad to present.
        co_await AdsBase::RewardShow(onSuccess);
        if (RewardIsReady()) {
            std::shared_ptr<sdk::RewardedAd> ad = rewardedAd;
            Wire(ad, AdType::Reward);
            try {
                // Runs when the player has earned the reward, which is separate from the close
                // event that Wire subscribes to. Like the events, it tests the handle and goes
                // through OnMain.
                ad->Show([ref = self_](sdk::Reward reward) {
                    if (!ref) return;
                    ref->OnMain([a = ref.get(), reward] {
                        AdsManager::Log(a->TAG() + "RewardShow userEarnedRewardCallback: " + AdmobRewardText(reward));
                        a->RewardOnShowSuscess({});
                    });
                });
            } catch (const std::exception& e) {
                engine::Log::Exception(e, TAG() + "RewardedAd Show: ");
                // Forget empties the slot, while the local pointer keeps the ad object alive until
                // the routine returns.
                Forget(rewardedAd);  // the reload fetches a fresh ad
                AdsBase::RewardOnShowFailed({});
            }
            co_return;
        }
        // Same clean-up as in InterShow: resume the game if no other ad covers it, then drop the
        // stored callback before the direct answer.
        UnpauseUnlessCovered(AdType::Reward);
        onRewardShowSuccess = nullptr;
    }
    SetStatusReward(AdEvent::ShowNotAvailable);
    Answer(onSuccess, rewardStatus, AdType::Reward);
    rewardReloadCount = 0;
    RewardLoad();
}

engine::Routine AdmobHelper::RewardInterShow(AdCallback onSuccess, std::string placementName, std::string itemName) {
    if (!IsInitRewardInter) {
        RewardInterInit();
        co_return;
    }
    if (ShowUnderWay(AdType::RewardInter)) {
        Answer(onSuccess, AdEvent::ShowNotAvailable, AdType::RewardInter);
        co_return;
    }
    rewardInterPlacementName = placementName;
    rewardInterItemName = itemName;
    if (RewardInterIsReady()) {
        UnpauseUnlessCovered(AdType::RewardInter);
        AdsManager::Log(TAG() + "RewardInterShow -> Ready");
        SetStatusRewardInter(AdEvent::Show);
        rewardReloadCount = 0;
        // This slot has no base show, so the routine itself stores the callback for the outcome
        // handlers and does the wait.
        onRewardInterShowSuccess = onSuccess;
        co_await engine::WaitForSecondsRealtime{0.5f};
        // The game is paused only after this second check, so the path for a lapsed ad has no
        // pause to undo.
        if (RewardInterIsReady()) {
            std::shared_ptr<sdk::RewardedInterstitialAd> ad = rewardInterAd;
            Wire(ad, AdType::RewardInter);
            AdsManager::PauseApp(true);
            try {
                ad->Show([ref = self_](sdk::Reward reward) {
                    if (!ref) return;
                    ref->OnMain([a = ref.get(), reward] {
                        AdsManager::Log(a->TAG() + "RewardInterShow userEarnedRewardCallback: " + AdmobRewardText(reward));
                        // RewardInterOnClose reads this status to tell a rewarded close from an
                        // early one.
                        a->SetStatusRewardInter(AdEvent::ShowSuccess);
                        Tell(a->onRewardInterShowSuccess, AdEvent::ShowSuccess, AdType::Reward);
                    });
                });
            } catch (const std::exception& e) {
                engine::Log::Exception(e, TAG() + "RewardedInterstitialAd Show: ");
                Forget(rewardInterAd);  // the reload fetches a fresh ad
                // Also undoes the pause set just before Show, tells the caller and starts the
                // reload.
                RewardInterOnShowFailed({});
            }
            co_return;
        }
        onRewardInterShowSuccess = nullptr;
    }
    // Has to come before RewardInterLoad, which returns early while the status still says that an
    // ad is being shown.
    SetStatusRewardInter(AdEvent::ShowNotAvailable);
    Answer(onSuccess, rewardInterStatus, AdType::RewardInter);
    rewardInterReloadCount = 0;
    RewardInterLoad();
}

// ---- Outcomes ----

void AdmobHelper::InterOnLoadFailed(std::any obj) {
    // The error is copied out as a shared pointer here, so obj can be moved to the base handler at
    // the end.
    if (auto error = AdmobErrorOf<sdk::LoadAdError>(obj)) {
        try {
            engine::Log::Error(FailureLine("InterOnLoadFailed Error: ", error->GetMessage(), interReloadCount,
                                           interReloadMax) +
                               " index: " + std::to_string(adInterAdUnitIdIndex) + " " + adInterAdUnitId);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, TAG());
        }
    }
    // After the log line, which names the id that failed, and before the base handling, so that a
    // following load picks the next id.
    ++adInterAdUnitIdIndex;
    AdsBase::InterOnLoadFailed(std::move(obj));
}

void AdmobHelper::RewardOnLoadFailed(std::any obj) {
    if (auto error = AdmobErrorOf<sdk::LoadAdError>(obj)) {
        try {
            engine::Log::Error(FailureLine("RewardOnLoadFailed Error: ", error->GetMessage(), rewardReloadCount,
                                           rewardReloadMax) +
                               " index: " + std::to_string(adRewardUnitIdIndex) + " " + adRewardUnitId);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, TAG());
        }
    }
    // Same order as for the interstitial: log the failed id, move on, then hand over to the base.
    // PickId wraps the index at the next load.
    ++adRewardUnitIdIndex;
    AdsBase::RewardOnLoadFailed(std::move(obj));
}

void AdmobHelper::InterOnShowFailed(std::any obj) {
    if (auto error = AdmobErrorOf<sdk::AdError>(obj))
        engine::Log::Error(FailureLine("InterOnShowFailed ", error->GetMessage(), interReloadCount, interReloadMax));
    AdsBase::InterOnShowFailed(std::move(obj));
}

void AdmobHelper::RewardOnShowFailed(std::any obj) {
    if (auto error = AdmobErrorOf<sdk::AdError>(obj))
        engine::Log::Error(FailureLine("RewardOnShowFailed Error: ", AdsManager::IsDebug() ? error->GetMessage() : "Unknown",
                                       rewardReloadCount, rewardReloadMax));
    AdsBase::RewardOnShowFailed(std::move(obj));
}

void AdmobHelper::RewardOnShowSuscess(std::any obj) {
    AdsBase::RewardOnShowSuscess(std::move(obj));
    // An earned reward clears the history of failures: full retries, and the next load starts at
    // the first id.
    rewardReloadCount = 0;
    adRewardUnitIdIndex = 0;
}

void AdmobHelper::RewardInterOnLoadFailed(std::any obj) {
    if (auto error = AdmobErrorOf<sdk::LoadAdError>(obj)) {
        try {
            engine::Log::Error(TAG() + "RewardInterOnLoadFailed Error: " + error->GetMessage() +
                               " re-trying in 15 seconds " + std::to_string(rewardInterReloadCount) + "/" +
                               std::to_string(rewardInterReloadMax) + " index: " +
                               std::to_string(adRewardInterUnitIdIndex) + " " + adRewardInterUnitId);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, TAG());
        }
    }
    ++adRewardInterUnitIdIndex;
    // Set before Tell below, which passes this status on to the caller.
    SetStatusRewardInter(AdEvent::LoadNotAvaiable);
    UnpauseUnlessCovered(AdType::RewardInter);
    // A load can fail while a caller's callback is still stored, so that caller is told as well.
    Tell(onRewardInterShowSuccess, rewardInterStatus, AdType::RewardInter);
    if (rewardInterReloadCount < rewardInterReloadMax) {
        // The count before the increase sets the wait: 15 seconds, then 30, then 45, until
        // rewardInterReloadMax retries have been scheduled. The retry is found by its name, so the
        // string must match the method's name.
        const int n = rewardInterReloadCount++;
        InvokeByName("RewardInterLoad", 15.f * n + 15.f);
    }
}

void AdmobHelper::RewardInterOnShowFailed(std::any obj) {
    if (auto error = AdmobErrorOf<sdk::AdError>(obj))
        engine::Log::Error(TAG() + "RewardInterOnShowFailed " + (AdsManager::IsDebug() ? error->GetMessage() : "Unknown"));
    // Comes first so that the slot no longer counts as showing when RewardInterLoad runs at the
    // end.
    SetStatusRewardInter(AdEvent::ShowFailed);
    UnpauseUnlessCovered(AdType::RewardInter);
    Tell(onRewardInterShowSuccess, AdEvent::ShowFailed, AdType::RewardInter);
    // The reload starts at once; the growing delay applies to failed loads, not to failed shows.
    RewardInterLoad();
}

void AdmobHelper::RewardInterOnClose() {
    AdsManager::Log(TAG() + "RewardInterOnClose: " + AdmobEventName(rewardInterStatus));
    UnpauseUnlessCovered(AdType::RewardInter);
    // Must run before the status becomes Close. A status of ShowSuccess means that the reward was
    // earned and the caller hears that; otherwise it hears Close.
    Tell(onRewardInterShowSuccess,
         rewardInterStatus == AdEvent::ShowSuccess ? AdEvent::ShowSuccess : AdEvent::Close, AdType::RewardInter);
    SetStatusRewardInter(AdEvent::Close);
    // Follows the change to Close, since the load refuses to run while the slot counts as showing.
    RewardInterLoad();
}

}  // namespace Base::Ads
