/*
 * Runs ad requests by button name and reports their events in the log and on a label. Toggle makes
 * the panel from its template on first use and flips its visibility after that; Press starts the
 * work of the named button. Both interstitial paths take their unit ids from PlatformIds and send
 * their events to Heard, while the two test requests go to AdsManager and write only that they
 * were asked. The callbacks hold a Ref to the panel and test it first, so an event that comes
 * after the panel is gone is dropped.
 */
#include "ads/placements/AdsTestPanel.h"

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Platform.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"

namespace Base::Ads {

AdsTestPanel* AdsTestPanel::instance = nullptr;

namespace {
constexpr const char* kPlacement = "ads_test";

// The platform's ids of the splash's interstitial, or its ordinary interstitial's.
const AdUnitId* PlatformIds() {
    AdsSettings* settings = AdsManager::SettingsAds();
    if (!settings) return nullptr;
    return engine::PlatformInfo::IsApple() ? &settings->ADMOB_iOS : &settings->ADMOB_Android;
}
}  // namespace

void AdsTestPanel::Awake() {
    // Only the panel that wins the claim is kept across scene loads.
    if (engine::ClaimSingleton(instance, this)) engine::DontDestroyOnLoad(gameObject());
}

void AdsTestPanel::OnDestroy() { engine::ReleaseSingleton(instance, this); }

void AdsTestPanel::Toggle() {
    if (!instance) {
        engine::Prefab prefab = engine::Resources::Load(kTemplate);
        // A successful Instantiate is not enough: instance is set by the claim in Awake, so the
        // last test catches a template that brings no AdsTestPanel.
        if (!prefab || !engine::Instantiate(prefab) || !instance) {
            engine::Log::Error(std::string("[AdsManager] the ads test panel needs the template ") +
                               kTemplate);
            return;
        }
        // Shown explicitly, so the first call opens the panel even when the template keeps it
        // inactive.
        if (instance->panel) instance->panel->SetActive(true);
        return;
    }
    if (instance->panel) instance->panel->SetActive(!instance->panel->activeSelf());
}

void AdsTestPanel::Heard(const std::string& what, AdEvent event, AdType type) {
    const std::string line =
        what + ": " + std::string(ToString(event)) + " " + std::string(ToString(type));
    engine::Log::Info("[AdsManager] Ads test " + line);
    if (status) status->SetText(line);
}

engine::Routine AdsTestPanel::LoadAndShowInterstitial() {
    if (!interstitial) co_return;
    std::string id;
    if (const AdUnitId* ids = PlatformIds()) {
        // The interOpenIds list goes first, and only the front id of a list is used. With both
        // lists empty, or without settings, LoadAd gets an empty id.
        if (!ids->interOpenIds.empty())
            id = ids->interOpenIds.front();
        else if (!ids->interIds.empty())
            id = ids->interIds.front();
    }
    engine::Ref<AdsTestPanel> self(this);
    AdCallback heard = [self](AdEvent e, AdType t) {
        if (self) self->Heard("Interstitial", e, t);
    };
    // With an ad held the load shows it; otherwise the ad it brings is shown.
    co_await interstitial->LoadAd(heard, id, kPlacement, "default", 8, true);
    // The reference is tested again because its object may have been destroyed during the await.
    if (interstitial && interstitial->isCanShowAd())
        co_await interstitial->ShowAd(heard, kPlacement, "default", 0.25f, false);
}

void AdsTestPanel::Press(const std::string& button) {
    if (button == "Interstitial") {
        StartCoroutine(LoadAndShowInterstitial());
    } else if (button == "MrecInter") {
        // The object is made once and reused by later presses; a failed attempt leaves the
        // reference null, so the next press tries again.
        if (!mrecInter_) {
            engine::Prefab prefab = engine::Resources::Load(kMrecInterTemplate);
            engine::GameObject* go = prefab ? engine::Instantiate(prefab) : nullptr;
            mrecInter_ = go ? go->GetComponent<AdmobMrecInter>() : nullptr;
            if (!mrecInter_) {
                engine::Log::Error(
                    std::string("[AdsManager] the rectangle interstitial needs the template ") +
                    kMrecInterTemplate);
                return;
            }
            engine::DontDestroyOnLoad(go);
        }
        // The ids are handed over on each press, so a reused object follows the current settings;
        // without settings this step is skipped.
        if (const AdUnitId* ids = PlatformIds()) mrecInter_->InitAd(ids->mrecInterIds);
        engine::Ref<AdsTestPanel> self(this);
        mrecInter_->CheckToShow(
            [self](AdEvent e, AdType t) {
                if (self) self->Heard("MrecInter", e, t);
            },
            kPlacement, "default", mrecInter_->timeEnableClose);
    } else if (button == "TestInterstitial" || button == "TestVideoReward") {
        AdsManager::TriggerEvent(button, true);
        if (status) status->SetText(button + ": asked");
    } else if (button == "Close") {
        if (panel) panel->SetActive(false);
    } else {
        engine::Log::Error("[AdsManager] Ads test: no button " + button);
    }
}

}  // namespace Base::Ads
