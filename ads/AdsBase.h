#pragma once
// The shared part of every network adapter: the rewarded, interstitial and banner slots, each
// status change reported once to the ads manager, the first steps of a show and the common
// outcomes of a load or a show (unpause, tell the waiting caller, reload or retry later).
//
// Handlers may be called from the network's threads: off the main thread a handler hands
// itself to the main-thread queue and runs there on the next frame.
#include <any>
#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/IAdsBase.h"
#include "ads/vocabulary/AdMediation.h"
#include "ads/vocabulary/BannerPos.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "ui/MainThreadDispatcher.h"

namespace Base::Ads {

template <typename T>
class AdsBase : public engine::Behaviour, public IAdsBase {
public:
    AdMediation mediation = AdMediation::NONE;

    AdEvent rewardStatus = AdEvent::None;
    AdCallback onRewardShowSuccess;
    std::string rewardPlacementName = "default";
    std::string rewardItemName = "default";
    std::string adRewardUnitId;
    bool IsInitReward = false;
    int rewardReloadMax = 3;
    int rewardReloadCount = 0;

    AdEvent interStatus = AdEvent::None;
    AdCallback onInterShowSuccess;
    std::string interPlacemenetName = "default";  // so spelled
    std::string interItemName = "default";
    std::string adInterAdUnitId;
    bool IsInitInter = false;
    int interReloadMax = 3;
    int interReloadCount = 0;

    AdEvent bannerStatus = AdEvent::None;
    std::string bannerPlacemenetName = "default";  // so spelled
    std::string bannerItemName = "default";
    std::string bannerAdUnitId;
    int bannerReloadMax = 3;
    int bannerReloadCount = 0;

    // Every adapter log line begins with it: "ADMOB ", "MAX ", "IRON ".
    std::string TAG() const { return std::string(ToString(mediation)) + " "; }

    AdEvent StatusReward() const { return rewardStatus; }
    AdEvent StatusInter() const { return interStatus; }
    AdEvent StatusBanner() const { return bannerStatus; }

    virtual void RewardInit() = 0;
    virtual void RewardLoad() = 0;
    virtual void RewardOnLoadFailed(std::any obj) {
        if (Handoff([this, obj] { RewardOnLoadFailed(obj); })) return;
        Unpause(AdType::Reward);
        SetStatusReward(AdEvent::LoadNotAvaiable);
        Tell(onRewardShowSuccess, rewardStatus, AdType::Reward);
        ScheduleRetry("RewardLoad", rewardReloadCount, rewardReloadMax);
    }
    virtual void RewardOnShowFailed(std::any obj) {
        if (Handoff([this, obj] { RewardOnShowFailed(obj); })) return;
        Unpause(AdType::Reward);
        SetStatusReward(AdEvent::ShowFailed);
        Tell(onRewardShowSuccess, AdEvent::ShowFailed, AdType::Reward);
        RewardLoad();
    }
    virtual void RewardOnClose(std::any obj, std::function<void()> actionOnClose) {
        if (Handoff([this, obj, actionOnClose] { RewardOnClose(obj, actionOnClose); })) return;
        Unpause(AdType::Reward);
        Tell(onRewardShowSuccess, rewardStatus, AdType::Reward);
        SetStatusReward(AdEvent::Close);
        if (actionOnClose) actionOnClose();
        RewardLoad();
    }
    virtual void RewardOnShowSuscess(std::any obj) {  // so spelled
        if (Handoff([this, obj] { RewardOnShowSuscess(obj); })) return;
        SetStatusReward(AdEvent::ShowSuccess);
        Tell(onRewardShowSuccess, AdEvent::ShowSuccess, AdType::Reward);
    }

    virtual void InterInit() = 0;
    virtual void InterLoad() = 0;
    virtual void InterOnLoadFailed(std::any obj) {
        if (Handoff([this, obj] { InterOnLoadFailed(obj); })) return;
        Unpause(AdType::Inter);
        SetStatusInter(AdEvent::LoadNotAvaiable);
        Tell(onInterShowSuccess, interStatus, AdType::Inter);
        ScheduleRetry("InterLoad", interReloadCount, interReloadMax);
    }
    virtual void InterOnShowFailed(std::any obj) {
        if (Handoff([this, obj] { InterOnShowFailed(obj); })) return;
        Unpause(AdType::Inter);
        SetStatusInter(AdEvent::ShowFailed);
        Tell(onInterShowSuccess, AdEvent::ShowFailed, AdType::Inter);
        InterLoad();
    }
    virtual void InterOnShowSuscess(std::any obj) {  // so spelled
        if (Handoff([this, obj] { InterOnShowSuscess(obj); })) return;
        SetStatusInter(AdEvent::ShowSuccess);
        Tell(onInterShowSuccess, AdEvent::ShowSuccess, AdType::Inter);
    }
    virtual void InterOnClose(std::any obj, std::function<void()> actionOnClose) {
        if (Handoff([this, obj, actionOnClose] { InterOnClose(obj, actionOnClose); })) return;
        Unpause(AdType::Inter);
        Tell(onInterShowSuccess, interStatus, AdType::Inter);
        SetStatusInter(AdEvent::Close);
        if (actionOnClose) actionOnClose();
        InterLoad();
    }

