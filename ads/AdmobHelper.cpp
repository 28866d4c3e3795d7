// The AdMob adapter's start-up, its side of the interstitial and rewarded requests, and the
// rectangle and app-open placements it fronts.
#include "ads/AdmobHelper.h"

#include "ads/AdmobTestIds.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "sdk/ads/MobileAds.h"
#include "ui/MainThreadDispatcher.h"

namespace Base::Ads {

// Brings the SDK up behind the consent check, then passes each request to the slot or placement
// that serves it. DOInit asks the SDK to initialize, the answer is carried to the main thread into
// OnInitialized, and that sets isInit, schedules the slot loads and tells the caller. The
// requests' side is a set of switches over AdType, with the full-screen shows run as coroutines on
// the adapter. Steps waiting in the queue hold self_, which Awake sets, so Awake has to run before
// them.
float AdmobHelper::DeviceScale = 0;
float AdmobHelper::DeviceSafeWidth = 0;

void AdmobHelper::ResetStatics() {
    DeviceScale = 0;
    DeviceSafeWidth = 0;
}

void AdmobHelper::Awake() {
    mediation = AdMediation::ADMOB;
    // Queued steps test this reference when they run. While it is empty, OnMain's queued steps are
    // dropped, and so is the SDK's answer to Initialize.
    self_ = engine::Ref<AdmobHelper>(this);
}

void AdmobHelper::OnEnable() {
    DeviceScale = sdk::MobileAds::Utils::GetDeviceScale();
    DeviceSafeWidth = sdk::MobileAds::Utils::GetDeviceSafeWidth();
}

void AdmobHelper::OnDestroy() {
    DestroyView("BannerDestroy");
    AdsBase<AdmobHelper>::OnDestroy();
}

void AdmobHelper::OnMain(std::function<void()> step) {
    if (engine::MainThread::IsCurrent()) {
        step();
        return;
    }
    MainThreadDispatcher::Enqueue([ref = self_, step = std::move(step)] {
        if (ref) step();
    });
}

// An empty hook counts as permission and a hook that throws counts as refusal, so a failing
// consent check keeps the SDK from starting.
bool AdmobHelper::CanRequestAds() {
    try {
        return !AdsManager::CanRequestAds || AdsManager::CanRequestAds();
    } catch (const std::exception& e) {
        AdsManager::LogException(e);
        return false;
    }
}

void AdmobHelper::Tell(AdCallback& waiting, AdEvent event, AdType type) {
    if (!waiting) return;
    // The callback leaves the member before it is called, so one that begins another show can
    // store a new callback there without losing it. The explicit null is needed because a
    // moved-from std::function may still hold something.
    AdCallback callback = std::move(waiting);
    waiting = nullptr;
    Answer(callback, event, type);
}

// ---- Start-up ----

engine::Routine AdmobHelper::DOInit(std::function<void(bool)> onInitDone, bool loadOnInitDone) {
    const std::string tag = TAG();
    if (isInit) {
        if (loadOnInitDone) ScheduleSlotLoads();
        if (onInitDone) onInitDone(true);
        co_return;
    }
    // The later caller's loadOnInitDone is dropped here; the start under way decides about the
    // loads.
    if (isInitializing) {
        if (onInitDone) onInitDone(false);
        co_return;
    }
    isInitializing = true;
    if (!CanRequestAds()) {
        const std::string status = AdsManager::ConsentStatus ? AdsManager::ConsentStatus() : std::string("Unknown");
        engine::Log::Error(tag + "UMP ConsentStatus --> " + status + " CanRequestAds: FALSE --> NOT INIT");
        if (onInitDone) onInitDone(false);
        // Cleared before the wait, so a start made while consent is being gathered is not turned
        // away. This routine ends after the wait without going on to Initialize.
        isInitializing = false;
        if (AdsManager::GatherConsent) co_await AdsManager::GatherConsent(engine::Routine{}, true);
        co_return;
    }
    if (AdsSettings* settings = AdsManager::SettingsAds()) {
        interReloadMax = rewardReloadMax = rewardInterReloadMax = bannerReloadMax = settings->autoReLoadMax;
        AdsManager::Log(tag + "Init: " + settings->AdmobIds().appId);
    }
    sdk::MobileAds::RaiseAdEventsOnMainThread(true);
    sdk::MobileAds::SetiOSAppPauseOnBackground(true);
    // DOInit does not wait for the answer, so its end does not mean the SDK is ready; onInitDone
    // and isInit tell that. The lambdas copy what they need, and the shared status stays alive
    // until a queued step has run.
    sdk::MobileAds::Initialize([ref = self_, onInitDone, loadOnInitDone](std::shared_ptr<sdk::InitializationStatus> s) {
        auto step = [ref, s, onInitDone, loadOnInitDone] {
            if (ref) ref->OnInitialized(s, onInitDone, loadOnInitDone);
        };
        if (engine::MainThread::IsCurrent()) step();
        else MainThreadDispatcher::Enqueue(step);
    });
}

void AdmobHelper::OnInitialized(std::shared_ptr<sdk::InitializationStatus> status,
                                std::function<void(bool)> onInitDone, bool loadOnInitDone) {
    const std::string tag = TAG();
    // A null status counts as a failed start: isInit stays false, no loads are scheduled, and
    // onInitDone hears false.
    if (status) {
        engine::Log::Info(tag + "Google Adapter Status Map CHECK ------------------------------------------------");
        for (const auto& [name, adapter] : status->getAdapterStatusMap())
            engine::Log::Info(tag + " Google Adapter " + name + " is " + sdk::AdapterStateName(adapter.InitializationState));
        engine::Log::Info(tag + "Google Adapter Status Map DONE ------------------------------------------------");
        isInit = true;
        if (loadOnInitDone) ScheduleSlotLoads();
    }
    // Cleared ahead of the callback, so a caller told false may start again from inside it.
    isInitializing = false;
    if (onInitDone) {
        try {
            onInitDone(isInit);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, tag);
        }
    }
    AdsManager::Log(tag + "Initialize: DONE " + (status ? status->ToString() : std::string("NULL")));
}

