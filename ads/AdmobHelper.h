#pragma once
// The AdMob adapter, the one network of the build that shows ads: it starts the SDK once the
// consent allows ads, loads and shows the interstitial, the rewarded video and the rewarded
// interstitial, loads, shows and places the banner, and fronts the rectangle and app-open
// placements that live beside it.
//
// Every slot walks an ordered list of unit ids: a load uses the id at the slot's index, every
// failed load moves the index on, and a successful show brings it back to the first, so the
// retries of AdsBase walk down the backups while the preferred id keeps failing.
//
// The SDK's callbacks may come on its worker thread: there each hands itself to the
// main-thread queue and runs on the next frame, on the adapter if it still exists. No load is
// asked while the consent refuses ads.
//
// Files: AdmobHelper.cpp (start-up, the requests' side, the placements), AdmobFullScreen.cpp
// (the three full-screen slots), AdmobBanner.cpp (the banner and its placement).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdmobPlacementSlots.h"
#include "ads/AdmobTestIds.h"
#include "ads/AdsBase.h"
#include "ads/IAdmobAdapter.h"
#include "ads/IAdsFullScreen.h"
#include "ads/vocabulary/BannerPos.h"
#include "engine/math/Vector2.h"
#include "engine/render/Screen.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"

namespace sdk {
class InitializationStatus;
}

namespace Base::Ads {

class AdmobHelper : public AdsBase<AdmobHelper>, public IAdsFullScreen, public IAdmobAdapter {
public:
    AdmobHelper() { mediation = AdMediation::ADMOB; }

    // Pixels per density-independent unit and the safe width in such units, from the SDK.
    static float DeviceScale;
    static float DeviceSafeWidth;

    bool isInit = false;          // the SDK is started
    bool isInitializing = false;  // a start is under way

    std::shared_ptr<sdk::RewardedAd> rewardedAd;
    int adRewardUnitIdIndex = 0;
    std::vector<std::string> adRewardUnitIdList;

    std::shared_ptr<sdk::InterstitialAd> interstitialAd;
    int adInterAdUnitIdIndex = 0;
    std::vector<std::string> adInterAdUnitIdList;

    std::shared_ptr<sdk::RewardedInterstitialAd> rewardInterAd;
    AdEvent rewardInterStatus = AdEvent::None;
    AdCallback onRewardInterShowSuccess;
    std::string rewardInterPlacementName = "DefaultRewardedVideo";
    std::string rewardInterItemName = "Default";
    bool IsInitRewardInter = false;
    int rewardInterReloadMax = 3;
    int rewardInterReloadCount = 0;
    std::string adRewardInterUnitId;
    int adRewardInterUnitIdIndex = 0;
    std::vector<std::string> adRewardInterUnitIdList;

    std::shared_ptr<sdk::BannerView> bannerView;
    bool bannerLoaded = false;    // the view holds an ad
    bool bannerVisible = false;   // last told to show
    bool useCollapsible = false;  // ask for a banner that folds away at the bottom
    int adBannerAdUnitIdIndex = 0;
    std::vector<std::string> adBannerAdUnitIdList;

    PlacementSlot<IAdmobMrec> mRec;
    PlacementSlot<IAdmobAppOpen> appOpen;

    template <typename F>
    static void Reflect(F& f) {
        f("useCollapsible", &AdmobHelper::useCollapsible)("mRec", &AdmobHelper::mRec)("appOpen",
                                                                                       &AdmobHelper::appOpen);
    }

    void Awake() override;
    void OnEnable() override;  // reads the device's metrics
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;  // puts the banner back in its place

    // ---- Start-up ----
    // Starts the SDK once; onInitDone (may be empty) hears whether it is started. A second
    // start while one is under way hears false at once. loadOnInitDone also sets up the
    // interstitial (after 0.5 s) and the rewarded video (after 1 s).
    engine::Routine DOInit(std::function<void(bool)> onInitDone, bool loadOnInitDone) override;

    // ---- The full-screen slots (AdmobFullScreen.cpp) ----
    void InterInit() override;
    void InterLoad() override;
    bool InterIsReady();
    void RewardInit() override;
    void RewardLoad() override;
    bool RewardIsReady();
    void RewardInterInit();
    void RewardInterLoad();
    bool RewardInterIsReady();
    AdEvent RewardInterStatus() const { return rewardInterStatus; }

    // The show routines; the starters run them on the adapter.
    using AdsBase::InterShow;
    using AdsBase::RewardShow;
    engine::Routine InterShow(AdCallback onSuccess, std::string placementName, std::string itemName);
    engine::Routine RewardShow(AdCallback onSuccess, std::string placementName, std::string itemName);
    engine::Routine RewardInterShow(AdCallback onSuccess, std::string placementName, std::string itemName);
    void ShowInterstitial(AdCallback onSuccess, const std::string& placementName, const std::string& itemName);
    void ShowVideoRewarded(AdCallback onSuccess, const std::string& placementName, const std::string& itemName);
    void ShowRewardedInterstitial(AdCallback onSuccess, const std::string& placementName,
                                  const std::string& itemName);

