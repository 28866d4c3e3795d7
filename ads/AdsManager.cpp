/*
 * Answers ad requests through one shared manager object, which Awake claims and OnDestroy gives
 * up. Requests are static: they look at the shared instance, log the outcome and, for full-screen
 * ads, report an event to the caller's callback before they return. The rectangle calls only
 * record what was last asked for. The recorded state and the init flag are static too, so they
 * outlive the manager object.
 */
#include "ads/AdsManager.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"

namespace Base::Ads {

namespace {
constexpr const char* kMissing =
    "[AdsManager] AdsManager object could not be found: add the AdsManager template to the scene";

void Answer(const AdCallback& callback, AdEvent event, AdType type) {
    if (!callback) return;
    // A callback that throws a standard exception is logged and goes no further, so
    // ShowInterstitial's own catch does not answer the same request a second time with ShowFailed.
    try {
        callback(event, type);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "[AdsManager] Exception: ");
    }
}
}  // namespace

AdsManager* AdsManager::instance = nullptr;
bool AdsManager::IsShowMrecRequest = false;
bool AdsManager::IsInit = false;
BannerPos AdsManager::lastMrecPos = BannerPos::None;
std::pair<int, int> AdsManager::lastOffsetPosition{0, 0};

void AdsManager::Awake() {
    // Read before the claim, so that the warning can name the object that already holds the slot.
    AdsManager* held = instance;
    if (!engine::ClaimSingleton(instance, this))
        engine::Log::Warning("[AdsManager] Destroy " + held->gameObject()->name);
}

void AdsManager::OnDestroy() { engine::ReleaseSingleton(instance, this); }

bool AdsManager::CheckInstance() {
    if (!instance) {
        // Looked for quietly: a missing template is reported once, below.
        std::error_code ec;
        if (std::filesystem::exists(engine::Resources::root() + "/templates/AdsManager.json", ec))
            if (engine::Prefab prefab = engine::Resources::Load("AdsManager")) engine::Instantiate(prefab);
    }
    // Tested again because Instantiate's result is not used: the creation counts only if the new
    // object's Awake has claimed the slot.
    if (!instance) {
        engine::Log::Error(kMissing);
        return false;
    }
    return true;
}

engine::Routine AdsManager::DOInit(bool initBanner) {
    (void)initBanner;
    // CheckInstance comes first, so a missing manager is logged even when IsInit is already set.
    if (!CheckInstance() || IsInit) co_return;
    // The networks' start-up is not part of this build: a live manager starts with no network.
    IsInit = true;
    co_return;
}

void AdsManager::ShowInterstitial(AdCallback onSuccess, const std::string& placementName,
                                  const std::string& itemName, bool forceToShow) {
    (void)forceToShow;
    try {
        // The throw leads to the catch below, which adds the placement and item to the log and
        // answers ShowFailed.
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
    // Unlike ShowInterstitial, this tests the slot directly and does not try to create a manager
    // from the template.
    if (!instance) {
        engine::Log::Error(std::string(kMissing) + " (ShowVideoReward " + placementName + " " + itemName + ")");
        Answer(onSuccess, AdEvent::ShowNotAvailable, AdType::Reward);
        return;
    }
    engine::Log::Error("[AdsManager] ShowVideoReward --> NOT AVAIABLE ------------------------------");
    Answer(onSuccess, AdEvent::ShowNotAvailable, AdType::Reward);
}

void AdsManager::ShowBanner() {
    // Has no effect: the banner is started by InitBanner.
}

void AdsManager::ShowMrec(BannerPos position, std::pair<int, int> offsetPosition) {
    if (!instance) {
        // This may create the manager, but the current request is still dropped: nothing is
        // recorded until the next call.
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
    // Only the request flag is cleared; the last position and offset keep their values.
    IsShowMrecRequest = false;
}

}  // namespace Base::Ads
