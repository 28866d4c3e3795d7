/*
 * Holds one BannerView at a time in ad and takes it from load to screen. IELoadAd picks a unit id,
 * creates the view, subscribes to its events and polls status_ until an answer or the time-out.
 * The events end in OnLoaded, OnLoadFailed and OnPaid, which first check that their view is still
 * the one in ad, so an answer for a replaced view changes nothing. isReady_ is set by a good load
 * and cleared on release, so a hidden view can be shown again without another load.
 */
#include "ads/placements/AdmobMrec.h"

#include <exception>

#include "ads/AdmobHelper.h"
#include "ads/AdsManager.h"
#include "ads/placements/PlacementText.h"
#include "ads/placements/SdkAnswer.h"
#include "engine/core/Platform.h"
#include "engine/core/Time.h"

namespace Base::Ads {

namespace {
const std::string kMrecTag = AdmobMrec::TAG;
}  // namespace

void AdmobMrec::SetStatus(AdEvent value) {
    if (value == status_) return;
    status_ = value;
    AdsManager::SetStatus(adType, value, placementName, itemName, AdMediation::ADMOB, adUnitId);
}

void AdmobMrec::InitAd(const std::vector<std::string>& list) {
    if (AdsManager::IsNotShowAds()) return;
    mrecAdUnitIdList = list;
    // adUnitId is filled only when empty, and adUnitIdIndex is not reset: a new list is entered at
    // the old index, wrapped to its length by IELoadAd.
    if (adUnitId.empty() && !list.empty()) adUnitId = list.front();
}

void AdmobMrec::Tell(std::shared_ptr<sdk::BannerView> view, AdEvent event) {
    if (!loadResult_) return;
    // The slot is emptied before the call, so a load started from inside the callback keeps its
    // own result. The move alone need not leave loadResult_ empty, hence the explicit nullptr.
    LoadResult result = std::move(loadResult_);
    loadResult_ = nullptr;
    try {
        result(std::move(view), event);
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

engine::Routine AdmobMrec::IELoadAd(LoadResult result, BannerPos position,
                                    std::pair<int, int> offset, std::string unitId,
                                    std::string placement, std::string item, float timeOut) {
    co_await engine::NextFrame{};
    // Stored before the checks below on purpose of effect: a call turned away because a load is
    // running still moves that load's rectangle, since OnLoaded places the view by these fields.
    adPosition = position;
    adPositionOffset = offset;
    placementName = placement;
    itemName = item;
    if (status_ == AdEvent::LoadRequest) {
        AdsManager::LogWarning(kMrecTag + "is loading --> return");
        if (result) result(ad, AdEvent::LoadRequest);
        co_return;
    }
    if (status_ == AdEvent::LoadAvaiable || isCanShowAd()) {
        // SetStatus ignores an unchanged value, so a status_ already at LoadAvaiable has to pass
        // through LoadRequest for the manager to hear LoadAvaiable again, now under the new
        // placement names.
        SetStatus(AdEvent::LoadRequest);
        SetStatus(AdEvent::LoadAvaiable);
        AdsManager::LogWarning(kMrecTag + "is ready --> return");
        if (result) result(ad, AdEvent::LoadAvaiable);
        co_return;
    }
    DestroyAd();
    if (!mrecAdUnitIdList.empty()) {
        const int n = static_cast<int>(mrecAdUnitIdList.size());
        // Wraps the index into 0..n-1, also for a negative one, since % keeps the sign in C++.
        // With n = 3, an index of 3 gives 0, and -1 gives (-1 + 3) % 3 = 2.
        adUnitIdIndex = ((adUnitIdIndex % n) + n) % n;
        adUnitId = mrecAdUnitIdList[static_cast<std::size_t>(adUnitIdIndex)];
    }
    AdsSettings* settings = AdsManager::SettingsAds();
    const bool testIds = settings && settings->useAdmobTestAdUnitId;
    if (testIds)
        adUnitId = engine::PlatformInfo::current() == engine::Platform::iOS
                       ? "ca-app-pub-3940256099942544/2934735716"
                       : "ca-app-pub-3940256099942544/6300978111";
    // The id is settled in steps, each overriding the one before: the list, the test id, then a
    // non-empty unitId from the caller.
    if (!unitId.empty()) adUnitId = unitId;
    if (TrimmedId(adUnitId).empty()) {
        AdsManager::LogError(kMrecTag + "load FAILED: UnitId NULL or Empty --> RETURN!!!");
        if (result) result(nullptr, AdEvent::LoadNotAvaiable);
        co_return;
    }
    isReady_ = false;
    AdsManager::Log(kMrecTag + "Load: " + adUnitId +
                    " Settings.useAdmobTestAdUnitId: " + LogBool(testIds));
    loadResult_ = std::move(result);
    timeOut_ = timeOut;
    requestedAt_ = engine::Time::realtimeSinceStartup();
    auto view = std::make_shared<sdk::BannerView>(TrimmedId(adUnitId), sdk::AdSize::MediumRectangle(),
                                                  sdk::AdPosition::Center);
    ad = view;
    AdmobHelper::SetAdCustomPosition(view, adPosition, adPositionOffset);
    engine::Ref<AdmobMrec> self(this);
    // The handlers are stored in the view's own events, so a shared pointer captured there would
    // make the view keep itself alive.
    std::weak_ptr<sdk::BannerView> weak = view;
    // Answers for a view this component has let go of find it gone and are dropped.
    view->OnBannerAdLoaded.Subscribe([self, weak] {
        OnMainWhileAlive(self, [weak](AdmobMrec& c) {
            if (auto v = weak.lock()) c.OnLoaded(v);
        });
    });
    view->OnBannerAdLoadFailed.Subscribe([self, weak](const sdk::LoadAdError& error) {
        const std::string message = error.GetMessage();
        OnMainWhileAlive(self, [weak, message](AdmobMrec& c) {
            if (auto v = weak.lock()) c.OnLoadFailed(v, message);
        });
    });
    view->OnAdPaid.Subscribe([self, weak](const sdk::AdValue& value) {
        OnMainWhileAlive(self, [weak, value](AdmobMrec& c) {
            if (auto v = weak.lock()) c.OnPaid(v, value);
        });
    });
    // Set before LoadAd, so an answer that comes during that call is not overwritten and the loop
    // below sees it.
    SetStatus(AdEvent::LoadRequest);
    view->LoadAd(sdk::AdRequest{});
    float elapsed = 0;
    while (status_ == AdEvent::LoadRequest) {
        if (elapsed >= timeOut) {
            // The view stays in ad after a time-out, so a late answer still passes the check in
            // OnLoaded and makes it ready. Without one, the next IELoadAd destroys it and starts
            // afresh.
            SetStatus(AdEvent::LoadTimeOut);
            AdsManager::LogError(kMrecTag + "AdRequest : TIME OUT in " + LogSeconds(elapsed));
            Tell(ad, AdEvent::LoadTimeOut);
            co_return;
        }
        co_await engine::NextFrame{};
        elapsed += engine::Time::unscaledDeltaTime();
    }
}

void AdmobMrec::OnLoaded(const std::shared_ptr<sdk::BannerView>& view) {
    if (view != ad) return;
    // Set before the status report and the callback, so both already find isCanShowAd true.
    isReady_ = true;
    SetStatus(AdEvent::LoadAvaiable);
    AdsManager::Log(kMrecTag + "AdRequest: " + std::string(ToString(status_)) + " in " +
                    LogSeconds(engine::Time::realtimeSinceStartup() - requestedAt_) + "/" +
                    LogSeconds(timeOut_));
    Tell(view, AdEvent::LoadAvaiable);
    if (view != ad) return;  // the caller let it go
    AdmobHelper::SetAdCustomPosition(view, adPosition, adPositionOffset);
    // A late answer too is shown or hidden by the request open now.
    if (ShowWhenLoaded()) {
        SetStatus(AdEvent::ShowRequest);
        SetStatus(AdEvent::Show);
        view->Show();
    } else {
        // Hiding here reports no state: status_ stays at LoadAvaiable.
        view->Hide();
    }
}

bool AdmobMrec::ShowWhenLoaded() const { return AdsManager::IsShowMrecRequest; }

void AdmobMrec::OnLoadFailed(const std::shared_ptr<sdk::BannerView>& view,
                             const std::string& message) {
    if (view != ad) return;
    SetStatus(AdEvent::LoadNotAvaiable);
    AdsManager::LogError(
        kMrecTag + "AdRequest loaded: " +
        (message.empty() ? std::string("Unknown Error") : message) + " " + adUnitId + " in " +
        LogSeconds(engine::Time::realtimeSinceStartup() - requestedAt_) + "/" + LogSeconds(timeOut_));
    // The view parameter is held by the calling handler, so it outlives this release. Everything
    // is settled before Tell, and the callback can ask for a new load at once.
    ReleaseAd(ad, TAG);
    ad.reset();
    isReady_ = false;
    // Takes effect at the next load. With three ids, a failure at index 2 gives 3, which IELoadAd
    // wraps to 0.
    ++adUnitIdIndex;
    Tell(nullptr, AdEvent::LoadNotAvaiable);
}

void AdmobMrec::OnPaid(const std::shared_ptr<sdk::BannerView>& view, const sdk::AdValue& value) {
    if (view != ad) return;
    // Later payments for the same showing find status_ unchanged and report no new state, but the
    // revenue of each is still logged.
    SetStatus(AdEvent::ShowSuccess);
    AdsManager::LogImpressionData(AdMediation::ADMOB, value, adUnitId);
    adUnitIdIndex = 0;
}

void AdmobMrec::ShowAd(BannerPos position, std::pair<int, int> offset) {
    if (!ad) return;
    // Kept in the fields as well, so that a load finishing later places the view at the same spot.
    adPosition = position;
    adPositionOffset = offset;
    AdmobHelper::SetAdCustomPosition(ad, position, offset);
    SetStatus(AdEvent::Show);
    ad->Show();
}

void AdmobMrec::HideAd() {
    if (!ad) return;
    // The view and isReady_ are kept, so ShowAd can bring the rectangle back without a load.
    SetStatus(AdEvent::Close);
    ad->Hide();
}

void AdmobMrec::DestroyAd() {
    try {
        // The member is cleared before Destroy, so an event raised by that call no longer matches
        // ad. The manager is told directly, not through SetStatus, which leaves status_ alone;
        // this happens even when there was no view.
        std::shared_ptr<sdk::BannerView> view = std::move(ad);
        ad.reset();
        isReady_ = false;
        if (view) view->Destroy();
        AdsManager::SetStatus(adType, AdEvent::None, "default", "default", AdMediation::NONE, "");
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
    }
}

void AdmobMrec::OnDestroy() {
    StopAllCoroutines();
    DestroyAd();
}

}  // namespace Base::Ads
