/*
 * Takes the player from the services' start to the menu, with a year question shown beside an ad
 * rectangle when one is ready. OnEnable wires the widgets and starts DOLoad, which either goes
 * straight to the finish or opens the screen and hands over to IEAutoClose. An accepted year
 * restarts that countdown at half length, and ConfirmAction cuts it short. Each of these paths
 * ends in IECheckToShowInterOpen, which clears IsShowing and destroys the object. The handlers
 * stop the running routines before starting another, so two countdowns or two finishes do not
 * overlap.
 */
#include "startup/AdsSplash.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "ads/AdsManager.h"
#include "ads/AdsToast.h"
#include "ads/placements/AdmobMrec.h"
#include "ads/vocabulary/AdsSettings.h"
#include "data/PrefKeys.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "services/FirebaseManager.h"

bool AdsSplash::IsShowing = true;

std::function<int()> AdsSplash::CurrentYear = [] {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900, so a stored 125 means 2025.
    return local.tm_year + 1900;
};

std::string AdsSplash::PolicyAddress() {
    const Base::Ads::AdsSettings* s = Base::Ads::AdsManager::SettingsAds();
    // Without settings the address is empty, which OnEnable takes as the sign to hide the notice
    // instead of wiring the link.
    if (!s) return "";
    return engine::PlatformInfo::IsApple() ? s->urlPrivacyPolicyIOS : s->urlPrivacyPolicyANDROID;
}

void AdsSplash::OnEnable() {
    // A second enable would add every listener again and start another DOLoad beside the first.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    // The picker starts 16 years back: in 2025 that is 2009, with 2008 and 2010 on the buttons.
    // The centre shows dashes and tempAge stays 0 until a year button is pressed.
    yearSelected_ = CurrentYear() - 16;
    BeginSplash();
    engine::Ref<AdsSplash> self(this);
    if (privacyPolicyButton) {
        const std::string url = PolicyAddress();
        if (url.empty()) {
            if (consentNotice) consentNotice->SetActive(false);
        } else {
            privacyPolicyButton->onClick.AddListener([url] {
                engine::Application::OpenURL(url);
                Base::FirebaseManager::LogEvent("year_confirm_click_none");
            });
        }
    }
    ShowConfirm(false);
    if (yearPrevButtonContent) yearPrevButtonContent->SetText(std::to_string(yearSelected_ - 1));
    if (yearNextButtonContent) yearNextButtonContent->SetText(std::to_string(yearSelected_ + 1));
    if (yearSelectContent) yearSelectContent->SetText("- - - -");
    if (yearPrevButton)
        yearPrevButton->onClick.AddListener([self] {
            if (self) self->YearPrev();
        });
    if (yearNextButton)
        yearNextButton->onClick.AddListener([self] {
            if (self) self->YearNext();
        });
    if (yearConfirmButton)
        yearConfirmButton->onClick.AddListener([self] {
            if (self) self->ConfirmAction();
        });
    if (igreeToogle) {
        // Reset before the listener is attached, so that clearing the toggle does not pass through
        // SetConsentIsOn and overwrite the stored choice.
        igreeToogle->SetIsOn(false);
        igreeToogle->onValueChanged.AddListener([self](bool on) {
            if (self) self->SetConsentIsOn(on);
        });
    }
    StartCoroutine(DOLoad());
}

void AdsSplash::ShowConfirm(bool shown) {
    if (yearConfirmButton) yearConfirmButton->gameObject()->SetActive(shown);
}

bool AdsSplash::consentIsOn() {
    consentIsOn_ = engine::Preferences::GetInt(PrefKeys::ConsentIsOn, 0) == 1;
    return consentIsOn_;
}

void AdsSplash::SetConsentIsOn(bool on) {
    consentIsOn_ = on;
    // Set without notifying, because onValueChanged leads back into this method.
    if (igreeToogle && igreeToogle->isOn() != on) igreeToogle->SetIsOnWithoutNotify(on);
    engine::Preferences::SetInt(PrefKeys::ConsentIsOn, on ? 1 : 0);
    engine::Preferences::Save();
}

void AdsSplash::YearPrev() {
    SetYearSelected(yearSelected_ - 1);
    SetConsentIsOn(true);
}

void AdsSplash::YearNext() {
    SetYearSelected(yearSelected_ + 1);
    SetConsentIsOn(true);
}

