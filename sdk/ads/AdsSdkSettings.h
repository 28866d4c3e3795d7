#pragma once
// How the ads SDK stand-in behaves (settings/ads-sdk.json, or <data dir>/sdk/ads-sdk.json for
// one run): the start-up answer, the device's scale and safe width, and per ad unit id (or the
// "default" entry, from which every unit entry starts) how its loads and shows go. Google's
// published test unit ids always fill. A bad file is reported once, naming the file and the
// field, and the stand-in keeps all of its defaults (which fill).
//
//   {"initialization": {"answer": "status", "latency": 0.3, "adapters": {"GADMobileAds": "Ready"}},
//    "device": {"scale": 2.625, "safeWidth": 411},
//    "forceWorkerDelivery": false, "headlessCloseAfter": 6,
//    "default": {"load": {"outcome": "fill", "latency": 0.5},
//                "expiresAfter": 3600, "expiresFrom": "load",
//                "show": {"outcome": "sequence", "steps": [{"step": "opened", "at": 0}, ...]},
//                "paid": {"micros": 1500, "currency": "USD", "precision": "Estimated"},
//                "reward": {"type": "coins", "amount": 1}, "destroyThrows": false, "showThrows": false,
//                "native": {"headline": "...", "starRating": 4.5, "images": 1, ...}},
//    "units": {"ca-app-pub-.../123": {"load": {"outcome": "error", "code": 3, "message": "No fill."}}}}
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/AdValue.h"
#include "sdk/ads/AdTypes.h"

namespace sdk {

enum class AdapterState { NotReady, Ready };
const char* AdapterStateName(AdapterState state);

enum class LoadOutcome {
    Fill,         // the ad
    Error,        // a LoadAdError with the entry's code and message
    NoAdNoError,  // the callback gets neither an ad nor an error
    NoAnswer,     // the callback never comes
};
enum class InitAnswer { Status, NoStatus, Never };
enum class ExpiresFrom { Load, FirstCheck };
enum class ShowOutcome { Sequence, Fail };
enum class ShowStepKind { Opened, Impression, Clicked, Paid, Reward, Closed };
const char* ShowStepName(ShowStepKind step);

struct ShowStep {
    ShowStepKind step;
    double at;  // (s) of real time after Show()
};

// What a native ad carries.
struct NativeAssets {
    std::string headline = "Kickstand test ad: ride further";
    std::string body = "This is a test native ad of the ads SDK stand-in.";
    std::string callToAction = "Install";
    std::string advertiser = "Test advertiser";
    std::string price = "";
    std::string store = "Test store";
    std::optional<double> starRating = 4.5;  // none: the ad has no rating
    int images = 1;                          // main images
    bool icon = true, adChoicesLogo = true;
};

struct AdUnitScript {
    LoadOutcome load = LoadOutcome::Fill;
    double loadLatency = 0.5;  // (s) real time from the call to its answer
    int errorCode = 3;
    std::string errorMessage = "No fill.";
    // (s) the ad stops being showable this long after its load, or after the first
    // CanShowAd(); none: it stays showable.
    std::optional<double> expiresAfter;
    ExpiresFrom expiresFrom = ExpiresFrom::Load;
    ShowOutcome show = ShowOutcome::Sequence;
    int showErrorCode = 0;
    std::string showErrorMessage = "Internal error.";
    // Without a Closed step the ad stays until the player closes it (or, headless, until
    // headlessCloseAfter); a Reward step is ignored by the kinds that give none.
    std::vector<ShowStep> steps = {{ShowStepKind::Opened, 0},
                                   {ShowStepKind::Impression, 0.1},
                                   {ShowStepKind::Paid, 0.2},
                                   {ShowStepKind::Reward, 5}};
    AdValue paid{1500, "USD", AdValue::PrecisionType::Estimated};
    Reward reward;
    bool destroyThrows = false;
    bool showThrows = false;  // a full-screen ad's Show() throws (an SDK fault)
    NativeAssets native;
};

struct AdsSdkSettings {
    InitAnswer initAnswer = InitAnswer::Status;
    double initLatency = 0.3;
    std::vector<std::pair<std::string, AdapterState>> adapters = {
        {"com.google.android.gms.ads.MobileAds", AdapterState::Ready}};
    float deviceScale = 2.625f;      // pixels per density-independent unit; 0 allowed
    float deviceSafeWidth = 411.0f;  // density-independent units; 0 allowed
    bool forceWorkerDelivery = false;  // callbacks on the worker even when the main thread is asked
    double headlessCloseAfter = 6;     // (s) a full-screen ad closes itself in runs without a window; 0: never
    AdUnitScript defaults;
    std::map<std::string, AdUnitScript, std::less<>> units;

    // The unit's entry, or the default one; a published test id always fills.
    AdUnitScript For(std::string_view unitId) const;

    static AdsSdkSettings Load();
};

// Google's published test ad unit ids (every format, both platforms).
bool IsPublishedTestAdUnit(std::string_view unitId);

}  // namespace sdk
