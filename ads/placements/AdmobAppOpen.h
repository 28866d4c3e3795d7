#pragma once
// The AdMob app-open ad shown when the player comes back to the game: it picks the unit id,
// loads with a time-out, shows the ad and reports every change of its state to the ads manager
// (an app-open success counts as an interstitial). The AdMob adapter runs WaitUntilShow on it
// for the ads manager's resume routine.
//
//   None -> LoadRequest -> LoadAvaiable (or LoadTimeOut; a failed load stays at LoadRequest
//   until the waiting routine gives up) -> ShowRequest -> Show -> ShowSuccess -> Close -> None;
//   ShowRequest -> ShowNotAvailable; Show -> ShowFailed.
//
// A loaded ad that is still showable is reused by the next request; after a close or a failure
// it is released, so the next return loads a new one. The wait for the load counts real time.
#include <memory>
#include <string>

#include "ads/AdmobPlacementSlots.h"
#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/AdMediation.h"
#include "ads/vocabulary/AdType.h"
#include "engine/core/Component.h"
#include "sdk/ads/FullScreenAd.h"

namespace Base::Ads {

class AdmobAppOpen : public engine::Behaviour, public IAdmobAppOpen {
public:
    static constexpr const char* TAG = "ADMOB APPOPEN ";

    AdType adType = AdType::AppOpen;
    AdMediation mediation = AdMediation::ADMOB;
    std::string appOpenAdUnitId;
    std::string placementName = "app_open";
    std::string itemName = "default";
    std::shared_ptr<sdk::AppOpenAd> OpenAd;

    template <typename F>
    static void Reflect(F& f) {
        f("placementName", &AdmobAppOpen::placementName)("itemName", &AdmobAppOpen::itemName);
    }

    AdEvent status() const { return status_; }
    // A different value is stored and reported to the ads manager.
    void SetStatus(AdEvent value);
    bool isReady() const { return OpenAd && OpenAd->CanShowAd(); }

    engine::Routine WaitUntilShow(AdCallback result, std::string placement, std::string item,
                                  float timeOut) override;
    engine::Routine DOInitAd();
    void DOLoadAd();  // starts a load and returns
    engine::Routine IEShowAd(AdCallback result, std::string placement, std::string item);

    // The SDK's events, on the main thread.
    void OnClose();
    void OnShowFailed(const std::string& message);
    void OnSuccess();
    void OnAdPaid(const sdk::AdValue& value);

    void OnDestroy() override;

private:
    void OnLoaded(int generation, std::shared_ptr<sdk::AppOpenAd> ad,
                  std::shared_ptr<sdk::LoadAdError> error);
    void Tell(AdEvent event, bool clear);
    void DestroyOpenAd();

    AdEvent status_ = AdEvent::None;
    AdCallback onResult;
    double requestedAt_ = 0;
    int generation_ = 0;
    bool pausedGame_ = false;
};

}  // namespace Base::Ads
