#pragma once
// The hidden developer mode and its panel. Ten taps on the version label switch the mode on for
// good (the preference "DebugModeIsOn"); in debug mode analytics events are no longer sent, the
// remote configuration ignores its fetch cache, and the panel offers slow motion, 99 nitro and
// a switch that hides its own buttons. The panel is one object that survives scene loads; what
// it shows, and any debug-only content, listens through DebugModeListenner.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

class DebugMode : public engine::Behaviour {
public:
    static DebugMode* instance;
    static int isOn;  // -1: not read yet, 0 off, 1 on
    static engine::Event<bool> OnChanged;

    int count = 0;            // taps so far, in this panel's life
    float slowMotion = 0.5f;  // the time scale while slow motion is on
    engine::Ref<engine::Toggle> showHideToggle;
    engine::Ref<engine::Toggle> slowMotionToggle;
    engine::Ref<engine::Toggle> autoPlayToggle;
    engine::Ref<engine::Button> Nitro99;

    template <typename F>
    static void Reflect(F& f) {
        f("slowMotion", &DebugMode::slowMotion);
        f("showHideToggle", &DebugMode::showHideToggle);
        f("slowMotionToggle", &DebugMode::slowMotionToggle);
        f("autoPlayToggle", &DebugMode::autoPlayToggle);
        f("Nitro99", &DebugMode::Nitro99);
    }

    // Taps: 0 without a live panel, and written only to one; the tenth switches the mode on.
    static int Count();
    static void SetCount(int value);
    static bool IsOn();
    // Stores the mode at once and tells the listeners; switching off also clears the taps.
    static void SetIsOn(bool on);
    // The switches' states; false without a live panel or switch.
    static bool IsAutoPlay();
    static bool IsSlowMotion();
    // Shows or hides every button of the panel but `buttonName`, and dims its backing.
    static void ShowHideButtons(const std::string& buttonName, bool active);

    // The mode as at process start: read again from the preference.
    static void ResetStatics();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void AddNitro();
};
