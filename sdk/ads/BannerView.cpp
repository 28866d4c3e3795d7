/*
 * Simulates a banner ad whose load result and later events come from its ad unit's script. LoadAd
 * reads the script and queues the answer, plus the impression and paid events of a fill, through
 * AdsStandIn::Deliver. Queued work holds the banner weakly and carries a load number, so it falls
 * silent once the banner is gone or loaded again. The other calls mostly log themselves and change
 * flags or position, which decide whether and where AdsStandIn lists the banner for drawing.
 */
#include "sdk/ads/BannerView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "sdk/SdkErrors.h"
#include "sdk/ads/AdsStandIn.h"

namespace sdk {
namespace {

// A safe width of 0 falls back to the whole screen's width in units.
float ResolvedFullWidth(const AdsStandIn& ads) {
    const float safe = ads.settings().deviceSafeWidth;
    return safe > 0 ? safe : ads.ScreenDp().x;
}

AdSize Resolve(AdSize size) {
    // Only the FullWidth marker is replaced, and the fraction is cut off: 411.4 becomes 411. This
    // happens at construction, so a later change of screen size does not resize the banner.
    if (size.Width == AdSize::FullWidth)
        size.Width = static_cast<int>(ResolvedFullWidth(AdsStandIn::Current()));
    return size;
}

}  // namespace

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    AdSize size;
    size.Width = width == FullWidth ? static_cast<int>(ResolvedFullWidth(AdsStandIn::Current())) : width;
    // Height follows width within 50 to 90: 411 gives 64, 320 gives exactly 50, 728 would give 114
    // and is held at 90, and 100 would give 16 and is raised to 50.
    size.Height = std::clamp(static_cast<int>(std::lround(size.Width / 6.4)), 50, 90);
    size.Adaptive = true;
    return size;
}

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top: return "Top";
        case AdPosition::Bottom: return "Bottom";
        case AdPosition::TopLeft: return "TopLeft";
        case AdPosition::TopRight: return "TopRight";
        case AdPosition::BottomLeft: return "BottomLeft";
        case AdPosition::BottomRight: return "BottomRight";
        case AdPosition::Center: return "Center";
        case AdPosition::Custom: return "Custom";
    }
    // A value outside the listed ones is named Top, matching the fallback in DpRect.
    return "Top";
}

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : unitId_(std::move(adUnitId)), size_(Resolve(size)), position_(position) {
    Logged("BannerView", true);
}

BannerView::BannerView(std::string adUnitId, AdSize size, int x, int y)
    : unitId_(std::move(adUnitId)), size_(Resolve(size)), position_(AdPosition::Custom), x_(x), y_(y) {
    Logged("BannerView", true);
}

void BannerView::Logged(const char* call, bool withPlace) const {
    LogLine f;
    if (withPlace) {
        f["size"] = {size_.Width, size_.Height};
        f["position"] = AdPositionName(position_);
        // Coordinates mean something only for a custom place, so they are left out of the log for
        // the named ones.
        if (position_ == AdPosition::Custom) f["at"] = {x_, y_};
    }
    AdsStandIn::Current().log().Call(std::string("BannerView.") + call, unitId_, f);
}

