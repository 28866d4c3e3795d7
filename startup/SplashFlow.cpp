/*
 * Carries the common course of a splash as coroutines meant to be awaited in turn. BeginSplash
 * marks the run and mutes the sound; DOLoadServices fills user_ and config_, on which the
 * opening-ad test and the time-out rest; further routines load the opening ads and the next
 * scenes, and StartManagerAndShowInter brings the sound back and shows the interstitial. The ad
 * callbacks report through the one field status_, so two ad loads must not overlap. Missing ad
 * components and scenes outside the build are logged and skipped.
 */
#include "startup/SplashFlow.h"

#include <cctype>
#include <cmath>

#include "ads/AdsManager.h"
#include "ads/AdsToast.h"
#include "ads/IAdsFullScreen.h"
#include "ads/placements/AdmobInterstitial.h"
#include "ads/placements/AdmobMrec.h"
#include "ads/vocabulary/AdsSettings.h"
#include "data/DataManager.h"
#include "data/GameConfig.h"
#include "data/PrefKeys.h"
#include "data/UserData.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Scene.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemote.h"
#include "startup/ATTHelper.h"
#include "startup/InAppUpdate.h"
#include "startup/UMP.h"
#include "ui/MainThreadDispatcher.h"

using Base::Ads::AdEvent;
using Base::Ads::AdsManager;
using Base::Ads::AdType;

// Raised by BeginSplash and not lowered by OnDestroy, so it still tells of a splash whose object
// has gone.
bool SplashFlow::startedThisRun_ = false;