void AdsSplash::SetYearSelected(int year) {
    const int age = CurrentYear() - year;
    // Stored before the range checks, so even a refused year counts as an answer where tempAge is
    // tested against 0.
    tempAge = age;
    // Ages 9 to 59 are accepted. In 2025 a step from 2016 to 2017 gives age 8 and is refused:
    // yearSelected_ and the labels stay at 2016, the next button is disabled, and the previous
    // button still leads to 2015. The other end works the same way, with 1965 (age 60) refused.
    if (age <= 8) {
        Error("Age Select too small " + std::to_string(age));
        if (yearPrevButton) yearPrevButton->SetInteractable(true);
        if (yearNextButton) yearNextButton->SetInteractable(false);
        ShowConfirm(false);
        return;
    }
    if (age >= 60) {
        Error("Age Select too old " + std::to_string(age));
        if (yearPrevButton) yearPrevButton->SetInteractable(false);
        if (yearNextButton) yearNextButton->SetInteractable(true);
        ShowConfirm(false);
        return;
    }
    if (yearPrevButton) yearPrevButton->SetInteractable(true);
    if (yearNextButton) yearNextButton->SetInteractable(true);
    Log("Age Select " + std::to_string(age));
    yearSelected_ = year;
    if (yearPrevButtonContent) yearPrevButtonContent->SetText(std::to_string(year - 1));
    if (yearNextButtonContent) yearNextButtonContent->SetText(std::to_string(year + 1));
    if (yearSelectContent) yearSelectContent->SetText(std::to_string(year));
    // DOLoad may still be awaiting the first countdown, so it is stopped along with it and the new
    // countdown carries the finish. With an autoCloseTime of 20, each accepted year leaves 10 s
    // from that moment.
    StopAllCoroutines();
    StartCoroutine(IEAutoClose(autoCloseTime * 0.5f));
}

engine::Routine AdsSplash::DOLoad() {
    co_await DOLoadServices();
    // Skips the ad loads and the year question, but still needs the finish, which takes this
    // screen down.
    if (NoOpeningAds()) {
        co_await IELoadGameScene();
        co_await IECheckToShowInterOpen();
        co_return;
    }
    const ::GameConfig* config = config_;
    TakeTimeOut(config ? config->timeToWaitOpenAd : 0);
    if (isShowBanner()) co_await IELoadMrecOpen();
    co_await IELoadGameScene();
    if (isShowInterstitial()) co_await IELoadInterOpen();
    if (MrecCanShow()) {
        if (actionScreen) actionScreen->SetActive(true);
        mrecAd->ShowAd();
        Base::FirebaseManager::LogEvent("year_confirm_show");
        co_await IEAutoClose(autoCloseTime);
        // IEAutoClose has already awaited the finish, so falling through would run it a second
        // time.
        co_return;
    }
    co_await IECheckToShowInterOpen();
}

void AdsSplash::ConfirmAction() {
    ShowConfirm(false);
    // Zero means no year button was pressed. The confirmation then stores no year and leaves the
    // banner call out.
    if (tempAge != 0) {
        Base::FirebaseManager::LogEvent("year_confirm_click",
                                        Base::EventParams{{"age", yearSelected_}});
        engine::Preferences::SetInt(PrefKeys::YearSelected, yearSelected_);
        engine::Preferences::Save();
        AddShowBanner();
    } else {
        Base::FirebaseManager::LogEvent("year_confirm_click_none");
    }
    DestroyMrec();
    HideActionScreen();
    // Without this stop the countdown would go on and reach the finish as well.
    StopAllCoroutines();
    StartCoroutine(IECheckToShowInterOpen());
}

engine::Routine AdsSplash::IEAutoClose(float seconds) {
    Toast("When were you born!?", 0.85f, 0, false);
    Log("DOAutoCloseAndLoadGame");
    float elapsed = 0;
    while (elapsed < seconds) {
        elapsed += engine::Time::deltaTime();
        const float remaining = seconds - elapsed;
        // The text appears only for the last five seconds. It is rounded to whole seconds, so 3.4
        // reads as 3, and the clamp covers a last frame that overshoots the end.
        if (remaining <= 5) {
            const std::string line = "Auto close and show later in " +
                                     std::to_string(std::lround(std::max(0.0f, remaining))) + "s";
            Toast(line, 0.90f, 0, false);
            if (autoCloseTxt) autoCloseTxt->SetText(line);
            if (tempAge >= 6 && tempAge <= 49) ShowConfirm(true);
        }
        co_await engine::NextFrame{};
    }
    if (tempAge == 0) Base::FirebaseManager::LogEvent("year_confirm_auto_close");
    DestroyMrec();
    HideActionScreen();
    co_await IECheckToShowInterOpen();
}

engine::Routine AdsSplash::IECheckToShowInterOpen() {
    co_await StartManagerAndShowInter();
    // Repeated here because DOLoad can come straight to the finish without passing through the
    // handlers that remove the rectangle.
    DestroyMrec();
    co_await engine::WaitForSeconds{kWait};
    HideActionScreen();
    Base::Ads::AdsToast::HideLoading();
    // Cleared before the delayed destruction, so code waiting on the flag need not wait for the
    // object to go.
    IsShowing = false;
    engine::Destroy(gameObject(), 1.0f);
}
