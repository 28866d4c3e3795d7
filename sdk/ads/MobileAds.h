#pragma once
// The SDK's entry point: start-up with the mediation adapters' status map, the request
// configuration (test devices), where ad events are raised, and the device's metrics.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/AdsSdkSettings.h"

namespace sdk {

struct AdapterStatus {
    AdapterState InitializationState = AdapterState::NotReady;
    std::string Description;
    int Latency = 0;  // (ms)
};

class InitializationStatus {
public:
    explicit InitializationStatus(std::map<std::string, AdapterStatus> map) : map_(std::move(map)) {}
    const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const { return map_; }
    std::string ToString() const;

private:
    std::map<std::string, AdapterStatus> map_;
};

enum class TagForChildDirectedTreatment { Unspecified, True, False };
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };

struct RequestConfiguration {
    std::vector<std::string> TestDeviceIds;
    TagForChildDirectedTreatment TagForChildDirected = TagForChildDirectedTreatment::Unspecified;
    MaxAdContentRating MaxRating = MaxAdContentRating::Unspecified;
};

class MobileAds {
public:
    // The callback gets the status as scripted (or null for "no status"), after the settings'
    // latency, on the ad events' thread; with "never" it is not called.
    static void Initialize(std::function<void(std::shared_ptr<InitializationStatus>)> initCompleteAction);
    static void SetiOSAppPauseOnBackground(bool pause);
    // true: ad events come through the main-thread queue instead of the SDK's worker.
    static void RaiseAdEventsOnMainThread(bool onMainThread);
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration GetRequestConfiguration();

    struct Utils {
        static float GetDeviceScale();      // pixels per density-independent unit (0 allowed)
        static float GetDeviceSafeWidth();  // density-independent units (0 allowed)
    };
};

}  // namespace sdk
