/*
 * Plays full-screen ads from their scripts on the real-time clock, and turns presses into closes
 * and native ad clicks. StartSession opens the single session, AfterUpdate moves it forward once a
 * frame, and CloseShowing ends it. Session state changes at once, but the game's events are queued
 * through Deliver and may run after the session has gone, so each queued answer carries the ad and
 * values it needs. Banners and native ads are held weakly, so being listed here does not keep them
 * alive. Drawing comes after late update.
 */
#include "sdk/ads/AdsStandIn.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "sdk/SdkRuntime.h"
#include "sdk/ads/AdDrawing.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "sdk/ads/AdLoader.h"
#include "sdk/ads/NativeAd.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace sdk {

AdsStandIn& AdsStandIn::Current() {
    engine::Engine& engine = engine::Engine::Current();
    if (auto* s = engine.GetSystem<AdsStandIn>()) return *s;
    // Brings the SDK runtime up before the system exists, because Deliver hands its answers to
    // that runtime.
    SdkRuntime::Current();
    return *engine.AddSystem(std::make_unique<AdsStandIn>());
}

AdsStandIn::AdsStandIn() : settings_(AdsSdkSettings::Load()) {}

// Picks the thread when the answer is queued, not when it comes due, so a later
// SetRaiseOnMainThread does not move answers already waiting. The wrapper logs a std::exception
// thrown by a game handler instead of letting it into the runtime's queue.
void AdsStandIn::Deliver(double latency, std::function<void()> answer) {
    auto guarded = [answer = std::move(answer)] {
        try {
            answer();
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "ADS SDK callback");
        }
    };
    if (DeliversOnMainThread())
        SdkRuntime::Current().OnMainThread(latency, std::move(guarded));
    else
        SdkRuntime::Current().OnWorker(latency, std::move(guarded));
}

bool AdsStandIn::Headless() {
    // This test must come first, since the next line asks for the current engine. A missing or
    // failed renderer counts as headless too.
    if (!engine::Engine::HasCurrent()) return true;
    auto* render = engine::Engine::Current().GetSystem<engine::RenderSystem>();
    return !render || !render->ok() || render->mode() == engine::RenderMode::Headless;
}

float AdsStandIn::DrawScale() const {
    return settings_.deviceScale > 0 ? settings_.deviceScale : 1.0f;
}

// Converts the screen from pixels to density-independent units: 1080 pixels at scale 2.625 are
// about 411.4 units. DrawScale is above zero, so the division holds even for a device scale of 0.
engine::Vector2 AdsStandIn::ScreenDp() const {
    return {static_cast<float>(engine::Screen::width()) / DrawScale(),
            static_cast<float>(engine::Screen::height()) / DrawScale()};
}

ScreenRect AdsStandIn::CloseButton() const {
    const float s = DrawScale();
    const float size = 40 * s, margin = 16 * s;
    // In the safe area's top-right corner (its y is from the bottom), clear of a notch.
    const engine::Rect safe = engine::Screen::safeArea();
    // Turns the bottom-based safe area into a distance from the top. On a screen 2400 high with
    // safe.y 0 and a safe height of 2300, top is 100; at scale 2.625 the margin is 42 and the size
    // 105, so the button spans 142 to 247 down the screen.
    const float top = static_cast<float>(engine::Screen::height()) - (safe.y + safe.height);
    return {safe.x + safe.width - margin - size, top + margin, size, size};
}

// Looks at the first Reward step only. With that step at 5 and 3.2 seconds elapsed it gives 1.8;
// the clamp to 0 covers the time between the step falling due and RunStep marking it. A script
// without a Reward step gives no countdown.
std::optional<double> AdsStandIn::RewardCountdown() const {
    if (!session_ || !session_->onReward || session_->rewarded) return std::nullopt;
    const double elapsed = engine::Time::realtimeSinceStartup() - session_->start;
    for (const ShowStep& step : session_->ad->script_.steps)
        if (step.step == ShowStepKind::Reward) return std::max(0.0, step.at - elapsed);
    return std::nullopt;
}

void AdsStandIn::StartSession(std::shared_ptr<FullScreenAd> ad, std::function<void(Reward)> onReward) {
    session_ = Session{std::move(ad), engine::Time::realtimeSinceStartup(), 0, std::move(onReward), false};
    // The blocker has to be up before the steps run: a Closed step at 0 ends the session inside
    // AdvanceSteps and removes it, and blocking afterwards would leave the game covered with no
    // ad.
    BlockGamePointers(true);
    // Steps due at once go out in the frame of the call.
    AdvanceSteps();
}

