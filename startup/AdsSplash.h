#pragma once
// The start-up screen with the age question: the shared services' start, the opening loads
// beside the menu scene's load, and, when a rectangle is ready, the year picker beside it with
// a countdown that closes the screen by itself; at the end the ads manager's start, the sound
// faded in and the opening interstitial. The policy notice links the privacy policy and the
// agreement toggle keeps its state in the preference store.
//
// This game's loader waits only for AdsSplashController's flag, so the menu comes up beneath
// this screen while it asks.
#include <functional>

#include "engine/core/Reflection.h"
#include "startup/SplashFlow.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

class AdsSplash : public SplashFlow {
public:
    static bool IsShowing;  // true from program start
    // The calendar year now (a test sets it).
    static std::function<int()> CurrentYear;

    engine::Ref<engine::Button> yearPrevButton, yearNextButton, yearConfirmButton,
        privacyPolicyButton;
    engine::Ref<engine::Text> yearPrevButtonContent, yearNextButtonContent, yearSelectContent;
    engine::Ref<engine::GameObject> consentNotice;
    engine::Ref<engine::Toggle> igreeToogle;
    // Optional: the countdown's text beside the rectangle too (the toast may sit under it).
    engine::Ref<engine::Text> autoCloseTxt;

    template <typename F>
    static void Reflect(F& f) {
        ReflectSplash<AdsSplash>(f);
        f("yearPrevButton", &AdsSplash::yearPrevButton)("yearNextButton",
                                                        &AdsSplash::yearNextButton);
        f("yearConfirmButton", &AdsSplash::yearConfirmButton)("privacyPolicyButton",
                                                              &AdsSplash::privacyPolicyButton);
        f("yearPrevButtonContent", &AdsSplash::yearPrevButtonContent);
        f("yearNextButtonContent", &AdsSplash::yearNextButtonContent)(
            "yearSelectContent", &AdsSplash::yearSelectContent);
        f("consentNotice", &AdsSplash::consentNotice)("igreeToogle", &AdsSplash::igreeToogle);
        f("autoCloseTxt", &AdsSplash::autoCloseTxt);
    }

    int tempAge = 0;
    int yearSelected() const { return yearSelected_; }
    void SetYearSelected(int year);
    bool consentIsOn();
    void SetConsentIsOn(bool on);

    // The buttons.
    void YearPrev();
    void YearNext();
    void ConfirmAction();

    engine::Routine IECheckToShowInterOpen();
    engine::Routine IEAutoClose(float autoCloseTime);
    // The policy address of this player (the Apple one on iOS and macOS).
    static std::string PolicyAddress();

    void OnEnable() override;

protected:
    void SetShowing(bool showing) override { IsShowing = showing; }

private:
    engine::Routine DOLoad();
    void ShowConfirm(bool shown);
    int yearSelected_ = 0;
    bool consentIsOn_ = false;
    bool enabledOnce_ = false;
};
