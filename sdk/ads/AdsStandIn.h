#pragma once
// The ads SDK stand-in's part of the engine: its settings and call log for the run, the
// delivery of its callbacks, the show sequence of the full-screen ad on screen, the player's
// close (pointer, touch, Escape, the pad's B) and the drawing of that ad and of the banners
// above everything else.
//
// Callbacks are due on the engine's real-time clock (SdkRuntime): on its worker thread, or,
// once MobileAds::RaiseAdEventsOnMainThread(true) was set and the settings do not force the
// worker, through the main-thread queue at a later frame's start.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/math/Vector2.h"
#include "sdk/ads/AdsCallLog.h"
#include "sdk/ads/AdsSdkSettings.h"

namespace sdk {

class BannerView;
class FullScreenAd;
class NativeAd;

// A rectangle in screen pixels from the top-left (as a picture's rows are stored).
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(engine::Vector2 topLeftPoint) const {
        return topLeftPoint.x >= x && topLeftPoint.x <= x + width && topLeftPoint.y >= y &&
               topLeftPoint.y <= y + height;
    }
};

class AdsStandIn : public engine::EngineSystem {
public:
    // The current engine's, added (with the SDK runtime) when missing. The game adds it with
    // its other systems.
    static AdsStandIn& Current();
    AdsStandIn();

    const AdsSdkSettings& settings() const { return settings_; }
    AdsCallLog& log() { return log_; }
    bool raiseOnMainThread() const { return raiseOnMain_; }
    void SetRaiseOnMainThread(bool on) { raiseOnMain_ = on; }

    // Runs `answer` after `latency` real seconds on the thread the callbacks go to now.
    void Deliver(double latency, std::function<void()> answer);
    // Whether the answer would go through the main-thread queue.
    bool DeliversOnMainThread() const { return raiseOnMain_ && !settings_.forceWorkerDelivery; }

    // The full-screen ad on screen, if any, and its close button (screen pixels, top-left).
    std::shared_ptr<FullScreenAd> showing() const { return session_ ? session_->ad : nullptr; }
    ScreenRect CloseButton() const;
    // Seconds until the reward of the ad on screen, when it gives one and has not yet.
    std::optional<double> RewardCountdown() const;
    // Closes the ad on screen as the player's close would.
    void CloseShowing();
    // Whether frames are drawn (no window: full-screen ads close themselves).
    static bool Headless();

    // Banners that are loaded, shown and not destroyed, with their screen rectangles.
    std::vector<std::pair<std::shared_ptr<BannerView>, ScreenRect>> VisibleBanners() const;
    // The scale the stand-in draws with (the device scale, or 1 when the device says 0).
    float DrawScale() const;
    engine::Vector2 ScreenDp() const;

    // A loaded native ad, whose registered widgets hear the player's presses from now on.
    void RegisterNative(const std::shared_ptr<NativeAd>& ad);

    void AfterUpdate() override;
    void AfterLateUpdate() override;

private:
    friend class FullScreenAd;
    friend class BannerView;
    struct Session {
        std::shared_ptr<FullScreenAd> ad;
        double start = 0;
        std::size_t next = 0;  // the next step of the ad's sequence
        std::function<void(Reward)> onReward;
        bool rewarded = false;
    };
    void StartSession(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> onReward);
    void AdvanceSteps();
    void RunStep(ShowStepKind step);
    void Register(const std::shared_ptr<BannerView>& banner);
    bool CloseRequested() const;
    void BlockGamePointers(bool on);
    void ClickNativeAds();
    void Draw();

    AdsSdkSettings settings_;
    AdsCallLog log_;
    bool raiseOnMain_ = false;
    std::optional<Session> session_;
    std::vector<std::weak_ptr<BannerView>> banners_;
    std::vector<std::weak_ptr<NativeAd>> natives_;
    std::uint64_t blocker_ = 0;  // the object that takes the pointers while an ad covers the game
};

}  // namespace sdk
