/*
 * Keeps the ad unit ids and slot statuses of a network that is never called. Init fills the ids,
 * and the later calls treat an empty id as a slot that is not configured: they log it and mostly
 * go no further. Statuses pass through setters, and the rectangle has its own here, so its changes
 * reach the ads manager like those of the other slots. MrecShow runs the rectangle's whole path,
 * from set-up through load to the show result, in one call.
 */
#include "ads/MaxHelper.h"

#include <stdexcept>

namespace Base::Ads {
void MaxHelper::Init(bool /*isDebug*/) {
    // If the settings are missing, the ids stay empty, and the checks in the methods below then
    // report each slot as it is used.
    try {
        AdsSettings* settings = AdsManager::SettingsAds();
        if (!settings) throw std::runtime_error("AdsSettings NULL");
        const AdUnitIdBase& ids = settings->MaxIds();  // the iOS ids on iOS and macOS
        bannerId = Trim(ids.bannerUnitId);
        interId = Trim(ids.interUnitId);
        rewardId = Trim(ids.rewaredUnitId);
        mrecUnitId = Trim(ids.mrecUnitId);
        appOpenUnitId = Trim(ids.appOpenUnitId);
    } catch (const std::exception& e) {
        engine::Log::Error(TAG() + "Init: " + e.what());
    }
}

void MaxHelper::ShowVideoRewarded(AdCallback onSuccess, const std::string& placementName,
                                  const std::string& itemName) {
    RunShow([this, onSuccess = std::move(onSuccess), placementName, itemName] {
        // RewardInit just checks the id and logs; it does not decide the answer, which is
        // ShowFailed with or without an id.
        if (!IsInitReward) RewardInit();
        rewardPlacementName = placementName;
        rewardItemName = itemName;
        Answer(onSuccess, AdEvent::ShowFailed, AdType::Reward);
    });
}

void MaxHelper::RewardInit() {
    if (rewardId.empty()) engine::Log::Error(TAG() + "Reward Id is NULL or EMPTY --> return");
}

void MaxHelper::RewardLoad() { RewardInit(); }

void MaxHelper::InterInit() {
    if (interId.empty()) engine::Log::Error(TAG() + "Inter Id is NULL or EMPTY --> return");
}

void MaxHelper::InterLoad() {
    if (interId.empty()) {
        engine::Log::Error(TAG() + "Inter Id is NULL or EMPTY --> return");
        return;
    }
    // The slot stays at LoadRequest until InterOnReady moves it on.
    SetStatusInter(AdEvent::LoadRequest);
    engine::Log::Error(TAG() + "InterLoad");
}

void MaxHelper::InterOnReady(std::any /*obj*/) {
    SetStatusInter(AdEvent::LoadAvaiable);
    // A ready ad ends a run of failed loads, so counting starts again from 0.
    interReloadCount = 0;
}

// Returns true when the caller must stop. It logs the reason itself, so callers need no message of
// their own.
bool MaxHelper::BannerIdMissing() const {
    if (!bannerId.empty()) return false;
    engine::Log::Error(TAG() + "Banner Id is NULL or EMPTY --> return");
    return true;
}

void MaxHelper::BannerInit() {
    if (BannerIdMissing()) return;
    // Read once, so the logged value and the decision below cannot differ.
    const bool adFree = AdsManager::IsNotShowAds();
    AdsManager::Log(TAG() + "Init Banner Id" + bannerId +
                    " IsNotShowAds: " + (adFree ? "True" : "False"));
    if (adFree) return;
    // Set after both checks, so a missing id or an ad-free player leaves the flag as it was.
    BannerIsInit = true;
    BannerLoad();
}

void MaxHelper::BannerLoad() {
    if (BannerIdMissing()) return;
    try {
        AdsSettings* settings = AdsManager::SettingsAds();
        if (!settings) throw std::runtime_error("AdsSettings NULL");
        engine::Log::Info("LoadBanner: " + NameOf(settings->bannerPosition));
    } catch (const std::exception& e) {
        engine::Log::Error(TAG() + "BannerLoad: " + e.what());
    }
}

void MaxHelper::BannerDestroy() { BannerIdMissing(); }

void MaxHelper::OnBannerAdLoaded() {
    SetStatusBanner(AdEvent::LoadAvaiable);
    AdsSettings* settings = AdsManager::SettingsAds();
    engine::Log::Info(std::string("OnBannerAdLoaded: IsShowBannerRequest: ") +
                      (AdsManager::IsShowBannerRequest ? "True" : "False") + " bannerPosition: " +
                      (settings ? NameOf(settings->bannerPosition) : std::string("None")));
}

void MaxHelper::SetStatusRectangle(AdEvent value) {
    // An unchanged status is not reported again, so the manager hears transitions and not repeats.
    if (value == rectangleStatus) return;
    rectangleStatus = value;
    AdsManager::SetStatus(AdType::Mrec, value, rectanglePlacementName, rectanglePlacementName,
                          mediation, "");
}

void MaxHelper::RectangleSetUp() {
    // With an empty id the flag stays false, so each later call checks and logs again. Once it is
    // set, the id is no longer checked here; RectangleLoad makes its own check.
    if (!MRecIsInit) {
        if (mrecUnitId.empty()) {
            engine::Log::Error(TAG() + "MRec Id is NULL or EMPTY");
            return;
        }
        MRecIsInit = true;
    }
    AdsManager::Log(TAG() + "MRec: " + mrecUnitId);
}

void MaxHelper::RectangleLoad() {
    if (mrecUnitId.empty()) {
        AdsManager::Log(TAG() + "MRec: adUnitId NULL or EMPTY --> return");
        return;
    }
    if (rectangleStatus == AdEvent::LoadRequest) {
        AdsManager::Log(TAG() + "MRec: is loading --> return");
        return;
    }
    SetStatusRectangle(AdEvent::LoadRequest);
    if (rectangleIsReady) SetStatusRectangle(AdEvent::LoadAvaiable);
}

// Neither helper's early return stops the show. From None with an id and no ready rectangle, the
// reports are LoadRequest, ShowRequest, ShowNotAvailable; with an empty id LoadRequest drops out.
// With a ready rectangle they are LoadRequest, LoadAvaiable, ShowRequest, Show.
void MaxHelper::MrecShow() {
    RectangleSetUp();
    RectangleLoad();
    SetStatusRectangle(AdEvent::ShowRequest);
    SetStatusRectangle(rectangleIsReady ? AdEvent::Show : AdEvent::ShowNotAvailable);
}

}  // namespace Base::Ads