    // The first steps of a show, for an adapter that holds a ready ad; the adapter waits on
    // the routine and then calls the network's own show. The wait counts real time: the game
    // may already be paused by its own panel.
    engine::Routine RewardShow(AdCallback result) {
        return ShowSteps(AdType::Reward, std::move(result));
    }
    engine::Routine InterShow(AdCallback status) { return ShowSteps(AdType::Inter, std::move(status)); }

    // A destroyed adapter leaves the manager's slots: no slot ever points at a dead adapter.
    void OnDestroy() override {
        if (AdsManager* manager = AdsManager::instance)
            for (IAdsBase** slot : {&manager->iron, &manager->max, &manager->admob})
                if (*slot == this) *slot = nullptr;
    }

    // A delayed load scheduled by name: "RewardLoad", "InterLoad" or "BannerLoad". Each
    // schedule runs once.
    void InvokeByName(const std::string& name, float delaySeconds) {
        Invoke([this, name] { CallByName(name); }, delaySeconds);
    }

protected:
    void SetStatusReward(AdEvent value) {
        if (value == rewardStatus) return;
        rewardStatus = value;
        AdsManager::SetStatus(AdType::Reward, value, rewardPlacementName, rewardItemName, mediation, adRewardUnitId);
    }
    void SetStatusInter(AdEvent value) {
        if (value == interStatus) return;
        interStatus = value;
        AdsManager::SetStatus(AdType::Inter, value, interPlacemenetName, interItemName, mediation, adInterAdUnitId);
    }
    void SetStatusBanner(AdEvent value) {
        if (value == bannerStatus) return;
        bannerStatus = value;
        AdsManager::SetStatus(AdType::Banner, value, bannerPlacemenetName, bannerItemName, mediation, bannerAdUnitId);
    }

    // A show this network cannot serve, run as the adapter's show routine: the answer at
    // once, then the end of the frame. On an inactive object the answer still comes.
    void RunShow(std::function<void()> answer) {
        if (gameObject() && gameObject()->activeInHierarchy()) StartCoroutine(AnswerThenEndOfFrame(std::move(answer)));
        else answer();
    }
    static std::string Trim(const std::string& s) {
        const auto first = s.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) return {};
        return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
    }
    static std::string NameOf(BannerPos pos) {
        const char* name = engine::EnumName(pos);
        return name ? name : std::to_string(static_cast<int>(pos));
    }
    static void Answer(const AdCallback& callback, AdEvent event, AdType type) {
        if (!callback) return;
        try {
            callback(event, type);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "[AdsManager] Exception: ");
        }
    }

    virtual void CallByName(const std::string& name) {
        if (name == "RewardLoad") RewardLoad();
        else if (name == "InterLoad") InterLoad();
        else if (name == "BannerLoad") BannerLoad();
        else engine::Log::Error(TAG() + "no load named " + name);
    }

    static bool OnScreen(AdEvent status) { return status == AdEvent::Show || status == AdEvent::ShowSuccess; }
    // Whether another full-screen ad of this network than the slot's is on screen: it keeps
    // the game paused when the slot's own ad goes. A network with more slots adds its own.
    virtual bool OtherAdOnScreen(AdType slot) const {
        return OnScreen(slot == AdType::Reward ? interStatus : rewardStatus);
    }

private:
    static engine::Routine AnswerThenEndOfFrame(std::function<void()> answer) {
        answer();
        co_await engine::WaitForEndOfFrame{};
    }

    // True when the call was handed to the main thread and must not run here.
    bool Handoff(std::function<void()> again) {
        if (engine::MainThread::IsCurrent()) return false;
        MainThreadDispatcher::Enqueue(std::move(again));
        return true;
    }

    // The other full-screen slot's ad on screen keeps the game paused.
    void Unpause(AdType slot) {
        if (OtherAdOnScreen(slot)) return;
        AdsManager::PauseApp(false);
    }

    static void Tell(AdCallback& waiting, AdEvent event, AdType type) {
        if (!waiting) return;
        AdCallback callback = std::move(waiting);
        waiting = nullptr;
        try {
            callback(event, type);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "[AdsManager] Exception: ");
        }
    }

    void ScheduleRetry(const char* load, int& count, int max) {
        if (count >= max) return;
        const int n = count++;
        InvokeByName(load, 5.f * n + 5.f);
    }

    engine::Routine ShowSteps(AdType slot, AdCallback callback) {
        const bool reward = slot == AdType::Reward;
        AdsManager::PauseApp(false);
        if (reward) SetStatusReward(AdEvent::Show);
        else SetStatusInter(AdEvent::Show);
        AdCallback& waiting = reward ? onRewardShowSuccess : onInterShowSuccess;
        waiting = std::move(callback);
        if (waiting) {
            try {
                waiting(reward ? rewardStatus : interStatus, slot);
            } catch (const std::exception& e) {
                engine::Log::Exception(e, "[AdsManager] Exception: ");
            }
        }
        co_await engine::WaitForSecondsRealtime{0.5f};
        (reward ? rewardReloadCount : interReloadCount) = 0;
        AdsManager::PauseApp(true);
    }
};

}  // namespace Base::Ads
