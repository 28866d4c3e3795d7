/*
 * Plays out a full-screen ad's life from a script. A kind's static Load creates the object, and
 * StartLoad copies the unit's script and schedules the answer, whose fill sets loadedAt_. Showable
 * combines that time with the shown, destroyed and expiry state; CanShowAd and ShowAd both rely on
 * it. ShowAd then either hands the ad to AdsStandIn as a session or delivers a failed event.
 * Delayed work holds a shared pointer to the ad, so ads must be owned by one.
 */
#include "sdk/ads/FullScreenAd.h"

#include "engine/core/Time.h"
#include "sdk/SdkErrors.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::RewardedInterstitial: return "rewardedInterstitial";
        case AdFormat::AppOpen: return "appOpen";
        case AdFormat::Banner: return "banner";
    }
    // Reached only by a value outside the enumerators; the switch has no default.
    return "interstitial";
}

const char* AdFormatClassName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "InterstitialAd";
        case AdFormat::Rewarded: return "RewardedAd";
        case AdFormat::RewardedInterstitial: return "RewardedInterstitialAd";
        case AdFormat::AppOpen: return "AppOpenAd";
        case AdFormat::Banner: return "BannerView";
    }
    return "InterstitialAd";
}

FullScreenAd::FullScreenAd(AdFormat format, std::string unitId)
    : format_(format), unitId_(std::move(unitId)) {}

namespace {
std::string Call(AdFormat format, const char* name) {
    return std::string(AdFormatClassName(format)) + "." + name;
}
}  // namespace

void FullScreenAd::StartLoad(const AdRequest& request,
                             std::function<void(bool, std::shared_ptr<LoadAdError>)> answer) {
    AdsStandIn& ads = AdsStandIn::Current();
    // The script is copied here, so showing, expiry and Destroy follow the settings as they were
    // at load time.
    script_ = ads.settings().For(unitId_);
    LogLine fields;
    fields["extras"] = request.Extras;
    fields["outcome"] = script_.load == LoadOutcome::Fill          ? "fill"
                        : script_.load == LoadOutcome::Error       ? "error"
                        : script_.load == LoadOutcome::NoAdNoError ? "noAdNoError"
                                                                   : "noAnswer";
    ads.log().Call(Call(format_, "Load"), unitId_, fields);
    // The load is logged, but the answer function is then dropped without being called.
    if (script_.load == LoadOutcome::NoAnswer) return;
    // Holding self keeps the ad alive until its answer, even if nobody else has a pointer to it
    // yet.
    auto self = shared_from_this();
    const double latency = script_.loadLatency;
    ads.Deliver(latency, [self, answer, &ads] {
        const AdUnitScript& s = self->script_;
        LogLine f;
        std::shared_ptr<LoadAdError> error;
        const bool filled = s.load == LoadOutcome::Fill;
        // Set before the answer runs, so the game's load callback can already find the ad
        // showable.
        if (filled) self->loadedAt_ = engine::Time::realtimeSinceStartup();
        if (s.load == LoadOutcome::Error) {
            error = std::make_shared<LoadAdError>(s.errorCode, s.errorMessage);
            f["code"] = s.errorCode;
            f["message"] = s.errorMessage;
        }
        f["ad"] = filled;
        f["error"] = error != nullptr;
        ads.log().Callback(Call(self->format_, "Load callback"), self->unitId_, f);
        // NoAdNoError arrives here with filled false and no error, so the game's callback gets two
        // null pointers.
        answer(filled, std::move(error));
    });
}

// Not a pure query: the first call after a fill starts the clock for ads that expire from their
// first check. ShowAd calls it too, so a Show with no earlier CanShowAd also counts as that check.
bool FullScreenAd::Showable() {
    const double now = engine::Time::realtimeSinceStartup();
    if (loadedAt_ && !firstCheckAt_) firstCheckAt_ = now;
    bool can = loadedAt_ && !shown_ && !destroyed_ && !destroyAfterClose_;
    if (can && script_.expiresAfter) {
        // firstCheckAt_ was filled above if it was empty, so both times have a value here. The
        // limit itself is already too late: loaded at 10 with expiresAfter 5, the ad can be shown
        // at 14.9 but not at 15.
        const double from = script_.expiresFrom == ExpiresFrom::Load ? *loadedAt_ : *firstCheckAt_;
        can = now < from + *script_.expiresAfter;
    }
    return can;
}

bool FullScreenAd::CanShowAd() {
    const bool can = Showable();
    // Asked every frame by readiness checks: logged when the answer changes, not each time.
    if (lastCheck_ != can) {
        lastCheck_ = can;
        LogLine f;
        f["answer"] = can;
        AdsStandIn::Current().log().Call(Call(format_, "CanShowAd"), unitId_, f);
    }
    return can;
}