void AdsStandIn::RunStep(ShowStepKind step) {
    // Own reference to the ad, which the queued answers copy so that it outlives the session.
    std::shared_ptr<FullScreenAd> ad = session_->ad;
    const std::string unit = ad->unitId_;
    switch (step) {
        case ShowStepKind::Closed:
            CloseShowing();
            return;
        case ShowStepKind::Reward: {
            if (!session_->onReward) return;  // a kind without rewards
            // Set here and not in the queued answer, so the countdown stops at once and a close in
            // the same frame is already logged as rewarded.
            session_->rewarded = true;
            Deliver(0, [this, ad, reward = ad->script_.reward, onReward = session_->onReward] {
                // Checked when the answer runs, because the ad may be destroyed while the answer
                // waits. The paid, opened, impression and clicked answers do the same.
                if (ad->destroyed_) return;
                LogLine f;
                f["type"] = reward.Type;
                f["amount"] = reward.Amount;
                log_.Callback("userEarnedRewardCallback", ad->unitId_, f);
                onReward(reward);
            });
            return;
        }
        case ShowStepKind::Paid:
            Deliver(0, [this, ad, value = ad->script_.paid] {
                if (ad->destroyed_) return;
                LogLine f;
                f["micros"] = value.Value;
                f["currency"] = value.CurrencyCode;
                f["precision"] = AdValue::Name(value.Precision);
                log_.Callback("OnAdPaid", ad->unitId_, f);
                ad->OnAdPaid.Invoke(value);
            });
            return;
        case ShowStepKind::Opened:
        case ShowStepKind::Impression:
        case ShowStepKind::Clicked:
            Deliver(0, [this, ad, step] {
                if (ad->destroyed_) return;
                const char* name = step == ShowStepKind::Opened       ? "OnAdFullScreenContentOpened"
                                   : step == ShowStepKind::Impression ? "OnAdImpressionRecorded"
                                                                      : "OnAdClicked";
                log_.Callback(name, ad->unitId_);
                (step == ShowStepKind::Opened       ? ad->OnAdFullScreenContentOpened
                 : step == ShowStepKind::Impression ? ad->OnAdImpressionRecorded
                                                    : ad->OnAdClicked)
                    .Invoke();
            });
            return;
    }
}

// Does nothing without a session, so a repeated close sends no second event. The session is
// cleared before the closed event is queued, so the handler no longer finds this show in progress.
void AdsStandIn::CloseShowing() {
    if (!session_) return;
    std::shared_ptr<FullScreenAd> ad = session_->ad;
    LogLine f;
    f["rewarded"] = session_->rewarded;
    session_.reset();
    ad->onScreen_ = false;
    BlockGamePointers(false);
    // Unlike the other events, this one has no destroyed_ test: the closed event still goes out
    // for an ad that was destroyed meanwhile.
    Deliver(0, [this, ad, f] {
        log_.Callback("OnAdFullScreenContentClosed", ad->unitId_, f);
        // A Destroy() while on screen takes effect now, after its last event.
        if (ad->destroyAfterClose_) ad->destroyed_ = true;
        ad->OnAdFullScreenContentClosed.Invoke();
    });
}

// The ad covers the game: a clear canvas above every canvas of the game takes the pointers and
// touches, so that the press on the close button reaches no button under it.
void AdsStandIn::BlockGamePointers(bool on) {
    engine::Engine& engine = engine::Engine::Current();
    // Any earlier blocker goes first, so switching on twice leaves just one. Keeping an id instead
    // of a pointer means an object that is already gone is simply not found.
    if (engine::GameObject* old = blocker_ ? engine.FindByInstanceId(blocker_) : nullptr) engine::Destroy(old);
    blocker_ = 0;
    if (!on) return;
    engine::GameObject* root = engine::GameObject::Create("AdsSdkPointerBlocker");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortingOrder = kAdsSortOrder / 2;
    engine::GameObject* cover = engine::GameObject::Create("Cover", root->transform());
    auto* rect = cover->AddComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the cover over its whole parent
    // at whatever size the screen has.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    cover->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0);
    // Keeps the cover in place if the game loads another scene while the ad is showing.
    engine::DontDestroyOnLoad(root);
    blocker_ = root->GetInstanceID();
}

bool AdsStandIn::CloseRequested() const {
    using engine::Input;
    if (Input::GetKeyDown(Input::kBackKey)) return true;
    for (int pad = 0; pad < 4; ++pad)
        if (Input::GetGamepadButtonDown(pad, "b")) return true;
    const float height = static_cast<float>(engine::Screen::height());
    const ScreenRect button = CloseButton();
    // Input positions count up from the bottom and the button counts down from the top, so y is
    // flipped: on a screen 2400 high, a press at y 2200 is tested as 200.
    auto inside = [&](engine::Vector2 p) { return button.Contains({p.x, height - p.y}); };
    if (Input::GetMouseButtonDown(0) && inside(Input::mousePosition())) return true;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const engine::Touch t = Input::GetTouch(i);
        // Only a touch that starts this frame counts, so a finger already down that slides onto
        // the button closes nothing.
        if (t.phase == engine::TouchPhase::Began && inside(t.position)) return true;
    }
    return false;
}

