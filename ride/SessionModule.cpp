/*
 * Fills two tables for the ride session: component names mapped to classes, and method names
 * mapped to small functions that call a GameManager, FailPanelControler or EventManager. A
 * button's arguments arrive as UiArgs, and each function converts them to what its method takes.
 * The whole setup runs once per process, however often it is called.
 */
#include "ride/SessionModule.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiMethods.h"
#include "engine/audio/EngineSound.h"
#include "ride/bike/BikeAudio.h"
#include "ride/camera/CameraRotateSwitcher.h"
#include "ride/results/CompletePanelController.h"
#include "ride/session/EventManager.h"
#include "ride/results/FailPanelControler.h"
#include "ride/results/FailPanelLoading.h"
#include "ride/session/GameManagerReflect.h"
#include "ride/hud/HudPopAnimation.h"
#include "ride/hud/HudView.h"
#include "ride/camera/SmoothFollow.h"
#include "ride/hud/SpeedoMeter.h"
#include "ride/results/starFxController.h"

void RegisterSessionComponents() {
    // Set before the registrations start, so a nested call returns at once too. It is a plain bool
    // without a lock, so the calls must not come from several threads at the same time.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    using engine::UiArgs;
    using engine::UiMethods;
    // GameManager's header is pulled in through GameManagerReflect.h, so that include must stay
    // even though no line here names it.
    ComponentRegistry::Register<GameManager>("GameManager");
    ComponentRegistry::Register<SmoothFollow>("SmoothFollow");
    ComponentRegistry::Register<CameraRotateSwitcher>("CameraRotateSwitcher");
    ComponentRegistry::Register<SpeedoMeter>("SpeedoMeter");
    ComponentRegistry::Register<starFxController>("starFxController");
    ComponentRegistry::Register<CompletePanelController>("CompletePanelController");
    ComponentRegistry::Register<FailPanelLoading>("FailPanelLoading");
    ComponentRegistry::Register<FailPanelControler>("FailPanelControler");
    ComponentRegistry::Register<EventManager>("EventManager");
    ComponentRegistry::Register<HudPopAnimation>("HudPopAnimation");
    ComponentRegistry::Register<HudView>("HudView");
    ComponentRegistry::Register<BikeAudio>("BikeAudio");

    // What the HUD and panel buttons call in scene files.
    UiMethods::Register<GameManager>("Buttonsargs", [](GameManager& m, const UiArgs& a) { m.Buttonsargs(std::string(a.text)); });
    // The five define methods take the argument as a bool, so one method can serve both states of
    // a control: true and false come from the scene's argument, not from this code.
    UiMethods::Register<GameManager>("isThrottledefine", [](GameManager& m, const UiArgs& a) { m.isThrottledefine(a.Bool()); });
    UiMethods::Register<GameManager>("isbrakedefine", [](GameManager& m, const UiArgs& a) { m.isbrakedefine(a.Bool()); });
    UiMethods::Register<GameManager>("isLeftdefine", [](GameManager& m, const UiArgs& a) { m.isLeftdefine(a.Bool()); });
    UiMethods::Register<GameManager>("isrightdefine", [](GameManager& m, const UiArgs& a) { m.isrightdefine(a.Bool()); });
    UiMethods::Register<GameManager>("isNitrodefine", [](GameManager& m, const UiArgs& a) { m.isNitrodefine(a.Bool()); });
    // From here to OnAdsInterCompleteGame the methods take no parameter, and an argument given in
    // the scene is ignored.
    UiMethods::Register<GameManager>("jump", [](GameManager& m, const UiArgs&) { m.jump(); });
    UiMethods::Register<GameManager>("X2CoinClick", [](GameManager& m, const UiArgs&) { m.X2CoinClick(); });
    UiMethods::Register<GameManager>("PassLevel", [](GameManager& m, const UiArgs&) { m.PassLevel(); });
    UiMethods::Register<GameManager>("OnAdsInterCompleteGame", [](GameManager& m, const UiArgs&) { m.OnAdsInterCompleteGame(); });
    // Registered for the panel's own type: the template argument decides which kind of object
    // receives the call, so it must match the lambda's first parameter.
    UiMethods::Register<FailPanelControler>("CrossBack", [](FailPanelControler& p, const UiArgs&) { p.CrossBack(); });
    // The text is turned into a std::string of its own before the call, as in Buttonsargs, so the
    // method does not depend on the storage behind the arguments.
    UiMethods::Register<EventManager>("event", [](EventManager& e, const UiArgs& a) { e.event(std::string(a.text)); });
}
