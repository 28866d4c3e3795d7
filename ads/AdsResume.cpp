// Coming back from the background: an opening ad when the pacing allows one, or an
// interstitial in its place while the banner and the rectangle step aside.
#include <cstdio>

#include "ads/AdsManager.h"
#include "ads/AdsToast.h"
#include "ads/IAdmobAdapter.h"
#include "engine/core/Log.h"

namespace Base::Ads {
namespace {
const char* Written(bool b) { return b ? "True" : "False"; }

// One resume routine at a time: a return while one runs (focus lost and found again during the
// opening ad or its wait) would stack a second toast, ad or interstitial on the first. Held by
// the routine itself, so a routine that is stopped lets go too.
bool& Resuming() {
    static bool resuming = false;
    return resuming;
}
}  // namespace

// Named: the routine's frame holds one.
struct ResumeHeld {
    ResumeHeld() { Resuming() = true; }
    ~ResumeHeld() { Resuming() = false; }
    ResumeHeld(const ResumeHeld&) = delete;
    ResumeHeld& operator=(const ResumeHeld&) = delete;
};

void AdsManager::OnApplicationPause(bool paused) {
    if (instance != this) return;
    engine::Log::Info(std::string("OnApplicationPause ") + Written(paused));
    if (paused || !IsInit) return;
    if (Resuming()) {
        engine::Log::Info("[AdsManager] ShowAdOpen is running --> return");
        return;
    }
    StartCoroutine(IEShowAdOpen());
}

bool AdsManager::IsResuming() { return Resuming(); }

engine::Routine AdsManager::IEShowAdOpen() {
    const ResumeHeld held;
    co_await engine::WaitForEndOfFrame{};
    const std::string itemName = "default";
    ::GameConfig* config = GameConfig();
    if (!config || !IsTimeToShowAdOpen()) co_return;
    const float timeOut = config->timeToWaitOpenAd * 2;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", timeOut);
    engine::Log::Info(std::string("[AdsManager] ShowAdOpen timeToWaitOpenAd: ") + seconds);
    // Without the AdMob adapter no opening ad can come: no loading toast for nothing.
    if (IAdmobAdapter* admob = ADMOB();
        admob && IsTimeToShowAdOpen() && config->timeToWaitOpenAd > 0) {
        AdsToast::ShowLoading(AdsToast::messageDefault, timeOut);
        co_await RunOnAdapter(instance ? instance->admob : nullptr,
                              admob->DOShowAppOpen(nullptr, "app_open", itemName, timeOut));
        co_await engine::WaitForEndOfFrame{};
        co_await engine::WaitForEndOfFrame{};
    } else {
        co_await engine::WaitForEndOfFrame{};
    }
    const bool interReady = InterIsReady();
    engine::Log::Info(std::string("[AdsManager] DEFAULT ShowAdOpen adUseOpenBackup: ") +
                      Written(config->adUseOpenBackup) + " InterIsReady: " + Written(interReady));
    if (IsTimeToShowAdOpen() && config->adUseOpenBackup && interReady) {
        const bool banner = IsShowBannerRequest, mrec = IsShowMrecRequest;
        HideMrec();
        HideBanner();
        AdsToast::ShowLoading(AdsToast::messageDefault, timeOut);
        ShowInterstitial(nullptr, "app_open_inter", itemName, true);
        co_await engine::WaitForEndOfFrame{};
        if (banner) ShowBanner();
        if (mrec) ShowMrec(lastMrecPos, lastOffsetPosition);
        engine::Log::Info(std::string("[AdsManager] ShowAdOpen --> ShowBanner: ") +
                          Written(banner) + " ShowMrec: " + Written(mrec));
        co_await engine::WaitForEndOfFrame{};
    } else {
        co_await engine::WaitForEndOfFrame{};
    }
    AdsToast::HideLoading();
}

}  // namespace Base::Ads