namespace {

std::string Capitals(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The next id of the list, wrapping to its start; with no ids it stays empty (there is
// nothing to wrap around).
std::string NextId(const std::vector<std::string>& ids, std::size_t& index) {
    if (ids.empty()) return "";
    // Advances before reading: with index 0 and two ids the calls give ids[1], then ids[0]. The
    // modulo needs the empty test above, or it would divide by zero.
    index = (index + 1) % ids.size();
    return ids[index];
}

}  // namespace

// ---- The counters ----

int SplashFlow::showInterstitial() {
    const ::GameConfig* config = DataManager::GameConfig();
    return config ? config->adShowInterFTUE : 1;
}

// The limit is read afresh at each call, so a raised remote value lets the ad through again. With
// a limit of 1, a count of 0 passes and 1 does not.
bool SplashFlow::isShowInterstitial() {
    return engine::Preferences::GetInt(PrefKeys::IsShowInterstitial, 0) < showInterstitial();
}

void SplashFlow::AddShowInterstitial() {
    engine::Preferences::SetInt(PrefKeys::IsShowInterstitial,
                                engine::Preferences::GetInt(PrefKeys::IsShowInterstitial, 0) + 1);
    engine::Preferences::Save();
}

bool SplashFlow::isShowBanner() {
    return engine::Preferences::GetInt(PrefKeys::IsShowBanner, 0) == 0;
}

void SplashFlow::AddShowBanner() {
    engine::Preferences::SetInt(PrefKeys::IsShowBanner,
                                engine::Preferences::GetInt(PrefKeys::IsShowBanner, 0) + 1);
    engine::Preferences::Save();
}

// ---- Small helpers ----

bool SplashFlow::CanRequestAds() { return UMP::CanRequestAds(); }

bool SplashFlow::InterCanShow() const { return interAd && interAd->isCanShowAd(); }

bool SplashFlow::MrecCanShow() const { return mrecAd && mrecAd->isReady() && mrecAd->ad; }

void SplashFlow::Toast(const std::string& text, float progress, float tween, bool spinner) {
    Base::Ads::AdsToast::SetUpdate(text, progress, tween, spinner);
}

void SplashFlow::Log(const std::string& line) { engine::Log::Info(std::string(TAG) + line); }
void SplashFlow::Warn(const std::string& line) { engine::Log::Warning(std::string(TAG) + line); }
void SplashFlow::Error(const std::string& line) { engine::Log::Error(std::string(TAG) + line); }

void SplashFlow::HideActionScreen() {
    if (actionScreen) actionScreen->SetActive(false);
}

void SplashFlow::DestroyMrec() {
    if (mrecAd) mrecAd->DestroyAd();
}

void SplashFlow::BeginSplash() {
    startedThisRun_ = true;
    // The main scene loads in Single mode by default, which would take this object away with the
    // first scene and cut its course short.
    engine::DontDestroyOnLoad(gameObject());
    SetShowing(true);
    if (!interAd)
        interAd = engine::Ref<Base::Ads::AdmobInterstitial>(
            gameObject()->GetComponent<Base::Ads::AdmobInterstitial>());
    if (!mrecAd)
        mrecAd =
            engine::Ref<Base::Ads::AdmobMrec>(gameObject()->GetComponent<Base::Ads::AdmobMrec>());
    HideActionScreen();
    // Stays silent until StartManagerAndShowInter fades the volume back in.
    engine::AudioListener::SetVolume(0);
}

// Ask only after DOLoadServices: before it user_ is null, and the VIP and removed-ads tests are
// passed over.
bool SplashFlow::NoOpeningAds() const {
    return !CanRequestAds() || DataManager::InReview() ||
           (user_ && (user_->isVIP() || user_->isRemovedAds()));
}

// With the default 8.6 s, a remote 5 gives 5 s, or 10 s for a player with no interstitial yet; a
// remote 0 keeps 8.6 s, or 17.2 s. The doubling changes the stored field, so a second call without
// a usable remote value would double it again. Without config_ the remote value is ignored.
void SplashFlow::TakeTimeOut(float remote) {
    // A value that is not a finite number counts as not above 0.
    if (config_ && std::isfinite(remote) && remote > 0) timeOutLoadAd = remote;
    if (user_ && user_->adInterstitial() == 0) timeOutLoadAd *= 2;
}

// ---- Steps 1 to 7 ----

engine::Routine SplashFlow::AdmobStart() {
    Base::Ads::IAdsFullScreen* admob =
        AdsManager::instance ? dynamic_cast<Base::Ads::IAdsFullScreen*>(AdsManager::instance->admob)
                             : nullptr;
    if (admob) co_await admob->DOInit(nullptr, false);
}

engine::Routine SplashFlow::DOLoadServices() {
    Log("Data manager initialize....");
    Toast("Data manager initialize...", 0.05f);
    co_await DataManager::DOLoad();

    Log("Checking ATT...");
    Toast("Checking ATT...", 0.10f);
    co_await ATTHelper::DOCheckATT();

    Log("Firebase Manager initialize...");
    Toast("Firebase Manager initialize......", 0.15f);
    co_await Base::FirebaseRemote::Init();

    Log("Firebase manager getting remote config...");
    Toast("Firebase manager getting remote config...", 0.20f);
    co_await Base::FirebaseRemote::Get();

    // Read only now, after the save file's load and the remote fetch have ended. Either may be
    // null, so later uses test them.
    user_ = DataManager::UserData();
    config_ = DataManager::GameConfig();
    const bool force = DataManager::IsForceUpdate();
    if (force || (config_ && config_->inAppUpdate)) {
        Log("Checking new version...");
        Toast("Checking new version...", 0.25f);
        InAppUpdate* update = inAppUpdate ? inAppUpdate.get() : InAppUpdate::instance;
        // The answer goes to a shared flag rather than a local, so a callback kept beyond this
        // block still writes to live memory. With no answer it stays false and no update is shown.
        auto available = std::make_shared<bool>(false);
        if (update) {
            std::function<void(bool)> heard = [available](bool a) { *available = a; };
            co_await update->CheckForUpdate(std::move(heard));
            if (*available) co_await update->DOShow(nullptr, force);
        } else {
            Error("InAppUpdate NULL: the version check is skipped");
        }
    }

    Log("Checking UMP...");
    Toast("\"We\" asks for your consent to improve the best experience!", 0.30f);
    co_await engine::WaitForSeconds{kWait};
    // Passed as a maker, not as a running routine: UMP starts it only once ads may be requested.
    OnceRoutine::Make start = &SplashFlow::AdmobStart;
    co_await UMP::DOGatherConsent(std::move(start), false);
}

// ---- The opening rectangle ----

engine::Routine SplashFlow::LoadMrec(std::string item) {
    // Writes status_, which IELoadMrecOpen reads after the await to decide on another attempt. It
    // captures this, so the object must outlive the load.
    Base::Ads::AdmobMrec::LoadResult heard = [this](std::shared_ptr<sdk::BannerView>, AdEvent e) {
        status_ = e;
        Warn("Mrec is " + Capitals(Base::Ads::ToString(e)) + "...");
    };
    co_await mrecAd->IELoadAd(std::move(heard), "", "ftue_open", std::move(item), timeOutLoadAd);
}

// Makes up to three attempts, and only LoadNotAvaiable leads to the next. If the first ends that
// way and the second loads, status_ has changed and the third is skipped. At 8.6 s each, three
// attempts that run out take about 26 s with the waits.
engine::Routine SplashFlow::IELoadMrecOpen() {
    if (!mrecAd) {
        Error("mrecAd NULL: no opening rectangle");
        co_return;
    }
    const float t = timeOutLoadAd;
    Base::Ads::AdsSettings* settings = AdsManager::SettingsAds();
    std::vector<std::string> ids;  // (no conditional temporaries in a routine's frame)
    if (settings) ids = settings->AdmobIds().mrecOpenIds;
    // The placement gets the whole id list at once, while IELoadInterOpen chooses an id for each
    // attempt.
    mrecAd->InitAd(ids);
    AdsManager::IsShowMrecRequest = false;  // a loaded rectangle stays hidden
    status_ = AdEvent::None;
    Toast("Checking... resource data...", 0.40f, t / 2);
    co_await LoadMrec("ftue_open_high");
    co_await engine::WaitForSeconds{kWait};
    if (status_ == AdEvent::LoadNotAvaiable) {
        Toast("Checking... resource data again...", 0.45f, t / 2);
        co_await LoadMrec("ftue_open_medium");
    }
    co_await engine::WaitForSeconds{kWait};
    if (status_ == AdEvent::LoadNotAvaiable) {
        Toast("Checking... resource data again and again...", 0.50f, t / 2);
        co_await LoadMrec("ftue_open_all");
    }
}

// ---- The opening interstitial ----

engine::Routine SplashFlow::LoadInter(std::string unitId, std::string item) {
    Base::Ads::AdCallback heard = [this](AdEvent e, AdType) {
        status_ = e;
        Warn("Interstitial is " + Capitals(Base::Ads::ToString(e)) + "...");
    };
    co_await interAd->LoadAd(std::move(heard), std::move(unitId), "ftue_open", std::move(item),
                             timeOutLoadAd, true);
}

engine::Routine SplashFlow::IELoadInterOpen() {
    if (!interAd) {
        Error("interAd NULL: no opening interstitial");
        co_return;
    }
    const float t = timeOutLoadAd;
    Base::Ads::AdsSettings* settings = AdsManager::SettingsAds();
    std::vector<std::string> ids;
    if (settings) ids = settings->AdmobIds().interOpenIds;
    // Stands for ids[0], which the first attempt uses, so a retry moves on to the next id. With a
    // single id all three attempts ask for the same one.
    std::size_t index = 0;
    std::string first;
    if (!ids.empty()) first = ids[0];
    status_ = AdEvent::None;
    Toast("Checking... open world data...", 0.65f, t / 2);
    co_await LoadInter(first, "ftue_open_high");
    co_await engine::WaitForSeconds{kWait};
    if (status_ == AdEvent::LoadNotAvaiable) {
        Toast("Checking... open world data again...", 0.75f, t / 2);
        co_await LoadInter(NextId(ids, index), "ftue_open_medium");
    }
    co_await engine::WaitForSeconds{kWait};
    if (status_ == AdEvent::LoadNotAvaiable) {
        Toast("Checking... open world data again and again...", 0.80f, t / 2);
        co_await LoadInter(NextId(ids, index), "ftue_open_all");
    }
    co_await engine::WaitForSeconds{kWait};
}

// ---- The next scenes ----

bool SplashFlow::SceneLoaded(int buildIndex) {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* s = engine::SceneManager::GetSceneAt(i);
        if (s && s->buildIndex() == buildIndex && s->isLoaded()) return true;
    }
    return false;
}

bool SplashFlow::InBuild(int index) {
    return index >= 0 && index < engine::SceneManager::sceneCountInBuildSettings();
}

std::shared_ptr<engine::AsyncOperation> SplashFlow::BeginLoad(int index, engine::LoadSceneMode mode,
                                                              const char* toast, float progress,
                                                              const char* event) {
    Warn(kSceneContract);
    Toast(toast, progress, 1.0f);
    Base::FirebaseManager::LogEvent(event);
    return engine::SceneManager::LoadSceneAsync(index, mode);
}

// Polls every 0.125 s, first up to progress 0.9, then until the operation is done. A null
// operation passes both loops at once, so a load that did not begin cannot hold up the splash.
engine::Routine SplashFlow::WaitLoad(std::shared_ptr<engine::AsyncOperation> op) {
    while (op && op->progress() < 0.9f) co_await engine::WaitForSeconds{kWait};
    while (op && !op->isDone()) co_await engine::WaitForSeconds{kWait};
}

// The main scene is awaited first because its default Single mode replaces the open scenes; the
// game scene is then added to it. With the defaults, scene 1 loads, then scene 3, and 3 becomes
// active. A scene already loaded is not loaded again.
engine::Routine SplashFlow::IELoadGameScene() {
    std::shared_ptr<engine::AsyncOperation> mainLoad, gameLoad;
    if (!InBuild(loadSceneMainIndex)) {
        Error("loadSceneMainIndex " + std::to_string(loadSceneMainIndex) +
              " is not a scene of the build");
    } else if (!SceneLoaded(loadSceneMainIndex)) {
        mainLoad = BeginLoad(loadSceneMainIndex, loadSceneMainMode, "Loading main scene...", 0.55f,
                             "load_scene_main");
        co_await WaitLoad(mainLoad);
    }
    const bool useGame = loadSceneGameIndex > 1 && loadSceneGameIndex != loadSceneMainIndex;
    if (useGame && !InBuild(loadSceneGameIndex)) {
        Error("loadSceneGameIndex " + std::to_string(loadSceneGameIndex) +
              " is not a scene of the build");
    } else if (useGame && !SceneLoaded(loadSceneGameIndex)) {
        gameLoad = BeginLoad(loadSceneGameIndex, loadSceneGameMode, "Loading game scene...", 0.60f,
                             "load_scene_game");
        co_await WaitLoad(gameLoad);
    }
    Base::FirebaseManager::LogEvent("active_scene_game");
    const int target = loadSceneGameIndex >= 2 ? loadSceneGameIndex : loadSceneMainIndex;
    if (!InBuild(target)) co_return;
    std::shared_ptr<engine::AsyncOperation> targetLoad;
    // When both indexes are the same, say 2, no separate game load was begun, so the second branch
    // takes the main one.
    if (target == loadSceneGameIndex && gameLoad)
        targetLoad = gameLoad;
    else if (target == loadSceneMainIndex)
        targetLoad = mainLoad;
    // A scene that was loaded and has already been replaced (its own loader went on to the
    // menu) will not report loaded again: stop waiting for it.
    while (!SceneLoaded(target)) {
        if (targetLoad && targetLoad->isDone()) {
            Warn("scene " + std::to_string(target) +
                 " was loaded and is gone: nothing to activate");
            co_return;
        }
        co_await engine::WaitForSeconds{kWait};
    }
    Warn(kSceneContract);
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* s = engine::SceneManager::GetSceneAt(i);
        if (s && s->buildIndex() == target && s->isLoaded())
            engine::SceneManager::SetActiveScene(s);
    }
    co_await engine::WaitForSeconds{kWait};
}

