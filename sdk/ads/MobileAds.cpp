#include "sdk/ads/MobileAds.h"

#include "sdk/SdkRuntime.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk {
namespace {

struct MobileAdsRun {
    RequestConfiguration configuration;
};

MobileAdsRun& Run() { return SdkRuntime::Current().State<MobileAdsRun>(); }

}  // namespace

// The opening brace makes the length 1, so only later entries get a comma: "{A: x, B: y}". An
// empty map gives "{}".
std::string InitializationStatus::ToString() const {
    std::string text = "{";
    for (const auto& [name, status] : map_)
        text += (text.size() > 1 ? ", " : "") + name + ": " + AdapterStateName(status.InitializationState);
    return text + "}";
}

void MobileAds::Initialize(std::function<void(std::shared_ptr<InitializationStatus>)> initCompleteAction) {
    AdsStandIn& ads = AdsStandIn::Current();
    const AdsSdkSettings& s = ads.settings();
    LogLine f;
    f["answer"] = s.initAnswer == InitAnswer::Status ? "status" : s.initAnswer == InitAnswer::NoStatus ? "noStatus" : "never";
    ads.log().Call("MobileAds.Initialize", "", f);
    if (s.initAnswer == InitAnswer::Never) return;
    // Stays null for NoStatus; the callback still runs and must accept a null status.
    std::shared_ptr<InitializationStatus> status;
    if (s.initAnswer == InitAnswer::Status) {
        std::map<std::string, AdapterStatus> map;
        // Every adapter reports the same latency, turned from seconds into whole milliseconds: 1.5
        // becomes 1500.
        for (const auto& [name, state] : s.adapters)
            map[name] = {state, state == AdapterState::Ready ? "Ready (stand-in)" : "Not ready (stand-in)",
                         static_cast<int>(s.initLatency * 1000)};
        status = std::make_shared<InitializationStatus>(std::move(map));
    }
    ads.Deliver(s.initLatency, [&ads, status, action = std::move(initCompleteAction)] {
        LogLine r;
        r["status"] = status ? status->ToString() : "none";
        ads.log().Callback("MobileAds.Initialize callback", "", r);
        // The action may be empty; the callback is logged either way.
        if (action) action(status);
    });
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    LogLine f;
    f["pause"] = pause;
    AdsStandIn::Current().log().Call("MobileAds.SetiOSAppPauseOnBackground", "", f);
}

void MobileAds::RaiseAdEventsOnMainThread(bool onMainThread) {
    AdsStandIn& ads = AdsStandIn::Current();
    LogLine f;
    f["onMainThread"] = onMainThread;
    // Logged beside the request because this setting can overrule it.
    f["forcedWorker"] = ads.settings().forceWorkerDelivery;
    ads.log().Call("MobileAds.RaiseAdEventsOnMainThread", "", f);
    ads.SetRaiseOnMainThread(onMainThread);
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    LogLine f;
    f["testDeviceIds"] = configuration.TestDeviceIds;
    AdsStandIn::Current().log().Call("MobileAds.SetRequestConfiguration", "", f);
    // Replaces the whole configuration, though only the test device ids are logged.
    Run().configuration = configuration;
}

// Returns a copy: changes to it count only once passed to SetRequestConfiguration.
RequestConfiguration MobileAds::GetRequestConfiguration() { return Run().configuration; }

// The setting is returned unchanged, so a caller that divides by it must handle 0.
float MobileAds::Utils::GetDeviceScale() {
    AdsStandIn& ads = AdsStandIn::Current();
    LogLine f;
    f["answer"] = ads.settings().deviceScale;
    ads.log().Call("MobileAds.Utils.GetDeviceScale", "", f);
    return ads.settings().deviceScale;
}

float MobileAds::Utils::GetDeviceSafeWidth() {
    AdsStandIn& ads = AdsStandIn::Current();
    LogLine f;
    f["answer"] = ads.settings().deviceSafeWidth;
    ads.log().Call("MobileAds.Utils.GetDeviceSafeWidth", "", f);
    return ads.settings().deviceSafeWidth;
}

}  // namespace sdk
