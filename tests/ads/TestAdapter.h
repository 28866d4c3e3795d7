#pragma once
// A network adapter with no network: loads are counted and answered by the test, which also
// decides what happens to an ad on screen (earned, closed, failed). By default it behaves like
// AdMob: a show without an ad says so and reloads, a show on a slot not set up sets it up and
// answers nothing. As a shell it behaves like ironSource and MAX: never an ad, and every show
// answered at once with a failure.
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsBase.h"
#include "ads/IAdsFullScreen.h"

namespace ads_test {

class TestAdapter : public Base::Ads::AdsBase<TestAdapter>, public Base::Ads::IAdsFullScreen {
public:
    using AdEvent = Base::Ads::AdEvent;
    using AdType = Base::Ads::AdType;
    using AdCallback = Base::Ads::AdCallback;
    using AdsManager = Base::Ads::AdsManager;

    TestAdapter() { mediation = Base::Ads::AdMediation::ADMOB; }

    // How the network behaves.
    bool shell = false;          // ironSource and MAX: never an ad, every show fails at once
    bool noIds = false;          // an empty id list: no load ever starts
    bool throwOnShow = false;    // the network's show throws
    bool lapses = false;         // a ready ad can no longer be shown after the show's half second
    bool refusesStart = false;   // the start-up says the network did not start

    int rewardLoads = 0, interLoads = 0, rewardInterLoads = 0, startUps = 0, bannerInits = 0;
    std::vector<AdType> asked;   // the slots asked to show, in order
    std::vector<AdType> setUps;  // the slots set up through SetUp (the requests' AdMob starts)

    // AdMob's rewarded interstitial, beside the two slots of the base.
    AdEvent rewardInterStatus = AdEvent::None;
    bool IsInitRewardInter = false;
    AdCallback onRewardInterShowSuccess;

    void RewardInit() override {
        IsInitReward = true;
        RewardLoad();
    }
    void RewardLoad() override {
        if (!CanLoad() || Busy(rewardStatus)) return;
        ++rewardLoads;
        SetStatusReward(AdEvent::LoadRequest);
    }
    void InterInit() override {
        IsInitInter = true;
        InterLoad();
    }
    void InterLoad() override {
        if (!CanLoad() || Busy(interStatus)) return;
        ++interLoads;
        SetStatusInter(AdEvent::LoadRequest);
    }
    void RewardInterInit() {
        IsInitRewardInter = true;
        RewardInterLoad();
    }
    void RewardInterLoad() {
        if (!CanLoad() || Busy(rewardInterStatus)) return;
        ++rewardInterLoads;
        SetStatusRewardInter(AdEvent::LoadRequest);
    }
    void RewardOnReady(std::any) override { SetStatusReward(AdEvent::LoadAvaiable); }
    void InterOnReady(std::any) override { SetStatusInter(AdEvent::LoadAvaiable); }
    void BannerInit() override { ++bannerInits; }
    void BannerLoad() override {}
    void BannerShow() override {}
    void BannerHide() override {}
    void BannerDestroy() override {}

    // The test's side of the network.
    // A load of the slot comes back with an ad (the slot is set up if it was not).
    void Fill(AdType slot) {
        switch (slot) {
            case AdType::Inter: IsInitInter = true; InterOnReady({}); break;
            case AdType::Reward: IsInitReward = true; RewardOnReady({}); break;
            default: IsInitRewardInter = true; SetStatusRewardInter(AdEvent::LoadAvaiable); break;
        }
    }
    // The slot is set up and its status is the given one, as left by earlier loads.
    void Leave(AdType slot, AdEvent status) {
        switch (slot) {
            case AdType::Inter: IsInitInter = true; SetStatusInter(status); break;
            case AdType::Reward: IsInitReward = true; SetStatusReward(status); break;
            default: IsInitRewardInter = true; SetStatusRewardInter(status); break;
        }
    }
    void Earn(AdType slot) {
        switch (slot) {
            case AdType::Inter: InterOnShowSuscess({}); break;
            case AdType::Reward: RewardOnShowSuscess({}); break;
            default:
                SetStatusRewardInter(AdEvent::ShowSuccess);
                AnswerOnce(onRewardInterShowSuccess, AdEvent::ShowSuccess, AdType::RewardInter);
        }
    }
    void CloseAd(AdType slot) {
        switch (slot) {
            case AdType::Inter: InterOnClose({}, nullptr); break;
            case AdType::Reward: RewardOnClose({}, nullptr); break;
            default:
                AdsManager::PauseApp(false);
                AnswerOnce(onRewardInterShowSuccess, rewardInterStatus, AdType::RewardInter);
                SetStatusRewardInter(AdEvent::Close);
                RewardInterLoad();
        }
    }
    void FailShow(AdType slot) {
        switch (slot) {
            case AdType::Inter: InterOnShowFailed({}); break;
            case AdType::Reward: RewardOnShowFailed({}); break;
            default:
                AdsManager::PauseApp(false);
                SetStatusRewardInter(AdEvent::ShowFailed);
                AnswerOnce(onRewardInterShowSuccess, AdEvent::ShowFailed, AdType::RewardInter);
                RewardInterLoad();
        }
    }

