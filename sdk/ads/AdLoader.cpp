/*
 * Carries out native ad loads according to the script of the loader's unit id. LoadAd logs the
 * call, takes the script and queues one delivery after the scripted latency; the delivery then
 * raises either the loaded or the failed event. Nothing is raised if the loader has been released
 * by then.
 */
#include "sdk/ads/AdLoader.h"

#include "sdk/ads/AdsStandIn.h"
#include "sdk/ads/NativeAd.h"

namespace sdk {

std::shared_ptr<AdLoader> AdLoader::Builder::Build() const {
    LogLine f;
    f["native"] = native_;
    AdsStandIn::Current().log().Call("AdLoader.Builder.Build", unitId_, f);
    return std::shared_ptr<AdLoader>(new AdLoader(unitId_, native_));
}

void AdLoader::LoadAd(const AdRequest& request) {
    AdsStandIn& ads = AdsStandIn::Current();
    // A copy, captured by the delivery below, so the outcome is settled when LoadAd is called.
    const AdUnitScript script = ads.settings().For(unitId_);
    LogLine f;
    f["extras"] = request.Extras;
    ads.log().Call("AdLoader.LoadAd", unitId_, f);
    // A loader built without the native format has nothing to load; the SDK never answers it.
    if (!native_ || script.load == LoadOutcome::NoAnswer) return;
    // Held weakly so that a pending load does not keep the loader alive; locking it inside the
    // delivery keeps it alive while handlers run.
    std::weak_ptr<AdLoader> self = weak_from_this();
    ads.Deliver(script.loadLatency, [self, script, &ads] {
        auto loader = self.lock();
        if (!loader) return;
        if (script.load == LoadOutcome::Fill) {
            auto ad = std::make_shared<NativeAd>(loader->unitId_, script, self);
            ads.RegisterNative(ad);
            ads.log().Callback("AdLoader.OnNativeAdLoaded", loader->unitId_);
            loader->OnNativeAdLoaded.Invoke(NativeAdEventArgs{ad});
            return;
        }
        // With NoAdNoError the failure event still fires, but loadAdError stays null and the log
        // shows "error": false without a code or message.
        AdFailedToLoadEventArgs args;
        LogLine e;
        if (script.load == LoadOutcome::Error) {
            args.loadAdError = std::make_shared<sdk::LoadAdError>(script.errorCode, script.errorMessage);
            e["code"] = script.errorCode;
            e["message"] = script.errorMessage;
        }
        e["error"] = args.loadAdError != nullptr;
        ads.log().Callback("AdLoader.OnAdFailedToLoad", loader->unitId_, e);
        loader->OnAdFailedToLoad.Invoke(args);
    });
}

}  // namespace sdk
