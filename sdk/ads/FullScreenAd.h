#pragma once
// What the SDK's full-screen ads (interstitial, rewarded, rewarded interstitial, app open)
// share: whether the ad can be shown now, its full-screen events, the paid event, the fill
// description and its release. Ads are made by their kind's Load and held by shared pointer.
//
// Events run on the stand-in's worker thread, or through the main-thread queue on a later
// frame when MobileAds::RaiseAdEventsOnMainThread(true) was set (unless the settings force the
// worker). An ad shows once. Destroy() of an ad on screen takes effect once it has closed
// (its closed event still comes); events of a destroyed ad are dropped.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "sdk/AdValue.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdsSdkSettings.h"

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
const char* AdFormatName(AdFormat format);       // "interstitial", ...
const char* AdFormatClassName(AdFormat format);  // "InterstitialAd", ...

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    // True while loaded, not shown yet, not destroyed and not expired (main thread).
    bool CanShowAd();
    // Releases the ad; throws SdkError when the settings say Destroy throws.
    void Destroy();
    std::string GetResponseInfo() const;

    const std::string& adUnitId() const { return unitId_; }
    AdFormat format() const { return format_; }
    bool destroyed() const { return destroyed_; }

    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<const AdError&> OnAdFullScreenContentFailed;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<const AdValue&> OnAdPaid;

protected:
    FullScreenAd(AdFormat format, std::string unitId);
    // Shows the ad; the reward callback (of the rewarded kinds) is called with the reward.
    // Throws SdkError when the settings say Show throws.
    void ShowAd(std::function<void(Reward)> onReward);

    // Loads `ad` and answers `callback(ad or null, error or null)` as scripted.
    template <typename Ad>
    static void LoadAd(std::shared_ptr<Ad> ad, const AdRequest& request,
                       std::function<void(std::shared_ptr<Ad>, std::shared_ptr<LoadAdError>)> callback) {
        ad->StartLoad(request, [ad, callback](bool filled, std::shared_ptr<LoadAdError> error) {
            if (callback) callback(filled ? ad : nullptr, std::move(error));
        });
    }

private:
    friend class AdsStandIn;
    bool Showable();
    void StartLoad(const AdRequest& request, std::function<void(bool, std::shared_ptr<LoadAdError>)> answer);

    AdFormat format_;
    std::string unitId_;
    AdUnitScript script_;
    // Main-thread state; the load answer sets loadedAt_ while the main thread waits for it.
    std::optional<double> loadedAt_, firstCheckAt_;
    bool shown_ = false, onScreen_ = false, destroyed_ = false, destroyAfterClose_ = false;
    std::optional<bool> lastCheck_;
};

class InterstitialAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::shared_ptr<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();

private:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::shared_ptr<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    // The callback receives the earned reward; it is not called when the player leaves early.
    void Show(std::function<void(Reward)> userEarnedRewardCallback);

private:
    explicit RewardedAd(std::string unitId) : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::shared_ptr<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show(std::function<void(Reward)> userEarnedRewardCallback);

private:
    explicit RewardedInterstitialAd(std::string unitId)
        : FullScreenAd(AdFormat::RewardedInterstitial, std::move(unitId)) {}
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::shared_ptr<LoadAdError>)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void Show();

private:
    explicit AppOpenAd(std::string unitId) : FullScreenAd(AdFormat::AppOpen, std::move(unitId)) {}
};

}  // namespace sdk