void FullScreenAd::Destroy() {
    AdsStandIn& ads = AdsStandIn::Current();
    LogLine f;
    f["onScreen"] = onScreen_;
    f["throws"] = script_.destroyThrows;
    ads.log().Call(Call(format_, "Destroy"), unitId_, f);
    // Thrown before any flag changes, so the ad stays as usable as it was.
    if (script_.destroyThrows) throw SdkError(std::string(AdFormatClassName(format_)) + ".Destroy failed");
    // An ad on screen is only marked, which keeps its remaining events coming; Showable and ShowAd
    // refuse it from now on all the same.
    if (onScreen_)
        destroyAfterClose_ = true;
    else
        destroyed_ = true;
}

// Loaded tells that a fill arrived, not that the ad can still be shown: showing, expiry and
// Destroy leave loadedAt_ set.
std::string FullScreenAd::GetResponseInfo() const {
    return "{ResponseId: stand-in-" + std::string(AdFormatName(format_)) + ", AdUnitId: " + unitId_ +
           ", Adapter: com.google.ads.mediation.admob.AdMobAdapter, Loaded: " +
           (loadedAt_ ? "true" : "false") + "}";
}

void FullScreenAd::ShowAd(std::function<void(Reward)> onReward) {
    AdsStandIn& ads = AdsStandIn::Current();
    ads.log().Call(Call(format_, "Show"), unitId_);
    if (script_.showThrows) throw SdkError(std::string(AdFormatClassName(format_)) + ".Show failed");
    // The first matching reason wins, so the order matters. Showable is also false for a shown or
    // destroyed ad; testing those first gives them codes 0 and 1 instead of the general 2.
    std::optional<AdError> refused;
    if (destroyed_ || destroyAfterClose_)
        refused = AdError(0, "The ad has been destroyed.");
    else if (shown_)
        refused = AdError(1, "The ad has already been shown.");
    else if (!Showable())
        refused = AdError(2, "The ad is not ready.");
    else if (ads.showing())
        refused = AdError(3, "Another full-screen ad is showing.");
    else if (script_.show == ShowOutcome::Fail)
        refused = AdError(script_.showErrorCode, script_.showErrorMessage);
    if (!refused) {
        shown_ = true;
        onScreen_ = true;
        ads.StartSession(shared_from_this(), std::move(onReward));
        return;
    }
    // A scripted failure uses up a loaded ad: the first Show reports the script's error, the next
    // one code 1.
    if (script_.show == ShowOutcome::Fail && loadedAt_) shown_ = true;
    auto self = shared_from_this();
    ads.Deliver(0, [self, error = *refused, &ads] {
        // Checked at delivery, so a Destroy made after the refused Show also silences the event.
        if (self->destroyed_) return;
        LogLine f;
        f["code"] = error.GetCode();
        f["message"] = error.GetMessage();
        ads.log().Callback("OnAdFullScreenContentFailed", self->unitId_, f);
        self->OnAdFullScreenContentFailed.Invoke(error);
    });
}

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    // The constructor is private, so std::make_shared could not reach it; the other kinds use new
    // for the same reason.
    LoadAd(std::shared_ptr<InterstitialAd>(new InterstitialAd(adUnitId)), request, std::move(callback));
}
// This kind has no reward, so the session gets an empty callback.
void InterstitialAd::Show() { ShowAd(nullptr); }

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAd(std::shared_ptr<RewardedAd>(new RewardedAd(adUnitId)), request, std::move(callback));
}
void RewardedAd::Show(std::function<void(Reward)> userEarnedRewardCallback) {
    // An empty callback is replaced by one that does nothing, so a rewarded session differs from
    // an unrewarded one even when the game ignores the reward.
    ShowAd(userEarnedRewardCallback ? std::move(userEarnedRewardCallback) : [](Reward) {});
}

void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback callback) {
    LoadAd(std::shared_ptr<RewardedInterstitialAd>(new RewardedInterstitialAd(adUnitId)), request,
           std::move(callback));
}
void RewardedInterstitialAd::Show(std::function<void(Reward)> userEarnedRewardCallback) {
    ShowAd(userEarnedRewardCallback ? std::move(userEarnedRewardCallback) : [](Reward) {});
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    LoadAd(std::shared_ptr<AppOpenAd>(new AppOpenAd(adUnitId)), request, std::move(callback));
}
void AppOpenAd::Show() { ShowAd(nullptr); }

}  // namespace sdk