void AdmobHelper::ScheduleSlotLoads() {
    InvokeByName("InterInit", 0.5f);
    InvokeByName("RewardInit", 1.0f);
}

// The names given to InvokeByName in ScheduleSlotLoads have to match these strings. A new delayed
// call of the adapter needs its own branch, as other names go to AdsBase.
void AdmobHelper::CallByName(const std::string& name) {
    if (name == "InterInit") InterInit();
    else if (name == "RewardInit") RewardInit();
    else if (name == "RewardInterLoad") RewardInterLoad();
    else AdsBase<AdmobHelper>::CallByName(name);
}

// ---- The requests' side ----

bool AdmobHelper::IsReady(AdType slot) {
    // Types other than the three full-screen slots get false; a new slot needs a case here and in
    // the four switches below.
    switch (slot) {
        case AdType::Inter: return InterIsReady();
        case AdType::Reward: return RewardIsReady();
        case AdType::RewardInter: return RewardInterIsReady();
        default: return false;
    }
}

bool AdmobHelper::IsSetUp(AdType slot) {
    switch (slot) {
        case AdType::Inter: return IsInitInter;
        case AdType::Reward: return IsInitReward;
        case AdType::RewardInter: return IsInitRewardInter;
        default: return false;
    }
}

AdEvent AdmobHelper::Status(AdType slot) {
    switch (slot) {
        case AdType::Inter: return interStatus;
        case AdType::Reward: return rewardStatus;
        case AdType::RewardInter: return rewardInterStatus;
        default: return AdEvent::None;
    }
}

void AdmobHelper::SetUp(AdType slot) {
    switch (slot) {
        case AdType::Inter: InterInit(); break;
        case AdType::Reward: RewardInit(); break;
        case AdType::RewardInter: RewardInterInit(); break;
        default: break;
    }
}

void AdmobHelper::Show(AdType slot, AdCallback onSuccess, const std::string& placementName,
                       const std::string& itemName) {
    switch (slot) {
        case AdType::Inter: ShowInterstitial(std::move(onSuccess), placementName, itemName); break;
        case AdType::Reward: ShowVideoRewarded(std::move(onSuccess), placementName, itemName); break;
        case AdType::RewardInter: ShowRewardedInterstitial(std::move(onSuccess), placementName, itemName); break;
        // An unsupported type is still answered, so a caller waiting on the callback is not left
        // hanging.
        default: Answer(onSuccess, AdEvent::ShowNotAvailable, slot); break;
    }
}

void AdmobHelper::ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                   const std::string& itemName) {
    // InterShow takes its strings by value, since the routine can go on after the caller's
    // references are gone.
    StartCoroutine(InterShow(std::move(onSuccess), placementName, itemName));
}

void AdmobHelper::ShowVideoRewarded(AdCallback onSuccess, const std::string& placementName,
                                    const std::string& itemName) {
    StartCoroutine(RewardShow(std::move(onSuccess), placementName, itemName));
}

void AdmobHelper::ShowRewardedInterstitial(AdCallback onSuccess, const std::string& placementName,
                                           const std::string& itemName) {
    StartCoroutine(RewardInterShow(std::move(onSuccess), placementName, itemName));
}

// ---- The placements beside the adapter ----

void AdmobHelper::MrecShow(BannerPos position, std::pair<int, int> offsetPosition, const std::string& placementName,
                           const std::string& itemName) {
    IAdmobMrec* mrec = mRec.get();
    if (!mrec || !isInit) return;
    try {
        if (mrec->isCanShowAd()) {
            mrec->ShowAd(position, offsetPosition);
            return;
        }
        // No rectangle is ready, so the ids are handed over first: the empty unit id below leaves
        // the choice to that list. The load runs on the placement's component and waits up to 5
        // seconds.
        if (AdsSettings* settings = AdsManager::SettingsAds()) mrec->InitAd(settings->AdmobIds().mrecIds);
        mRec.component()->StartCoroutine(
            mrec->IELoadAd(nullptr, position, offsetPosition, "", placementName, itemName, 5.f));
    } catch (const std::exception& e) {
        engine::Log::Exception(e, TAG() + "MrecShow: ");
    }
}

void AdmobHelper::MrecHide() {
    if (IAdmobMrec* mrec = mRec.get()) {
        try {
            mrec->HideAd();
        } catch (const std::exception& e) {
            engine::Log::Exception(e, TAG() + "MrecHide: ");
        }
    }
}

engine::Routine AdmobHelper::DOShowAppOpen(AdCallback result, std::string placementName, std::string itemName,
                                           float timeOut) {
    IAdmobAppOpen* open = appOpen.get();
    if (!open) co_return;
    // Run on the placement itself, so the wait ends when the placement goes.
    engine::Ref<engine::Component> owner(appOpen.component());
    // The loop below looks once a frame whether the show still runs. An id that tests false or a
    // destroyed owner ends the wait too.
    const engine::RoutineId id =
        owner->StartCoroutine(open->WaitUntilShow(std::move(result), std::move(placementName), std::move(itemName), timeOut));
    while (id && owner && engine::Engine::Current().routines().IsRunning(id)) co_await engine::NextFrame{};
}

}  // namespace Base::Ads