// ---- The finish's common part ----

engine::Routine SplashFlow::StartManagerAndShowInter() {
    Toast("Ads manager init...", 0.95f, 0.5f, false);
    Base::FirebaseManager::LogEvent("ad_manganger_init");
    // Queued, not awaited, so the fade and the interstitial below do not wait for the manager's
    // start.
    MainThreadDispatcher::Enqueue(AdsManager::DOInit(true));
    Log(std::string("interAd.isCanShowAd: ") + engine::Log::Bool(InterCanShow()));
    // From silence, steps of 0.05 take about 20 frames, so the length follows the frame rate:
    // roughly a third of a second at 60 frames a second.
    while (engine::AudioListener::volume() < 1) {
        engine::AudioListener::SetVolume(engine::AudioListener::volume() + 0.05f);
        co_await engine::NextFrame{};
    }
    // Asked again after the fade, since the ad's state may have changed in those frames; the
    // earlier call only feeds the log.
    if (InterCanShow()) {
        Toast("Evething is OK...", 1.0f, 0.5f, false);
        co_await engine::WaitForSeconds{kWait};
        status_ = AdEvent::None;
        Base::Ads::AdCallback heard = [this](AdEvent e, AdType) {
            status_ = e;
            // Only a reported show uses up the limit that isShowInterstitial checks; a failed one
            // leaves the count as it was.
            if (e == AdEvent::ShowSuccess) AddShowInterstitial();
        };
        co_await interAd->ShowAd(std::move(heard), "ftue_open", "ftue_try_show", 0, false);
        Warn("Interstitial timeOut --> try show: " + std::string(Base::Ads::ToString(status_)));
    }
}

// Lowering the flag here also frees the code waiting on it when the object goes before its course
// has ended.
void SplashFlow::OnDestroy() {
    SetShowing(false);
    if (Base::Ads::AdsToast::instance)
        Base::Ads::AdsToast::HideLoading();  // gone first at the run's end
    AdsManager::SetStatus(AdType::InterOpen, AdEvent::None, "default", "default",
                          Base::Ads::AdMediation::NONE, "");
}