void BannerView::LoadAd(const AdRequest& request) {
    AdsStandIn& ads = AdsStandIn::Current();
    script_ = ads.settings().For(unitId_);
    LogLine f;
    f["extras"] = request.Extras;
    ads.log().Call("BannerView.LoadAd", unitId_, f);
    // The call is logged first, so loading a destroyed banner shows in the log but gets no answer.
    if (destroyed_) return;
    auto self = weak_from_this();
    // Without a shared owner the weak pointer is empty and shared_from_this would throw, so this
    // is reported and the load stops here.
    if (self.expired()) {
        engine::Log::Error("ADS SDK: a BannerView not made with std::make_shared gets no answers");
        return;
    }
    ads.Register(shared_from_this());
    // Makes answers of earlier loads stale: if load 1 is still waiting when load 2 starts, its
    // answer finds 2 and returns. The number rises before the NoAnswer exit, so such a load
    // silences the previous one as well.
    const int generation = ++loadGeneration_;
    if (script_.load == LoadOutcome::NoAnswer) return;
    const double latency = script_.loadLatency;
    ads.Deliver(latency, [self, generation, &ads] {
        auto view = self.lock();
        if (!view || view->destroyed_ || view->loadGeneration_ != generation) return;
        // Reading the script now is the same as at the call, since a matching load number means no
        // later LoadAd has got as far as raising it.
        const AdUnitScript& s = view->script_;
        if (s.load == LoadOutcome::Fill) {
            view->loaded_ = true;
            ads.log().Callback("OnBannerAdLoaded", view->unitId_);
            view->OnBannerAdLoaded.Invoke();
            return;
        }
        // A banner's failure always carries an error.
        const LoadAdError error(s.load == LoadOutcome::Error ? s.errorCode : 3,
                                s.load == LoadOutcome::Error ? s.errorMessage : "No fill.");
        LogLine f;
        f["code"] = error.GetCode();
        f["message"] = error.GetMessage();
        ads.log().Callback("OnBannerAdLoadFailed", view->unitId_, f);
        view->OnBannerAdLoadFailed.Invoke(error);
    });
    // The impression and the paid event of a filled banner, at their offsets after the load,
    // while it is on screen.
    if (script_.load != LoadOutcome::Fill) return;
    for (const ShowStep& step : script_.steps) {
        if (step.step != ShowStepKind::Impression && step.step != ShowStepKind::Paid) continue;
        // Offsets count from the load's answer, not from the call: with the default script the
        // impression comes 0.5 + 0.1 = 0.6 seconds after LoadAd and the paid event after 0.7.
        ads.Deliver(latency + step.at, [self, generation, step, &ads] {
            auto view = self.lock();
            // Visibility is tested once, at the due time. A banner hidden at that moment loses the
            // event, and a later Show does not bring it back.
            if (!view || !view->OnScreen() || view->loadGeneration_ != generation) return;
            if (step.step == ShowStepKind::Impression) {
                ads.log().Callback("OnAdImpressionRecorded", view->unitId_);
                view->OnAdImpressionRecorded.Invoke();
                return;
            }
            const AdValue value = view->script_.paid;
            LogLine f;
            f["micros"] = value.Value;
            f["currency"] = value.CurrencyCode;
            f["precision"] = AdValue::Name(value.Precision);
            ads.log().Callback("OnAdPaid", view->unitId_, f);
            view->OnAdPaid.Invoke(value);
        });
    }
}

void BannerView::Show() {
    Logged("Show");
    visible_ = true;
}

void BannerView::Hide() {
    Logged("Hide");
    visible_ = false;
}

void BannerView::Destroy() {
    Logged("Destroy");
    // The flag comes from the script read by LoadAd. When it throws, the call is already logged
    // but destroyed_ stays unset, so the banner carries on as before.
    if (script_.destroyThrows) throw SdkError("BannerView.Destroy failed");
    destroyed_ = true;
}

void BannerView::SetPosition(AdPosition position) {
    // The new place is stored before logging, so the log line shows where the banner is going.
    position_ = position;
    Logged("SetPosition", true);
}

void BannerView::SetPosition(int x, int y) {
    position_ = AdPosition::Custom;
    x_ = x;
    y_ = y;
    Logged("SetPosition", true);
}

// Uses the raw device scale and not DrawScale, so a scale of 0 reports 0 pixels although the
// banner is still drawn at scale 1. At 2.625, a width of 320 gives 840.
float BannerView::GetWidthInPixels() const {
    return static_cast<float>(size_.Width) * AdsStandIn::Current().settings().deviceScale;
}

float BannerView::GetHeightInPixels() const {
    return static_cast<float>(size_.Height) * AdsStandIn::Current().settings().deviceScale;
}

std::string BannerView::GetResponseInfo() const {
    return "{ResponseId: stand-in-banner, AdUnitId: " + unitId_ +
           ", Adapter: com.google.ads.mediation.admob.AdMobAdapter, Loaded: " + (loaded_ ? "true" : "false") + "}";
}

// Works in density-independent units from the top-left corner. On a screen 411 units wide, a
// 320-wide banner is centred at x 45.5 and right-aligned at 91. A banner larger than the screen
// gets negative offsets, as nothing is clamped, and custom coordinates are used as given.
ScreenRect BannerView::DpRect() const {
    const engine::Vector2 screen = AdsStandIn::Current().ScreenDp();
    const float w = static_cast<float>(size_.Width), h = static_cast<float>(size_.Height);
    const float cx = (screen.x - w) * 0.5f, cy = (screen.y - h) * 0.5f;
    const float right = screen.x - w, bottom = screen.y - h;
    switch (position_) {
        case AdPosition::Top: return {cx, 0, w, h};
        case AdPosition::Bottom: return {cx, bottom, w, h};
        case AdPosition::TopLeft: return {0, 0, w, h};
        case AdPosition::TopRight: return {right, 0, w, h};
        case AdPosition::BottomLeft: return {0, bottom, w, h};
        case AdPosition::BottomRight: return {right, bottom, w, h};
        case AdPosition::Center: return {cx, cy, w, h};
        case AdPosition::Custom: return {static_cast<float>(x_), static_cast<float>(y_), w, h};
    }
    return {cx, 0, w, h};
}

}  // namespace sdk
