#include "ads/AdsManager.h"

#include <filesystem>
#include <stdexcept>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "ui/MainThreadDispatcher.h"

namespace Base::Ads {

namespace {
constexpr const char* kMissing =
    "[AdsManager] AdsManager object could not be found: add the AdsManager template to the scene";

void Answer(const AdCallback& callback, AdEvent event, AdType type) {
    if (!callback) return;
    try {
        callback(event, type);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[AdsManager] Exception: ");
    }
}

// What the ad pause found, given back by the resume. Touched only by queued main-thread steps.
struct AdPause {
    bool held = false;
    float timeScale = 1;
    bool audioPaused = false;
};

AdPause& HeldPause() {
    static AdPause p;
    return p;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

AdsManager* AdsManager::instance = nullptr;
AdsManager::AdsDelegate AdsManager::OnStateChanged;
AdEvent AdsManager::LastAdEvent = AdEvent::None;
AdType AdsManager::LastAdType = AdType::Inter;
AdMediation AdsManager::LastMediation = AdMediation::NONE;
bool AdsManager::IsShowMrecRequest = false;
bool AdsManager::IsInit = false;
BannerPos AdsManager::lastMrecPos = BannerPos::None;
std::pair<int, int> AdsManager::lastOffsetPosition{0, 0};

void AdsManager::Awake() {
    AdsManager* held = instance;
    if (!engine::ClaimSingleton(instance, this)) {
        engine::Log::Warning("[AdsManager] Destroy " + held->gameObject()->name);
        return;
    }
    HeldPause() = {};  // a pause of an earlier manager is nothing to give back
}

void AdsManager::OnDestroy() { engine::ReleaseSingleton(instance, this); }

bool AdsManager::CheckInstance() {
    if (!instance) {
        // Looked for quietly: a missing template is reported once, below.
        std::error_code ec;
        if (std::filesystem::exists(engine::Resources::root() + "/templates/AdsManager.json", ec))
            if (engine::Prefab prefab = engine::Resources::Load("AdsManager")) engine::Instantiate(prefab);
    }
    if (!instance) {
        engine::Log::Error(kMissing);
        return false;
    }
    return true;
}

engine::Routine AdsManager::DOInit(bool initBanner) {
    (void)initBanner;
    if (!CheckInstance() || IsInit) co_return;
    // The networks' start-up is not part of this build: a live manager starts with no network.
    IsInit = true;
    co_return;
}

void AdsManager::ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                  const std::string& itemName, bool forceToShow) {
    (void)forceToShow;
    try {
        if (!CheckInstance()) throw std::runtime_error(kMissing);
        // A manager template exists but the mediation flows are not part of this build.
        engine::Log::Error("[AdsManager] ShowInterstitial Show --> NOT AVAIABLE ------------------------------");
        Answer(onSuccess, AdEvent::ShowNotAvailable, AdType::Inter);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[AdsManager] ShowInterstitial " + placementName + " " + itemName + ": ");
        Answer(onSuccess, AdEvent::ShowFailed, AdType::Inter);
    }
}

void AdsManager::ShowVideoReward(AdCallback onSuccess, const std::string& placementName,
                                 const std::string& itemName) {
    if (!instance) {
        engine::Log::Error(std::string(kMissing) + " (ShowVideoReward " + placementName + " " + itemName + ")");
        Answer(onSuccess, AdEvent::ShowNotAvailable, AdType::Reward);
        return;
    }
    engine::Log::Error("[AdsManager] ShowVideoReward --> NOT AVAIABLE ------------------------------");
    Answer(onSuccess, AdEvent::ShowNotAvailable, AdType::Reward);
}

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

void AdsManager::PauseApp(bool pause) {
    MainThreadDispatcher::Enqueue([pause] {
        engine::Log::Info(std::string("PauseApp ") + TrueFalse(pause));
        AdPause& held = HeldPause();
        if (pause) {
            if (IsAdPauseHeld()) return;  // the first pause keeps what the game had
            held = {true, engine::Time::timeScale(), engine::AudioListener::pause()};
            engine::AudioListener::SetPause(true);
            engine::Time::SetTimeScale(0);
        } else {
            if (!IsAdPauseHeld()) return;
            engine::Time::SetTimeScale(held.timeScale);
            engine::AudioListener::SetPause(held.audioPaused);
            held = {};
        }
    });
}

bool AdsManager::IsAdPauseHeld() { return HeldPause().held; }

void AdsManager::SetStatus(AdType adType, AdEvent adEvent, const std::string& placementName,
                           const std::string& itemName, AdMediation mediation, const std::string& adUnitId) {
    if (!instance) return;
    MainThreadDispatcher::Enqueue([=] {
        try {
            if (IsFullScreen(adType)) {
                LastAdEvent = adEvent;
                LastAdType = adType;
                LastMediation = mediation;
                engine::Log::Info("----------" + std::string(ToString(mediation)) + " " +
                                  std::string(ToString(adType)) + " " + std::string(ToString(adEvent)) +
                                  " " + adUnitId);
            }
            if (OnStateChanged) OnStateChanged(adType, adEvent, placementName, itemName);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "[AdsManager] SetStatus: ");
        }
    });
}

void AdsManager::ShowBanner() {
    // Has no effect: the banner is started by InitBanner.
}

void AdsManager::ShowMrec(BannerPos position, std::pair<int, int> offsetPosition) {
    if (!instance) {
        CheckInstance();
        return;
    }
    IsShowMrecRequest = true;
    lastMrecPos = position;
    lastOffsetPosition = offsetPosition;
}

void AdsManager::HideMrec() {
    if (!instance) {
        CheckInstance();
        return;
    }
    IsShowMrecRequest = false;
}

}  // namespace Base::Ads
