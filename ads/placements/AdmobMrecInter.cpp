/*
 * Runs the rectangle's panel as a chain of coroutines: Show opens it and waits for the rectangle,
 * Countdown then reveals the close button, and Close starts the Fade that ends it. The ids show_,
 * fade_ and countdown_ let a later step stop an earlier one, with 0 meaning none. open_ stays true
 * until the closing fade has finished, and that fade's end is where the caller is told.
 */
#include "ads/placements/AdmobMrecInter.h"

#include <algorithm>
#include <cmath>

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Base::Ads {

void AdmobMrecInter::Start() {
    // A panel opened before Start runs must not be hidden again here.
    if (!open_) {
        if (content) content->gameObject()->SetActive(false);
        if (closeButton) closeButton->gameObject()->SetActive(false);
    }
    if (closeButton) closeToken_ = closeButton->onClick.AddListener([this] { Close(); });
}

void AdmobMrecInter::Stop(engine::RoutineId& id) {
    if (id) StopCoroutine(id);
    id = 0;
}

void AdmobMrecInter::Label(const std::string& text) {
    if (timeEnableCloseStatus) timeEnableCloseStatus->SetText(text);
}

void AdmobMrecInter::CheckToShow(AdCallback onSuccess, const std::string& placement,
                                 const std::string& item, int timeClose) {
    placementName = placement;
    itemName = item;
    timeEnableClose = std::max(0, timeClose);
    Label(kLoading);
    if (closeButton) closeButton->gameObject()->SetActive(false);
    onShowSuccess = std::move(onSuccess);
    countdownDone_ = false;
    Stop(show_);
    show_ = StartCoroutine(Show());
}

engine::Routine AdmobMrecInter::Fade(float to, float seconds, bool hideAtEnd) {
    if (content) {
        // Starting from the current alpha lets a close during the fade-in go on without a jump.
        // From 0 to 1 in 0.25 s, t = 0.125 gives 0.5.
        const float from = content->alpha;
        float t = 0;
        while (t < seconds && content) {
            content->alpha = from + (to - from) * (t / seconds);
            co_await engine::NextFrame{};
            t += engine::Time::unscaledDeltaTime();
        }
        if (content) content->alpha = to;
    }
    // Cleared before the callback, so a Stop(fade_) reached from it does not stop this routine
    // while it runs.
    fade_ = 0;
    if (!hideAtEnd) co_return;
    // The panel is gone: the game comes back and the caller hears how it went.
    if (pausedGame_) AdsManager::PauseApp(false);
    pausedGame_ = false;
    open_ = false;
    AdCallback told = std::move(onShowSuccess);
    onShowSuccess = nullptr;
    if (told) told(countdownDone_ ? AdEvent::ShowSuccess : AdEvent::Close, adType);
    if (content) content->gameObject()->SetActive(false);
}

engine::Routine AdmobMrecInter::Show() {
    // Set before the load, because OnLoaded asks ShowWhenLoaded, which reads it.
    open_ = true;
    Stop(fade_);
    if (content) {
        content->alpha = 0;
        content->gameObject()->SetActive(true);
    }
    fade_ = StartCoroutine(Fade(1, 0.25f, false));
    if (isCanShowAd())
        co_await engine::WaitForSecondsRealtime{0.25f};
    else
        co_await IELoadAd(nullptr, "", "default", "default", 5);
    ShowAdAndCountdownToClose();
    // Without a rectangle there is no ad on the screen to report, only the panel to leave.
    if (isCanShowAd()) SetStatus(AdEvent::Show);
    // Reopening during a fade-out stops that fade before it resumes the game, so the pause may
    // still be held and is not taken twice.
    if (!pausedGame_) AdsManager::PauseApp(true);
    pausedGame_ = true;
    show_ = 0;
}

void AdmobMrecInter::ShowAdAndCountdownToClose() {
    Label(kLoading);
    AdmobMrec::ShowAd();
    Stop(countdown_);
    countdown_ = StartCoroutine(Countdown(std::max(0, timeEnableClose)));
}

engine::Routine AdmobMrecInter::Countdown(int from) {
    const double start = engine::Time::realtimeSinceStartup();
    int shown = -1;
    for (;;) {
        const double left =
            static_cast<double>(from) - (engine::Time::realtimeSinceStartup() - start);
        // Rounds up, so 4.2 s left shows 5. The 1e-9 keeps a tiny excess over a whole number, such
        // as 4.0000000001, from showing 5 instead of 4.
        const int s = std::max(0, static_cast<int>(std::ceil(left - 1e-9)));
        if (s != shown) {
            shown = s;
            Label(s <= 1 ? std::string(kThanks) : std::to_string(s) + " seconds remaining");
        }
        if (left <= 0) break;
        co_await engine::NextFrame{};
    }
    Label(kThanks);
    // A success only when a rectangle was watched: an empty panel counts no ad.
    countdownDone_ = isCanShowAd() && ad->visible();
    if (countdownDone_) SetStatus(AdEvent::ShowSuccess);
    if (closeButton) closeButton->gameObject()->SetActive(true);
    countdown_ = 0;
}

void AdmobMrecInter::Close() {
    if (!open_) return;
    HideAd();
    // Without this, a close during the load would let Show go on to start the countdown and pause
    // the game.
    Stop(show_);
    Stop(countdown_);
    Stop(fade_);
    fade_ = StartCoroutine(Fade(0, 0.125f, true));
}

void AdmobMrecInter::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    if (closeButton && closeToken_) closeButton->onClick.RemoveListener(closeToken_);
    // A panel that goes while it holds the pause gives the game back.
    if (pausedGame_) AdsManager::PauseApp(false);
    pausedGame_ = false;
    AdmobMrec::OnDestroy();
}

}  // namespace Base::Ads
