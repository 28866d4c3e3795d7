/*
 * Runs the shared side of advertising: starts the networks, keeps the game paused behind
 * full-screen ads, records what each ad did, and gives the banner its room on screen. Network
 * adapters report through SetStatus and PauseApp, which queue their work for the main thread;
 * Bookkeeping then updates the totals, shows notices and tells OnStateChanged and the event logs.
 * DOInit must run on a live manager and starts the networks in the order of the settings list,
 * then the banner area and the banner. Most state is static, so callers need no manager object,
 * and ResetStatics puts that state back to its starting values.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/audio/AudioListener.h"
#include "ads/AdsBannerArea.h"
#include "ads/AdsBannerObj.h"
#include "ads/AdsToast.h"
#include "ads/AdvertyHelper.h"
#include "ads/IAdmobAdapter.h"
#include "ads/IAdsFullScreen.h"
#include "ads/IronHelper.h"
#include "ads/MaxHelper.h"
#include "data/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "services/DebugMode.h"
#include "ui/MainThreadDispatcher.h"
#include "ui/UIAnimManager.h"

namespace Base::Ads {

namespace {
constexpr const char* kMissing =
    "[AdsManager] AdsManager object could not be found: add the AdsManager template to the scene";

// What the ad pause found, given back by the resume. Touched only by queued main-thread steps.
struct AdPause {
    // While false, the other two fields mean nothing and a resume changes nothing.
    bool held = false;
    float timeScale = 1;
    bool audioPaused = false;
};

AdPause& HeldPause() {
    static AdPause p;
    return p;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// The returned callback only logs. Here autoLoad picks the wording; the flag that decides loading
// is passed to the adapter separately.
std::function<void(bool)> AdmobInitDone(bool autoLoad) {
    return [autoLoad](bool ok) {
        engine::Log::Info(std::string("AdmobHelper Init ") + (ok ? "TRUE" : "FALSE") +
                          (autoLoad ? " --> AUTO LOAD" : " --> DON'T LOAD"));
    };
}

// Fallback player record and configuration, used until DataManager has loaded its own. Neither
// pointer is null, so UserData() and GameConfig() have something to return from the first call on.
struct Records {
    std::shared_ptr<::UserData> user = std::make_shared<::UserData>();
    std::shared_ptr<::GameConfig> config = Fallback();
    static std::shared_ptr<::GameConfig> Fallback() {
        auto c = std::make_shared<::GameConfig>();
        c->timePlayToShowAd = 15;
        c->timePlayToShowAdReduce = 0;
        c->timeToWaitOpenAd = 5;
        c->timePlayToShowOpenAd = 15;
        return c;
    }
};

Records& Held() {
    static Records r;
    return r;
}

// Last known network state, not a live query. It is read when the manager is enabled and again on
// each LoadRequest or ShowRequest of a full-screen ad; InternetStatus reports this stored value.
engine::NetworkReachability& Reachability() {
    static engine::NetworkReachability r = engine::NetworkReachability::NotReachable;
    return r;
}

}  // namespace

// Claimed in Awake and released in OnDestroy. Static methods can run before or after that span,
// hence their null checks.
AdsManager* AdsManager::instance = nullptr;
AdsManager::AdsDelegate AdsManager::OnStateChanged;
AdEvent AdsManager::LastAdEvent = AdEvent::None;
AdType AdsManager::LastAdType = AdType::Inter;
AdMediation AdsManager::LastMediation = AdMediation::NONE;
int AdsManager::TotalInterSuccess = 0;
int AdsManager::TotalRewardSuccess = 0;
int AdsManager::TotalSuccess = 0;
bool AdsManager::TestForceBackup = false;
bool AdsManager::IsShowMrecRequest = false;
bool AdsManager::IsInit = false;
BannerPos AdsManager::lastMrecPos = BannerPos::None;
std::pair<int, int> AdsManager::lastOffsetPosition{0, 0};

void AdsManager::Awake() {
    // Taken before the claim, because ClaimSingleton receives the slot itself; the warning below
    // names the manager found there.
    AdsManager* held = instance;
    if (!engine::ClaimSingleton(instance, this)) {
        engine::Log::Warning("[AdsManager] Destroy " + held->gameObject()->name);
        return;
    }
    HeldPause() = {};  // a pause of an earlier manager is nothing to give back
}

void AdsManager::OnEnable() {
    // A second manager that lost the claim in Awake must not subscribe, or each change would start
    // the banner update twice.
    if (instance != this) return;
    Reachability() = engine::Application::internetReachability();
    // A player who becomes ad-free loses the banner and its room at once.
    vipToken_ = Base::UserDataBase::OnVIPChanged.Subscribe([this](bool) {
        Log("UserData_OnVIPChanged");
        StartCoroutine(UpdateBannerArea());
    });
    // Same reaction as for VIP: IsNotShowAds is true when either flag is set, so a change of
    // either can switch ads off or on.
    removedAdsToken_ = Base::UserDataBase::OnRemovedAdsChanged.Subscribe([this](bool) {
        Log("OnRemovedAdsChanged");
        StartCoroutine(UpdateBannerArea());
    });
    // Verbose ad logging follows the debug mode.
    isDebug = DebugMode::IsOn();
    // The event only tells of changes, so the line above has to read the current mode first.
    debugToken_ = DebugMode::OnChanged.Subscribe([this](bool on) { isDebug = on; });
}

void AdsManager::OnDisable() {
    Base::UserDataBase::OnVIPChanged.Unsubscribe(vipToken_);
    Base::UserDataBase::OnRemovedAdsChanged.Unsubscribe(removedAdsToken_);
    DebugMode::OnChanged.Unsubscribe(debugToken_);
    // The tokens are spent once unsubscribed; the next OnEnable fills them again.
    vipToken_ = removedAdsToken_ = debugToken_ = 0;
}

void AdsManager::OnDestroy() { engine::ReleaseSingleton(instance, this); }

// Makes sure a manager exists, creating one from the template if needed. The second look at
// instance relies on the new object's Awake having run inside Instantiate, since that is where the
// slot is claimed.
bool AdsManager::CheckInstance() {
    if (!instance) {
        // Looked for quietly: a missing template is reported once, below.
        std::error_code ec;
        // With the error_code overload a file system error counts as "no template" instead of
        // throwing.
        if (std::filesystem::exists(engine::Resources::root() + "/templates/AdsManager.json", ec))
            if (engine::Prefab prefab = engine::Resources::Load("AdsManager")) engine::Instantiate(prefab);
    }
    if (!instance) {
        engine::Log::Error(kMissing);
        return false;
    }
    return true;
}

void AdsManager::Init(bool initBanner) {
    if (CheckInstance()) instance->StartCoroutine(DOInit(initBanner));
}

// Routine behind Init. IsInit becomes true only at the very end, after the networks, the banner
// area and the banner request, so code that tests it sees a completed start.
engine::Routine AdsManager::DOInit(bool initBanner) {
    if (!CheckInstance() || IsInit) co_return;
    // The loop walks a copy of the list, which stays intact across the waits below even if the
    // settings change meanwhile.
    for (AdMediation network : AdsNetwork()) {
        const std::string name(ToString(network));
        Log("[AdsManager] Init " + name);
        if (network != AdMediation::IRON && network != AdMediation::MAX && network != AdMediation::ADMOB) {
            engine::Log::Error("[AdsManager] Init " + name + " NOT SUPPORT");
            continue;
        }
        // At most one of these three pointers is set per pass, the one matching the current
        // network.
        IronHelper* iron = network == AdMediation::IRON ? IRON() : nullptr;
        MaxHelper* max = network == AdMediation::MAX ? MAX() : nullptr;
        IAdsFullScreen* admob = network == AdMediation::ADMOB ? AdmobFullScreen() : nullptr;
        if (!iron && !max && !admob) {
            // The start goes on without a network whose adapter the manager does not hold.
            engine::Log::Warning("[AdsManager] Init " + name + ": no adapter on the AdsManager, skipped");
            continue;
        }
        // These two inits are plain calls that are not waited for; only AdMob's start is a routine
        // the loop waits on.
        if (iron) iron->Init(IsDebug());
        if (max) max->Init(IsDebug());
        if (admob) {
            // AdMob loads ads by itself only as the first network of the list. With MAX first and
            // ADMOB second this is false, and AdMob's slots are left to StartAdmobBackup.
            const bool autoLoad = DefaultMediation() == AdMediation::ADMOB;
            co_await RunOnAdapter(instance->admob, admob->DOInit(AdmobInitDone(autoLoad), autoLoad));
        }
        // Spaces the starts out. Skipped networks pass by this wait through continue.
        co_await engine::WaitForSeconds{0.25f};
    }
    co_await AdvertyHelper::DOInit();
    co_await UpdateBannerArea();
    if (initBanner) InitBanner();
    IsInit = true;
}

// Runs a routine on the adapter's own object and waits for it. An adapter that is null or no
// Behaviour ends the wait at once and the routine is not started.
engine::Routine RunOnAdapter(IAdsBase* adapter, engine::Routine routine) {
    auto* owner = dynamic_cast<engine::Behaviour*>(adapter);
    if (!owner) co_return;
    // The adapter may be destroyed while we wait; the loop tests this reference every frame and
    // ends instead of waiting for a routine that went with its owner.
    const engine::Ref<engine::Behaviour> held(owner);
    const engine::RoutineId id = owner->StartCoroutine(std::move(routine));
    while (id && held && engine::Engine::Current().routines().IsRunning(id)) co_await engine::NextFrame{};
}

// The slots hold the general adapter interface, so the cast gives null both for an empty slot and
// for an adapter of another type.
IronHelper* AdsManager::IRON() { return instance ? dynamic_cast<IronHelper*>(instance->iron) : nullptr; }
MaxHelper* AdsManager::MAX() { return instance ? dynamic_cast<MaxHelper*>(instance->max) : nullptr; }
IAdmobAdapter* AdsManager::ADMOB() { return instance ? dynamic_cast<IAdmobAdapter*>(instance->admob) : nullptr; }

IAdsFullScreen* AdsManager::AdmobFullScreen() {
    return instance ? dynamic_cast<IAdsFullScreen*>(instance->admob) : nullptr;
}

// One ready network is enough. Adapters without the full-screen interface are passed over.
bool AdsManager::Ready(AdType slot) {
    if (!instance) return false;
    for (IAdsBase* adapter : {instance->iron, instance->max, instance->admob})
        if (auto* side = dynamic_cast<IAdsFullScreen*>(adapter); side && side->IsReady(slot)) return true;
    return false;
}

bool AdsManager::InterIsReady() { return Ready(AdType::Inter); }
bool AdsManager::RewardIsReady() { return Ready(AdType::Reward); }

// Decides which events count for Bookkeeping's totals, notices and AdMob backup. Banners and other
// types fall to the default and only reach the listeners and logs.
bool AdsManager::IsFullScreen(AdType type) {
    switch (type) {
        case AdType::Inter:
        case AdType::Reward:
        case AdType::AppOpen:
        case AdType::RewardInter:
        case AdType::InterOpen:
        case AdType::MrecInter:
        case AdType::NativeInter: return true;
        default: return false;
    }
}

// Pauses or resumes time and sound for an ad, on the main-thread queue rather than at the call. It
// is a switch, not a counter: at time scale 0.5, two pauses store 0.5 once and set 0, and a single
// resume brings 0.5 back.
void AdsManager::PauseApp(bool pause) {
    MainThreadDispatcher::Enqueue([pause] {
        engine::Log::Info(std::string("PauseApp ") + TrueFalse(pause));
        AdPause& held = HeldPause();
        if (pause) {
            if (IsAdPauseHeld()) return;  // the first pause keeps what the game had
            // The old values have to be saved before the next two lines overwrite them, or the
            // resume would give back a stopped game.
            held = {true, engine::Time::timeScale(), engine::AudioListener::pause()};
            engine::AudioListener::SetPause(true);
            engine::Time::SetTimeScale(0);
        } else {
            // A resume without a held pause must not touch the time scale: AdsBase begins each
            // show with one, when the game may be paused by its own panel.
            if (!IsAdPauseHeld()) return;
            engine::Time::SetTimeScale(held.timeScale);
            engine::AudioListener::SetPause(held.audioPaused);
            held = {};
        }
    });
}

bool AdsManager::IsAdPauseHeld() { return HeldPause().held; }

// Called by the adapters on a status change; the work itself waits for the main-thread queue.
// Without a manager the report is dropped.
void AdsManager::SetStatus(AdType adType, AdEvent adEvent, const std::string& placementName,
                           const std::string& itemName, AdMediation mediation, const std::string& adUnitId) {
    if (!instance) return;
    // Captured by value: the strings arrive as references and may be gone when the queue runs.
    MainThreadDispatcher::Enqueue([=] {
        try {
            Bookkeeping(adType, adEvent, placementName, itemName, mediation, adUnitId);
        } catch (const std::exception& e) {
            // An exception from an OnStateChanged listener ends here, so the queue goes on, but
            // the event logging that follows the listeners is skipped for that event.
            engine::Log::Exception(e, "[AdsManager] SetStatus: ");
        }
    });
}

// Handles one status report on the main thread. Full-screen types update the last-ad fields, the
// totals and the pacing time first, so listeners called afterwards already see the new numbers.
void AdsManager::Bookkeeping(AdType adType, AdEvent adEvent, const std::string& placementName,
                             const std::string& itemName, AdMediation mediation, const std::string& adUnitId) {
    ::UserData* user = UserData();
    if (!user || !GameConfig()) return;
    if (IsFullScreen(adType)) {
        LastAdEvent = adEvent;
        LastAdType = adType;
        LastMediation = mediation;
        switch (adEvent) {
            case AdEvent::LoadRequest:
            case AdEvent::ShowRequest: Reachability() = engine::Application::internetReachability(); break;
            case AdEvent::LoadNotAvaiable: StartAdmobBackup(adType, mediation); break;
            case AdEvent::ShowFailed:
            case AdEvent::ShowNotAvailable: AdsToast::ShowNotice("Video not ready, please try again...!", 1.5f); break;
            case AdEvent::ShowNoInternet: AdsToast::ShowNotice("Please check your internet connection...!", 1.5f); break;
            case AdEvent::ShowSuccess: {
                if (adType != AdType::AppOpen) AdsToast::ShowNotice("Thanks for watching video...!", 1.5f);
                // App-open and the other interstitial kinds share one counter with Inter. Reward
                // and RewardInter share the other, and TotalSuccess counts both groups.
                const bool interLike = adType == AdType::Inter || adType == AdType::AppOpen ||
                                       adType == AdType::InterOpen || adType == AdType::MrecInter ||
                                       adType == AdType::NativeInter;
                if (interLike) {
                    ++TotalInterSuccess;
                    user->SetAdInterstitial(user->adInterstitial() + 1);
                } else if (adType == AdType::Reward || adType == AdType::RewardInter) {
                    ++TotalRewardSuccess;
                    user->SetAdRewarded(user->adRewarded() + 1);
                }
                // Real time, because the game's own clock stands still while an ad holds the
                // pause.
                SetLastTimeShowAd(engine::Time::realtimeSinceStartup());
                ++TotalSuccess;
                LogEventTotalAds(adType, placementName, itemName, mediation, adUnitId);
                break;
            }
            case AdEvent::Close:
                AdsToast::ShowNotice("Thanks for watching video...!", 1.5f);
                // Replaces the time stored at ShowSuccess, so the gap to the next ad counts from
                // the close: success at 100 s and close at 130 s leaves 130.
                SetLastTimeShowAd(engine::Time::realtimeSinceStartup());
                break;
            default: break;
        }
        engine::Log::Info("----------" + std::string(ToString(mediation)) + " " + std::string(ToString(adType)) +
                          " " + std::string(ToString(adEvent)) + " " + adUnitId);
    }
    if (OnStateChanged) OnStateChanged(adType, adEvent, placementName, itemName);
    LogEvent(adType, adEvent, ParamsBase(adType, placementName, itemName, mediation, adUnitId));
    LogAppsFlyer(adType, adEvent, placementName, itemName);
}

// Another network's failed load starts AdMob, which then sets up the slot the game will want.
void AdsManager::StartAdmobBackup(AdType adType, AdMediation mediation) {
    // AdMob cannot back up its own failure; without this test its failed load would ask for itself
    // again.
    if (mediation == AdMediation::ADMOB) return;
    const auto networks = AdsNetwork();
    if (std::find(networks.begin(), networks.end(), AdMediation::ADMOB) == networks.end()) return;
    IAdsFullScreen* admob = AdmobFullScreen();
    if (!admob) return;
    ::GameConfig* config = GameConfig();
    AdType slot = AdType::Banner;  // none
    // The failed type's own slot comes first, if backup is on and AdMob has not set it up yet.
    // Otherwise RewardInter is taken when its switch is on: a failed Inter whose AdMob slot is
    // already set up ends there.
    if (config->adUseBackup && adType == AdType::Inter && !admob->IsSetUp(AdType::Inter)) slot = AdType::Inter;
    else if (config->adUseBackup && adType == AdType::Reward && !admob->IsSetUp(AdType::Reward)) slot = AdType::Reward;
    else if (config->adUseBackupRewardInter) slot = AdType::RewardInter;
    if (slot == AdType::Banner) return;
    // The start runs on the adapter itself, so it ends with the adapter if that goes first.
    MainThreadDispatcher::Enqueue([slot] {
        // Looked up afresh, since the adapter or the manager may have gone between queuing and
        // running.
        IAdsFullScreen* a = AdmobFullScreen();
        auto* owner = dynamic_cast<engine::Behaviour*>(a);
        if (!owner) return;
        owner->StartCoroutine(a->DOInit(
            [slot](bool ok) {
                // The start takes time, so the adapter is fetched once more. With automatic
                // loading off (the false below), only the chosen slot is set up, and only after a
                // successful start.
                if (IAdsFullScreen* started = AdmobFullScreen(); ok && started) started->SetUp(slot);
            },
            false));
    });
}

// Logs an error on each call while the settings are missing and returns null, so callers test the
// result.
AdsSettings* AdsManager::SettingsAds() {
    AdsSettings* s = AdsSettings::Instance();
    if (!s) engine::Log::Error("[AdsManager]AdsSettings NULL --> Please creat from Base SDK/Ads Settings");
    return s;
}

std::vector<AdMediation> AdsManager::AdsNetwork() {
    AdsSettings* s = SettingsAds();
    return s ? s->adsNetWork : std::vector<AdMediation>{};
}

// The first network in the settings list is the default; an empty list or missing settings give
// NONE.
AdMediation AdsManager::DefaultMediation() {
    const auto networks = AdsNetwork();
    return networks.empty() ? AdMediation::NONE : networks.front();
}

::UserData* AdsManager::UserData() {
    // Loaded data wins. Until then reads and writes, such as Bookkeeping's ad counts, go to the
    // fallback record. Don't keep the pointer: loading switches to another record, and
    // ResetStatics replaces the fallback.
    if (DataManager::IsLoaded() && DataManager::UserData()) return DataManager::UserData();
    return Held().user.get();
}

::GameConfig* AdsManager::GameConfig() {
    // Same rule as UserData: the loaded configuration if there is one, else the fallback with its
    // preset ad timings.
    if (DataManager::IsLoaded() && DataManager::GameConfig()) return DataManager::GameConfig();
    return Held().config.get();
}

bool AdsManager::IsNotShowAds() {
    ::UserData* user = UserData();
    return user && (user->isVIP() || user->isRemovedAds());
}

// Coins for one rewarded ad: the base reward grows by scale for each ad already watched. With a
// base of 500, a scale of 0.1 and 3 ads, 500 * (3 * 0.1 + 1) gives 650.
int AdsManager::SoftCurrencyByReward() {
    ::UserData* user = UserData();
    ::GameConfig* config = GameConfig();
    const double r = config ? config->rewardByAd() : 500;
    const double scale = config ? config->rewardLevelScale() : 0;
    const double n = user && config ? static_cast<double>(user->adTotal()) : 0;
    // In double and rounded to 6 places before the floor: a scale of 0.7 stored as a float
    // (0.69999999) still gives 170 coins of 100, not 169. The factor is rounded as well as
    // the product, since the float's error is already 1.2 millionths of the product.
    auto round6 = [](double x) { return std::round(x * 1e6) / 1e6; };
    const double raw = round6(round6(n * scale + 1) * r);
    // Kept between one and five times the base: at 100 ads the same example would reach 5500 and
    // is cut to 2500. The base must not be negative, since std::clamp needs its lower bound not
    // above the upper.
    return static_cast<int>(std::clamp(std::floor(raw), r, 5 * r));
}

std::string AdsManager::InternetStatus() {
    switch (Reachability()) {
        case engine::NetworkReachability::ReachableViaLocalArea: return "Wifi";
        case engine::NetworkReachability::ReachableViaCarrier: return "Carrier";
        default: return "None";
    }
}

// Long side over short side, so it is the same in portrait and landscape and at least 1: 1080 x
// 1920 gives about 1.78. A screen without size gives 1 instead of a division by zero.
float AdsManager::ScreenRatio() {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float shortSide = std::min(w, h);
    return shortSide > 0 ? std::max(w, h) / shortSide : 1.f;
}

// Sets a switch or starts a test by name. The three Test actions at the end ignore isOn, and an
// unknown name does nothing. Configuration switches act on whichever record GameConfig() returns
// at that moment.
void AdsManager::TriggerEvent(const std::string& eventName, bool isOn) {
    if (!instance) return;
    if (eventName == "TestForceBackup") TestForceBackup = isOn;
    else if (eventName == "AdUseTest") {
        if (AdsSettings* s = SettingsAds()) s->useAdmobTestAdUnitId = isOn;
    } else if (eventName == "AdUseBackup") GameConfig()->adUseBackup = isOn;
    else if (eventName == "AdUseBackupBannerInter") GameConfig()->adUseBackupBannerInter = isOn;
    else if (eventName == "AdUseBackupRewardInter") GameConfig()->adUseBackupRewardInter = isOn;
    else if (eventName == "IsRemoveAds") UserData()->SetIsRemovedAds(isOn);
    else if (eventName == "TestInterstitial") instance->TestInterstitial();
    else if (eventName == "TestVideoReward") instance->TestVideoReward();
    else if (eventName == "TestMrecDefault") ShowMrec(BannerPos::TopCenter, {0, -32});
}

// Leaves instance and AdsBannerAreaList alone, because live objects enter and leave those
// themselves. A new static with a starting value needs a line here too.
void AdsManager::ResetStatics() {
    LastAdEvent = AdEvent::None;
    LastAdType = AdType::Inter;
    LastMediation = AdMediation::NONE;
    TotalInterSuccess = TotalRewardSuccess = TotalSuccess = 0;
    TestForceBackup = false;
    OnStateChanged = nullptr;
    IsInit = false;
    Held() = Records{};
    // Only forgets the pause; the time scale and sound stay as they are, and a later resume finds
    // nothing to give back.
    HeldPause() = {};
    Reachability() = engine::NetworkReachability::NotReachable;
    currency = "USD";
    IsShowBannerRequest = false;
    AdsBannerArea::ForgetLastArea();
    IsShowMrecRequest = false;
    lastMrecPos = BannerPos::None;
    lastOffsetPosition = {0, 0};
    ResetPacing();
    ResetRevenue();
}

// Enabled areas only, not owned: each adds itself in OnEnable and leaves in OnDisable.
std::vector<AdsBannerArea*> AdsManager::AdsBannerAreaList;
bool AdsManager::IsShowBannerRequest = false;

// Null can mean no manager, no settings, no banner network chosen or an empty adapter slot, so
// each caller tests it.
IAdsBase* AdsManager::BannerAdapter() {
    AdsSettings* s = SettingsAds();
    if (!instance || !s) return nullptr;
    switch (s->useBanner) {
        case AdMediation::IRON: return instance->iron;
        case AdMediation::MAX: return instance->max;
        case AdMediation::ADMOB: return instance->admob;
        default: return nullptr;
    }
}

// An empty result and a zero size differ. Empty means the size is unknown, and
// AdsBannerObj::CheckRatio falls back to the banner's proportions; {0, 0} means no banner, and the
// room it publishes shrinks to 0.
std::optional<engine::Vector2> AdsManager::BannerPixels() {
    if (!instance) return std::nullopt;
    IAdsBase* a = BannerAdapter();
    return a ? a->BannerPixels() : engine::Vector2{0, 0};  // no banner network: no banner shows
}

void AdsManager::InitBanner() {
    if (!instance) {
        CheckInstance();
        return;
    }
    IsShowBannerRequest = true;
    if (IAdsBase* a = BannerAdapter()) a->BannerInit();
}

void AdsManager::ShowBanner() {
    // The request is noted before the checks, so it stands even when there is no manager or the
    // player is ad-free.
    IsShowBannerRequest = true;
    if (!instance || IsNotShowAds()) return;
    if (IAdsBase* a = BannerAdapter()) a->BannerShow();
}

void AdsManager::HideBanner() {
    if (!instance) {
        CheckInstance();
        return;
    }
    IsShowBannerRequest = false;
    if (IAdsBase* a = BannerAdapter()) a->BannerHide();
}

// Removes the banner but leaves IsShowBannerRequest as it was, unlike HideBanner, which withdraws
// the request.
void AdsManager::DestroyBanner() {
    if (!instance) {
        CheckInstance();
        return;
    }
    if (IAdsBase* a = BannerAdapter()) a->BannerDestroy();
}

// Brings placeholders, areas and banner in line with the settings and the player's ad-free state.
// It is started again whenever one of these may have changed: an area enabled, a new banner
// height, a purchase.
engine::Routine AdsManager::UpdateBannerArea() {
    AdsSettings* settings = SettingsAds();
    if (!instance || !settings || settings->useBanner == AdMediation::NONE) co_return;
    co_await engine::WaitForSeconds{0.125f};
    // Read after the wait, so a purchase made during it already counts.
    const bool adFree = IsNotShowAds();
    // Hidden placeholders stay in All() until destroyed, which is how they can be shown again
    // here.
    for (AdsBannerObj* placeholder : AdsBannerObj::All()) placeholder->SetActive(!adFree);
    // The rectangle whose height the room is measured against: the one set on the manager, else
    // the UI root, else the object named UIManager. If none is found, the areas keep their
    // anchors.
    engine::RectTransform* parent = instance ? instance->parentTransform.get() : nullptr;
    if (!parent) parent = UIAnimManager::RootRectTransform.get();
    if (!parent)
        if (engine::GameObject* ui = engine::GameObject::Find("UIManager"))
            parent = ui->GetComponent<engine::RectTransform>();
    if (parent) {
        engine::Ref<engine::RectTransform> held(parent);  // the wait may outlive the rectangle
        while (held && held->rect().height == 0) co_await engine::WaitForSeconds{0.125f};
        // Iterates over a copy, because areas add and remove themselves from the list as they are
        // enabled and disabled.
        for (AdsBannerArea* area : std::vector<AdsBannerArea*>(AdsBannerAreaList)) {
            if (!held) break;
            // Turns the room into a share of the height, as anchors need: 120 of 1920 units gives
            // 0.0625, and a bottom anchor at 0 moves up to 0.0625. The wait above rules out a zero
            // height. For an ad-free player, None puts the original anchors back.
            area->SetArea(static_cast<float>(settings->customSafeBannerArea) / held->rect().height,
                          adFree ? BannerPos::None : settings->bannerPosition);
        }
    }
    if (adFree) DestroyBanner();
}

void AdsManager::ShowMrec(BannerPos position, std::pair<int, int> offsetPosition) {
    if (IsNotShowAds()) return;
    if (!instance) {
        CheckInstance();
        return;
    }
    // The request is stored before any network is called. MaxHelper's MrecShow takes no position,
    // while AdMob's receives it as arguments.
    IsShowMrecRequest = true;
    lastMrecPos = position;
    lastOffsetPosition = offsetPosition;
    AdsSettings* settings = SettingsAds();
    // Only MAX is chosen by name; any other setting, or missing settings, goes to AdMob if its
    // adapter is there.
    if (settings && settings->useMRec == AdMediation::MAX) {
        if (MaxHelper* max = MAX()) max->MrecShow();
    } else if (IAdmobAdapter* admob = ADMOB()) {
        admob->MrecShow(position, offsetPosition, "default", "default");
    }
}

// Unlike ShowMrec it has no ad-free test, so an ad already on screen can still be hidden after a
// purchase. It picks the network by the same rule as ShowMrec, and the last position and offset
// are kept.
void AdsManager::HideMrec() {
    if (!instance) {
        CheckInstance();
        return;
    }
    IsShowMrecRequest = false;
    AdsSettings* settings = SettingsAds();
    if (settings && settings->useMRec == AdMediation::MAX) {
        if (MaxHelper* max = MAX()) max->MrecHide();
    } else if (IAdmobAdapter* admob = ADMOB()) {
        admob->MrecHide();
    }
}

}  // namespace Base::Ads