    // The full-screen side the requests use.
    bool IsReady(AdType slot) override { return !shell && Status(slot) == AdEvent::LoadAvaiable; }
    bool IsSetUp(AdType slot) override {
        switch (slot) {
            case AdType::Inter: return IsInitInter;
            case AdType::Reward: return IsInitReward;
            case AdType::RewardInter: return IsInitRewardInter;
            default: return false;
        }
    }
    AdEvent Status(AdType slot) override {
        switch (slot) {
            case AdType::Inter: return interStatus;
            case AdType::Reward: return rewardStatus;
            case AdType::RewardInter: return rewardInterStatus;
            default: return AdEvent::None;
        }
    }
    void SetUp(AdType slot) override {
        setUps.push_back(slot);
        if (shell) return;
        Init(slot);
    }
    void Show(AdType slot, AdCallback onSuccess, const std::string& placementName,
              const std::string& itemName) override {
        asked.push_back(slot);
        if (throwOnShow) throw std::runtime_error("the network's show threw");
        Record(slot, placementName, itemName);
        if (shell) {
            Answer(onSuccess, AdEvent::ShowFailed, slot);
            return;
        }
        if (!IsSetUp(slot)) {
            Init(slot);
            return;
        }
        if (IsReady(slot)) StartCoroutine(ShowReady(slot, std::move(onSuccess)));
        else NoAd(slot, onSuccess);
    }
    engine::Routine DOInit(std::function<void(bool)> onInitDone, bool loadOnInitDone) override {
        ++startUps;
        const bool started = !refusesStart && (!AdsManager::CanRequestAds || AdsManager::CanRequestAds());
        if (started && loadOnInitDone) {
            InterInit();
            RewardInit();
        }
        if (onInitDone) onInitDone(started);
        co_return;
    }

private:
    // As the network's own load: one in flight is not asked for again, and an ad held and
    // still showable stays the slot's ad (the manager's start sets up slots again).
    static bool Busy(AdEvent status) { return status == AdEvent::LoadRequest || status == AdEvent::LoadAvaiable; }
    // No load while the consent refuses ads.
    bool CanLoad() const {
        return !noIds && (!AdsManager::CanRequestAds || AdsManager::CanRequestAds());
    }
    void Init(AdType slot) {
        switch (slot) {
            case AdType::Inter: InterInit(); break;
            case AdType::Reward: RewardInit(); break;
            default: RewardInterInit(); break;
        }
    }
    void Record(AdType slot, const std::string& placement, const std::string& item) {
        if (slot == AdType::Inter) {
            interPlacemenetName = placement;
            interItemName = item;
        } else if (slot == AdType::Reward) {
            rewardPlacementName = placement;
            rewardItemName = item;
        }
    }
    void SetStatusRewardInter(AdEvent value) {
        if (value == rewardInterStatus) return;
        rewardInterStatus = value;
        AdsManager::SetStatus(AdType::RewardInter, value, "default", "default", mediation, "");
    }
    static void AnswerOnce(AdCallback& waiting, AdEvent event, AdType type) {
        if (!waiting) return;
        AdCallback callback = std::move(waiting);
        waiting = nullptr;
        callback(event, type);
    }
    static void Answer(const AdCallback& callback, AdEvent event, AdType type) {
        if (callback) callback(event, type);
    }
    // No ad to show: the interstitial says LoadNotAvaiable, the rewarded video ShowNotAvailable,
    // and the slot loads again.
    void NoAd(AdType slot, const AdCallback& onSuccess) {
        const AdEvent said = slot == AdType::Reward ? AdEvent::ShowNotAvailable : AdEvent::LoadNotAvaiable;
        switch (slot) {
            case AdType::Inter: SetStatusInter(said); interReloadCount = 0; break;
            case AdType::Reward: SetStatusReward(said); rewardReloadCount = 0; break;
            default: SetStatusRewardInter(said); break;
        }
        Answer(onSuccess, said, slot);
        switch (slot) {
            case AdType::Inter: InterLoad(); break;
            case AdType::Reward: RewardLoad(); break;
            default: RewardInterLoad(); break;
        }
    }
    engine::Routine ShowReady(AdType slot, AdCallback onSuccess) {
        if (slot == AdType::Inter) {
            co_await InterShow(std::move(onSuccess));
        } else if (slot == AdType::Reward) {
            co_await RewardShow(std::move(onSuccess));
        } else {
            AdsManager::PauseApp(false);
            SetStatusRewardInter(AdEvent::Show);
            onRewardInterShowSuccess = std::move(onSuccess);
            Answer(onRewardInterShowSuccess, AdEvent::Show, AdType::RewardInter);
            co_await engine::WaitForSecondsRealtime{0.5f};
            AdsManager::PauseApp(true);
        }
        if (!lapses) co_return;
        // The ad lapsed in the wait: the game is given back before the caller hears it.
        AdsManager::PauseApp(false);
        AdCallback& waiting = slot == AdType::Inter    ? onInterShowSuccess
                              : slot == AdType::Reward ? onRewardShowSuccess
                                                       : onRewardInterShowSuccess;
        AdCallback caller = std::move(waiting);
        waiting = nullptr;
        NoAd(slot, caller);
    }
};

}  // namespace ads_test
