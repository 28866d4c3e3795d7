#pragma once
// The AdMob adapter on a manager, with the ads SDK stand-in scripted by the test's ads-sdk.json
// and the shipped ads settings: frames of 1/60 s drive both the game's and the stand-in's
// clocks. Every status report, every answer a caller hears and every call the stand-in saw are
// kept for the checks.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ads/AdmobHelper.h"
#include "ads/AdsManager.h"
#include "ads/IronHelper.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/ads/AdsStandIn.h"
#include "tests/services/ServiceWorld.h"
#include "ui/MainThreadDispatcher.h"

namespace admob_test {

using Base::Ads::AdEvent;
using Base::Ads::AdmobHelper;
using Base::Ads::AdsManager;
using Base::Ads::AdType;

struct Heard {
    AdEvent event;
    AdType type;
    bool operator==(const Heard&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Heard& h) {
    return o << Base::Ads::ToString(h.event) << "/" << Base::Ads::ToString(h.type);
}

class AdmobWorld {
public:
    // json: the stand-in's settings for the run ("" keeps the shipped ones); worker: its
    // answers come on its worker thread even though the adapter asks for the main thread.
    explicit AdmobWorld(std::string json = "", bool worker = false) {
        AdsManager::ResetStatics();
        AdmobHelper::ResetStatics();
        // A case that left the game paused does not hold the next one up.
        engine::Time::SetTimeScale(1);
        engine::AudioListener::SetPause(false);
        if (worker) json = WithWorker(json);
        if (!json.empty()) world.Settings("ads-sdk", json);
        world.Engine();
        sdk::AdsStandIn::Current();
        MainThreadDispatcher::Instance();
        auto* go = engine::GameObject::Create("AdsManager");
        manager = go->AddComponent<AdsManager>();
        auto* child = engine::GameObject::Create("AdmobHelper");
        child->transform()->SetParent(go->transform());
        admob = child->AddComponent<AdmobHelper>();
        manager->admob = admob;
        AdsManager::OnStateChanged = [this](AdType t, AdEvent e, const std::string& placement, const std::string&) {
            reports.push_back({e, t});
            placements.push_back(placement);
        };
    }
    ~AdmobWorld() {
        AdsManager::OnStateChanged = nullptr;
        AdsManager::CanRequestAds = [] { return true; };
        AdsManager::GatherConsent = savedGather_;
        AdsManager::ResetStatics();
        AdmobHelper::ResetStatics();
    }
    AdmobWorld(const AdmobWorld&) = delete;
    AdmobWorld& operator=(const AdmobWorld&) = delete;

    // {"forceWorkerDelivery": true} merged into the settings' top level.
    static std::string WithWorker(const std::string& json) {
        engine::Json j = json.empty() ? engine::Json::object() : engine::Json::parse(json);
        j["forceWorkerDelivery"] = true;
        return j.dump();
    }

    // ironSource as the default network, AdMob behind it: an adapter that never has an ad.
    void IronFirst() {
        auto* child = engine::GameObject::Create("IronHelper");
        child->transform()->SetParent(manager->gameObject()->transform());
        manager->iron = child->AddComponent<Base::Ads::IronHelper>();
        AdsManager::SettingsAds()->adsNetWork = {Base::Ads::AdMediation::IRON, Base::Ads::AdMediation::ADMOB};
    }

    void Frames(int n) { world.Frames(n); }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

    // The SDK started with the slots' loads (the interstitial after 0.5 s, the rewarded video
    // after 1 s), then time for the loads to answer.
    void Start(bool load = true, double settle = 3) {
        admob->StartCoroutine(admob->DOInit([this](bool ok) { started.push_back(ok); }, load));
        Seconds(settle);
    }

    Base::Ads::AdCallback Caller() {
        return [this](AdEvent e, AdType t) { heard.push_back({e, t}); };
    }

    // The calls of a name the stand-in saw ("InterstitialAd.Load", ...), with their unit ids.
    std::vector<std::string> Calls(const std::string& name) {
        std::vector<std::string> units;
        for (const auto& r : sdk::AdsStandIn::Current().log().Records())
            if (r.type == "call" && r.name == name) units.push_back(r.unit);
        return units;
    }
    int LoadCalls() {
        int n = 0;
        for (const auto& r : sdk::AdsStandIn::Current().log().Records())
            if (r.type == "call" && (r.name.ends_with(".Load") || r.name == "BannerView.LoadAd")) ++n;
        return n;
    }
    int Count(AdEvent e, AdType t) const {
        int n = 0;
        for (const auto& h : heard) n += h == Heard{e, t};
        return n;
    }
    std::vector<Heard> Reported(AdType t) const {
        std::vector<Heard> out;
        for (const auto& r : reports)
            if (r.type == t) out.push_back(r);
        return out;
    }
    // The game runs and is heard: no ad pause left behind.
    static bool GameRunning() { return engine::Time::timeScale() == 1 && !engine::AudioListener::pause(); }

    servicetest::ServiceWorld world;
    engine::LogCapture log;
    AdsManager* manager = nullptr;
    AdmobHelper* admob = nullptr;
    std::vector<Heard> heard;    // what the callers heard
    std::vector<Heard> reports;  // every status report, in order
    std::vector<std::string> placements;
    std::vector<bool> started;   // what the start told

private:
    std::function<engine::Routine(engine::Routine, bool)> savedGather_ = AdsManager::GatherConsent;
};

// The shipped Android ids of the adapter's slots.
inline const char* kInter1 = "ks-standin/android/inter/1";
inline const char* kInter2 = "ks-standin/android/inter/2";
inline const char* kReward1 = "ks-standin/android/reward/1";
inline const char* kReward2 = "ks-standin/android/reward/2";

}  // namespace admob_test
