/*
 * Drives the start-up from the services' start to the opening ads and then, if a rectangle can be
 * shown, a screen for choosing a brand item. DOLoad awaits the loads in turn and runs the finish
 * before opening that screen, after which a countdown or the confirm button closes it. Item
 * presses arrive through OnItemSelected, which marks the choice and may restart the countdown.
 * timeCountDown links the two: IEAutoClose writes it every frame and OnItemSelected reads it to
 * decide whether time is short.
 */
#include "startup/AdsSplashController.h"

#include <cmath>

#include "ads/AdsToast.h"
#include "ads/placements/AdmobMrec.h"
#include "data/GlobalValues.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/FirebaseManager.h"
#include "startup/BrandItemController.h"

bool AdsSplashController::IsShowing = true;

void AdsSplashController::OnEnable() {
    // Enabling again must not attach the confirm listener twice or start a second load.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    BeginSplash();
    if (confirmBtn) {
        confirmBtn->gameObject()->SetActive(false);
        engine::Ref<AdsSplashController> self(this);
        confirmBtn->onClick.AddListener([self] {
            if (self) self->ConfirmAction();
        });
    }
    StartCoroutine(DOLoad());
}

void AdsSplashController::End() {
    IsShowing = false;
    engine::Destroy(gameObject());
}

engine::Routine AdsSplashController::DOLoad() {
    co_await DOLoadServices();
    if (NoOpeningAds()) {
        co_await IELoadGameScene();
        co_await IECheckToShowInterOpen();
        End();
        co_return;
    }
    TakeTimeOut(GlobalValues::timeOutLoadOpenApp);
    if (isShowBanner()) co_await IELoadMrecOpen();
    co_await IELoadGameScene();
    if (isShowInterstitial()) co_await IELoadInterOpen();
    const bool rectangle = MrecCanShow();
    // The finish also runs for a rectangle without an interstitial: it starts the manager and
    // brings the sound back, which the rectangle screen's ends do not.
    if (InterCanShow() || rectangle) co_await IECheckToShowInterOpen();
    // Asked again instead of reusing the earlier value, since the finish may have run in between
    // and the screen needs a rectangle that can be shown now.
    if (MrecCanShow()) {
        for (auto& item : brandItems)
            if (item) item->SetSelected(false);
        if (actionScreen) actionScreen->SetActive(true);
        mrecAd->ShowAd();
        Base::FirebaseManager::LogEvent("year_confirm_show");
        StartCountdown(autoCloseTime);
        co_return;
    }
    co_await IECheckToShowInterOpen();
    End();
}

void AdsSplashController::StartCountdown(float seconds) {
    countdown_ = StartCoroutine(IEAutoClose(seconds));
}

engine::Routine AdsSplashController::IECheckToShowInterOpen() {
    co_await StartManagerAndShowInter();
    co_await engine::WaitForSeconds{kWait};
    Base::Ads::AdsToast::HideLoading();
}

engine::Routine AdsSplashController::IEAutoClose(float seconds) {
    Base::Ads::AdsToast::HideLoading();
    Log("DOAutoCloseAndLoadGame");
    float elapsed = 0;
    // Set before the first frame so that an early press is compared with the full time, not with
    // the 0 it starts from.
    timeCountDown = seconds;
    while (elapsed < seconds) {
        elapsed += engine::Time::deltaTime();
        timeCountDown = seconds - elapsed;
        if (timeCountDown <= 10 && autoCloseTxt)
            autoCloseTxt->SetText("Auto close and show later in " +
                                  std::to_string(std::lround(std::max(0.0f, timeCountDown))) + "s");
        co_await engine::NextFrame{};
    }
    DestroyMrec();
    HideActionScreen();
    // The flag falls once the rectangle and the screen are gone, ahead of the short wait, so the
    // menu is not held for it.
    IsShowing = false;
    co_await engine::WaitForSeconds{kWait};
    countdown_ = 0;
}

void AdsSplashController::OnItemSelected(BrandItemController* branItem) {
    ++numChoose;
    // Comparing addresses leaves only the pressed item selected and clears the earlier choice in
    // the same pass.
    for (auto& item : brandItems)
        if (item) item->SetSelected(item.get() == branItem);
    // Once per choice: a choice late in the countdown gives the player its time again.
    if (timeCountDown <= autoCloseTimeChoose) {
        // With the default of 6, a press at 4 s left starts again from 6 s, while one at 15 s left
        // changes nothing. The old countdown is stopped first, or both would write timeCountDown
        // and close the screen.
        StopAllCoroutines();
        StartCountdown(autoCloseTimeChoose);
    }
    // Only the first choice schedules the button; later ones would repeat the same call.
    if (numChoose == 1 && confirmBtn) {
        // A tween, not a routine of the splash: a countdown's restart does not cancel it.
        engine::Ref<engine::Button> button = confirmBtn;
        engine::Tween::DelayedCall(
            kConfirmDelay,
            [button] {
                if (button) button->gameObject()->SetActive(true);
            },
            true);
    }
}

void AdsSplashController::ConfirmAction() {
    // Stops the countdown so that it does not close the screen again during the teardown below.
    StopAllCoroutines();
    AddShowBanner();
    DestroyMrec();
    HideActionScreen();
    End();
}