void AdsStandIn::AdvanceSteps() {
    if (!session_) return;
    std::shared_ptr<FullScreenAd> ad = session_->ad;
    const double elapsed = engine::Time::realtimeSinceStartup() - session_->start;
    const auto& steps = ad->script_.steps;
    // Steps run in list order, and one that is not yet due holds back those after it. With the
    // default script, 0.15 seconds in, Opened (0) and Impression (0.1) have run and Paid (0.2)
    // waits; a long frame may run several. The index moves on before RunStep, and the session is
    // tested again each round, because a Closed step destroys it. The tiny tolerance absorbs
    // rounding.
    while (session_ && session_->ad == ad && session_->next < steps.size() &&
           steps[session_->next].at <= elapsed + 1e-9)
        RunStep(steps[session_->next++].step);
}

void AdsStandIn::RegisterNative(const std::shared_ptr<NativeAd>& ad) {
    // Drops ads that no longer exist, so the list does not grow with every load.
    std::erase_if(natives_, [](const std::weak_ptr<NativeAd>& w) { return w.expired(); });
    natives_.push_back(ad);
}

// A press on a registered, active widget of a live native ad is a click on that ad (one a
// press), unless a full-screen ad covers the game.
void AdsStandIn::ClickNativeAds() {
    using engine::Input;
    if (natives_.empty() || session_) return;
    std::vector<engine::Vector2> presses;
    if (Input::GetMouseButtonDown(0)) presses.push_back(Input::mousePosition());
    for (int i = 0; i < Input::touchCount(); ++i)
        if (const engine::Touch t = Input::GetTouch(i); t.phase == engine::TouchPhase::Began) presses.push_back(t.position);
    if (presses.empty()) return;
    for (const auto& w : natives_) {
        auto ad = w.lock();
        auto loader = ad ? ad->loader_.lock() : nullptr;
        // The click event belongs to the loader, so an ad whose loader is gone is skipped, as is a
        // destroyed one.
        if (!loader || ad->destroyed_) continue;
        bool hit = false;
        for (std::uint64_t id : ad->registered_) {
            engine::GameObject* widget = engine::Engine::Current().FindByInstanceId(id);
            auto* rect = widget && widget->activeInHierarchy() ? widget->GetComponent<engine::RectTransform>() : nullptr;
            // Hits are merged over widgets and presses, so a press on two overlapping widgets of
            // one ad gives a single click.
            for (const engine::Vector2& p : presses) hit = hit || (rect && rect->worldRect().Contains(p));
        }
        if (!hit) continue;
        log_.Call("click (player)", ad->unitId_);
        Deliver(0, [this, ad, loader] {
            if (ad->destroyed_) return;
            log_.Callback("AdLoader.OnNativeAdClicked", ad->unitId_);
            loader->OnNativeAdClicked.Invoke();
        });
    }
}

void AdsStandIn::AfterUpdate() {
    // Runs while the session is still set, so the press that closes a full-screen ad further down
    // is not also taken as a click on a native ad beneath it.
    ClickNativeAds();
    AdvanceSteps();
    // A Closed step may just have ended the session.
    if (!session_) return;
    std::shared_ptr<FullScreenAd> ad = session_->ad;
    const double elapsed = engine::Time::realtimeSinceStartup() - session_->start;
    // With the default settings the close at 6 seconds comes after the reward step at 5, so an
    // unattended run still earns the reward.
    const bool timedOut = Headless() && settings_.headlessCloseAfter > 0 && elapsed >= settings_.headlessCloseAfter;
    if (timedOut || CloseRequested()) {
        log_.Call(timedOut ? "close (headless time-out)" : "close (player)", ad->unitId_);
        CloseShowing();
    }
}

void AdsStandIn::Register(const std::shared_ptr<BannerView>& banner) {
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& w) { return w.expired(); });
    // BannerView::LoadAd registers on each call, so a reloaded banner is already listed and must
    // not be drawn twice.
    for (const auto& w : banners_)
        if (w.lock() == banner) return;
    banners_.push_back(banner);
}

std::vector<std::pair<std::shared_ptr<BannerView>, ScreenRect>> AdsStandIn::VisibleBanners() const {
    std::vector<std::pair<std::shared_ptr<BannerView>, ScreenRect>> out;
    const float s = DrawScale();
    for (const auto& w : banners_) {
        auto banner = w.lock();
        if (!banner || !banner->OnScreen()) continue;
        const ScreenRect dp = banner->DpRect();
        // Scales units to pixels: a 320 by 50 banner at 2.625 becomes 840 by 131.25. The returned
        // pointers keep the banners alive while the caller uses the list.
        out.push_back({banner, {dp.x * s, dp.y * s, dp.width * s, dp.height * s}});
    }
    return out;
}

void AdsStandIn::AfterLateUpdate() { Draw(); }

void AdsStandIn::Draw() { DrawAds(*this); }

}  // namespace sdk
