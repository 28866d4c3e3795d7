#pragma once
// A self-contained AdMob interstitial, apart from the ads manager's own: the splash loads it
// with a time-out and a unit id of its choice while the menu loads, and shows it at its end;
// the ads test panel loads and shows one. Every change of its state goes to the ads manager
// under its adType (InterOpen on the splash), the game is paused while it is on screen, and
// its revenue is reported.
//
//   None -> LoadRequest -> LoadAvaiable | LoadNotAvaiable | LoadTimeOut
//   LoadAvaiable -> Show -> ShowSuccess (opened) -> Close, or Show -> ShowFailed
//
// Waits count real time: the time-out and the delay before a show hold while the game is
// paused. A load while a showable ad is held shows that ad instead of loading another.
#include <memory>
#include <string>

#include "ads/vocabulary/AdEvent.h"
#include "ads/vocabulary/AdMediation.h"
#include "ads/vocabulary/AdType.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/ads/FullScreenAd.h"

namespace Base::Ads {

class AdmobInterstitial : public engine::Behaviour {
public:
    static constexpr const char* TAG = "ADMOB INTER ";

    std::string placementName = "default";  // replaced by the non-empty names of a load or show
    std::string itemName = "default";
    std::string adUnitId;             // replaced by the non-empty id of a load
    bool onCloseDestroyAd = false;    // set by every load
    AdType adType = AdType::AppOpen;  // the kind its states are reported as
    AdMediation adMediation = AdMediation::ADMOB;
    std::shared_ptr<sdk::InterstitialAd> ad;

    template <typename F>
    static void Reflect(F& f) {
        f("placementName", &AdmobInterstitial::placementName)("itemName",
                                                              &AdmobInterstitial::itemName);
        f("adUnitId", &AdmobInterstitial::adUnitId)("onCloseDestroyAd",
                                                    &AdmobInterstitial::onCloseDestroyAd);
        f("adType", &AdmobInterstitial::adType);
    }

    AdEvent status() const { return status_; }
    // A different value is stored and reported to the ads manager.
    void SetStatus(AdEvent value);
    bool isCanShowAd() const;

    // Ends when the ad has loaded, failed or timed out (or, with a showable ad held, once that
    // ad has been shown). result hears the outcome once.
    engine::Routine LoadAd(AdCallback result, std::string adUnitId, std::string placementName,
                           std::string itemName, float timeOut, bool onCloseDestroyAd);
    // Ends when the ad has closed or failed, or at once (ShowNotAvailable) without a showable
    // ad. result hears ShowSuccess when the ad opens, then Close or ShowFailed.
    engine::Routine ShowAd(AdCallback result, std::string placementName, std::string itemName,
                           float delayShow, bool autoReload);
    void DestroyAd();

    void OnDestroy() override;

private:
    void OnLoaded(int generation, std::shared_ptr<sdk::InterstitialAd> loaded,
                  std::shared_ptr<sdk::LoadAdError> error);
    void Tell(AdCallback& waiting, AdEvent event, bool once);

    AdEvent status_ = AdEvent::None;
    AdCallback loadResult_;  // the load's caller, until it has heard the outcome
    AdCallback showResult_;
    double requestedAt_ = 0;
    float timeOut_ = 0;
    int generation_ = 0;  // the latest request: an older answer is not taken
};

}  // namespace Base::Ads
