#pragma once
// One run of the ads SDK stand-in with the ads manager, for the placement components: the
// stand-in's settings for the run, the delivery mode (its worker thread, or the main-thread
// queue as the AdMob adapter asks), a manager whose status reports are recorded per kind, and
// the game's time scale and sound as an ad leaves them. Frames are 1/60 s of real time.
#include <string>
#include <vector>

#include "ads/AdmobHelper.h"
#include "ads/AdsManager.h"
#include "ads/placements/PlacementsModule.h"
#include "ads/vocabulary/AdsSettings.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UiModule.h"
#include "sdk/ads/MobileAds.h"
#include "tests/sdk/AdsStandInFixture.h"
#include "ui/UiModule.h"

namespace placement_test {

using Base::Ads::AdEvent;
using Base::Ads::AdMediation;
using Base::Ads::AdsManager;
using Base::Ads::AdType;
using enum Base::Ads::AdEvent;

struct Told {
    AdEvent event;
    AdType type;
    bool operator==(const Told&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Told& h) {
    return o << Base::Ads::ToString(h.event) << "/" << Base::Ads::ToString(h.type);
}

// Parameter: true when the SDK raises its events through the main-thread queue.
class PlacementWorld : public sdktest::AdsStandInTest, public testing::WithParamInterface<bool> {
protected:
    PlacementWorld() {
        Fresh();
        Base::Ads::AdsSettings::ResetCache();
        engine::RegisterUiComponents();
        RegisterFrameworkUiComponents();
        RegisterAdsPlacementComponents();
    }
    ~PlacementWorld() override {
        EndEngine();
        Fresh();
    }
    // The process as at its start: an ad cut short by a test's end leaves the game paused.
    static void Fresh() {
        AdsManager::ResetStatics();
        Base::Ads::AdmobHelper::ResetStatics();  // the device's metrics it keeps
        Base::Ads::AdsSettings::ResetCache();
        engine::Time::SetTimeScale(1);
        engine::AudioListener::SetPause(false);
    }

    // The stand-in with these settings ("" for the shipped ones) and a manager listening.
    void Start(const std::string& adsSdkJson, bool mainThread) {
        Ads(adsSdkJson);
        sdk::MobileAds::RaiseAdEventsOnMainThread(mainThread);
        engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        AdsManager::OnStateChanged = [this](AdType type, AdEvent event,
                                            const std::string& placement, const std::string&) {
            reports.push_back({event, type});
            placements.push_back(placement);
        };
    }
    void Start(const std::string& adsSdkJson) { Start(adsSdkJson, GetParam()); }

    // The reports of one kind, in order.
    std::vector<AdEvent> Reported(AdType type) const {
        std::vector<AdEvent> out;
        for (const Told& h : reports)
            if (h.type == type) out.push_back(h.event);
        return out;
    }
    int Loads(const std::string& call) const {
        int n = 0;
        for (const auto& r : sdk::AdsStandIn::Current().log().Records())
            if (r.type == "call" && r.name == call) ++n;
        return n;
    }
    std::vector<std::string> LoadedUnits(const std::string& call) const {
        std::vector<std::string> units;
        for (const auto& r : sdk::AdsStandIn::Current().log().Records())
            if (r.type == "call" && r.name == call) units.push_back(r.unit);
        return units;
    }
    static bool GamePaused() {
        return engine::Time::timeScale() == 0 && engine::AudioListener::pause();
    }

    std::vector<Told> reports;
    std::vector<std::string> placements;
    engine::LogCapture log;
};

inline std::string DeliveryName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "MainThread" : "Worker";
}

}  // namespace placement_test