    void RewardOnReady(std::any obj) override;
    void InterOnReady(std::any obj) override;
    void InterOnLoadFailed(std::any obj) override;
    void RewardOnLoadFailed(std::any obj) override;
    void InterOnShowFailed(std::any obj) override;
    void RewardOnShowFailed(std::any obj) override;
    void RewardOnShowSuscess(std::any obj) override;  // so spelled
    void RewardInterOnLoadFailed(std::any obj);
    void RewardInterOnShowFailed(std::any obj);
    void RewardInterOnClose();

    // ---- The requests' side ----
    bool IsReady(AdType slot) override;
    bool IsSetUp(AdType slot) override;
    AdEvent Status(AdType slot) override;
    void SetUp(AdType slot) override;
    void Show(AdType slot, AdCallback onSuccess, const std::string& placementName,
              const std::string& itemName) override;

    // ---- Banner (AdmobBanner.cpp) ----
    void BannerInit() override;
    void BannerLoad() override;
    void BannerShow() override;
    void BannerHide() override;
    void BannerDestroy() override;
    // The view's size while it shows an ad.
    std::optional<engine::Vector2> BannerPixels() const override;
    // Places a banner view's top-left corner by a position and an offset in density-independent
    // units; queued to the main thread. A view of no size, a device scale of 0 or a safe width
    // of 0 fall back to a 320 × 50 banner, a scale of 3 and a width of 832; a safe area of no
    // size leaves the view where it is.
    static void SetAdCustomPosition(std::shared_ptr<sdk::BannerView> ad, BannerPos adPosition,
                                    std::pair<int, int> adPositionOffset);
    // Where SetAdCustomPosition puts a view of the given size in pixels on a screen with that
    // safe area (pixels, y from the bottom edge): its top-left corner in units, or nothing, with
    // an error, when the safe area has no size. Reads DeviceScale and DeviceSafeWidth from the
    // SDK when they are 0 or less.
    struct Placement {
        int x = 0, y = 0;
        bool operator==(const Placement&) const = default;
    };
    static std::optional<Placement> PlaceBanner(float widthPixels, float heightPixels, engine::Rect safeArea,
                                                engine::Vector2 screenPixels, BannerPos adPosition,
                                                std::pair<int, int> adPositionOffset, std::string* diagnostic = nullptr);

    // ---- The placements beside the adapter ----
    void MrecShow(BannerPos position, std::pair<int, int> offsetPosition, const std::string& placementName,
                  const std::string& itemName) override;
    void MrecHide() override;
    engine::Routine DOShowAppOpen(AdCallback result, std::string placementName, std::string itemName,
                                  float timeOut) override;

    // Back to the state of a new run (tests): the device's metrics.
    static void ResetStatics();

protected:
    void CallByName(const std::string& name) override;
    bool OtherAdOnScreen(AdType slot) const override;
    // A show of the slot is under way (in its half-second or on screen).
    bool ShowUnderWay(AdType slot) const;
    // The game back when no other ad of the adapter covers it.
    void UnpauseUnlessCovered(AdType slot);

private:
    // Runs the step on the main thread: at once there, otherwise on the next frame, and only
    // while the adapter exists.
    void OnMain(std::function<void()> step);
    void OnInitialized(std::shared_ptr<sdk::InitializationStatus> status, std::function<void(bool)> onInitDone,
                       bool loadOnInitDone);
    void ScheduleSlotLoads();
    void SetStatusRewardInter(AdEvent value);
    static bool CanRequestAds();
    static void Tell(AdCallback& waiting, AdEvent event, AdType type);
    // The id at the list's index (the index kept within the list), or the test id.
    static std::string PickId(const std::vector<std::string>& list, int& index, const admob_test_ids::Pair& test,
                              const std::string& current);
    static bool UseTestIds();
    std::string FailureLine(const std::string& begins, const std::string& message, int count, int max) const;
    void Wire(const std::shared_ptr<sdk::FullScreenAd>& ad, AdType slot);
    void OnBannerAdLoaded();
    void OnBannerAdLoadFailed(std::shared_ptr<sdk::LoadAdError> error);
    void OnBannerPaid(sdk::AdValue value);
    void DestroyView(const char* what);
    template <typename Ad>
    void Forget(std::shared_ptr<Ad>& ad);  // destroyed (a failure logged) and dropped

    engine::Ref<AdmobHelper> self_;
};

}  // namespace Base::Ads
