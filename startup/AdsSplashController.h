#pragma once
// The branded start-up screen this game waits for: the shared services' start, then the menu
// scene's load beside the opening rectangle and interstitial loads, the opening interstitial,
// and the rectangle screen, where the player picks one of four brand items beside the
// rectangle before a countdown closes it. IsShowing holds the menu and the scene loader.
//
// The finish (the ads manager's start, the sound faded in, the opening interstitial) runs
// before the rectangle screen whenever that screen shows, with or without an interstitial, so
// a launch that shows only the rectangle still starts the manager and brings the sound back.
#include <vector>

#include "engine/core/Reflection.h"
#include "startup/SplashFlow.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
class BrandItemController;

class AdsSplashController : public SplashFlow {
public:
    // True from program start; a run that does not open at the splash clears it
    // (startup::OpenWithoutSplash).
    static bool IsShowing;

    engine::Ref<engine::Text> autoCloseTxt;
    std::vector<engine::Ref<BrandItemController>> brandItems;
    engine::Ref<engine::Button> confirmBtn;
    float autoCloseTimeChoose = 6;  // (s) given again by a choice late in the countdown
    float timeCountDown = 0;        // (s) left on the countdown
    int numChoose = 0;
    static constexpr float kConfirmDelay = 2.0f;  // (s, real time) after the first choice

    template <typename F>
    static void Reflect(F& f) {
        ReflectSplash<AdsSplashController>(f);
        f("autoCloseTxt", &AdsSplashController::autoCloseTxt)("brandItems",
                                                              &AdsSplashController::brandItems);
        f("confirmBtn", &AdsSplashController::confirmBtn)(
            "autoCloseTimeChoose", &AdsSplashController::autoCloseTimeChoose);
    }

    void OnItemSelected(BrandItemController* branItem);
    void ConfirmAction();
    engine::Routine IECheckToShowInterOpen();
    engine::Routine IEAutoClose(float autoCloseTime);
    bool countdownRunning() const { return countdown_ != 0; }

    void OnEnable() override;

protected:
    void SetShowing(bool showing) override { IsShowing = showing; }

private:
    engine::Routine DOLoad();
    void StartCountdown(float seconds);
    void End();  // IsShowing down and the object destroyed at once
    bool enabledOnce_ = false;
    engine::RoutineId countdown_ = 0;
};
