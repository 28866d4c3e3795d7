/*
 * Registers the menu scenes' components and the methods their buttons call, covering the main
 * menu, settings, loading, popups and garage view. Each lambda turns the UI argument into the type
 * its method takes, or ignores it. Methods on MainMenu are registered for the component itself,
 * and one also for plain objects, where it goes through the live instance. The other object
 * methods that reach the menu are registered with the level components, so screens that use both
 * sets need both registration functions to have run.
 */
#include "menus/MenusModule.h"

#include <string>

#include "ads/placements/NativeAdsModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "menus/garage/BikeRotationScript.h"
#include "menus/garage/GarageOrbitCamera.h"
#include "menus/garage/RotareCamera.h"
#include "menus/home/HideUiControler.h"
#include "menus/home/MainMenu.h"
#include "menus/home/ShowcaseFraming.h"
#include "menus/home/ViewPlayerAnimControler.h"
#include "menus/loading/LoadingPanelScripts.h"
#include "menus/loading/SplashScript.h"
#include "menus/loading/loadScene.h"
#include "menus/popups/PolicyViewScripts.h"
#include "menus/popups/RatesUsView.h"
#include "menus/garage/myGradient.h"
#include "menus/settings/GameSettingControler.h"

void RegisterMenuComponents() {
    // A second call returns here, which also keeps the nested native ad registration from being
    // repeated through this function.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    using engine::UiArgs;
    using engine::UiMethods;
    // These strings are what data names, so they must stay as they are even if a class is renamed;
    // loadScene and myGradient keep their lower-case first letter for the same reason.
    ComponentRegistry::Register<MainMenu>("MainMenu");
    ComponentRegistry::Register<GameSettingControler>("GameSettingControler");
    ComponentRegistry::Register<SplashScript>("SplashScript");
    ComponentRegistry::Register<loadScene>("loadScene");
    ComponentRegistry::Register<LoadingPanelScripts>("LoadingPanelScripts");
    ComponentRegistry::Register<RatesUsView>("RatesUsView");
    ComponentRegistry::Register<PolicyViewScripts>("PolicyViewScripts");
    ComponentRegistry::Register<HideUiControler>("HideUiControler");
    ComponentRegistry::Register<ShowcaseFraming>("ShowcaseFraming");
    ComponentRegistry::Register<ViewPlayerAnimControler>("ViewPlayerAnimControler");  // the menu's rider model
    RegisterNativeAdComponents();  // the native views and the screens' room below the strip
    // The garage's view: the turntable, the orbit camera, its marker and the gradient labels.
    ComponentRegistry::Register<InspectCamera>("InspectCamera");
    ComponentRegistry::Register<BikeRotationScript>("BikeRotationScript");
    ComponentRegistry::Register<RotareCamera>("RotareCamera");
    ComponentRegistry::Register<myGradient>("myGradient");

    UiMethods::Register<MainMenu>("buttonsargs", [](MainMenu& m, const UiArgs& a) { m.buttonsargs(std::string(a.text)); });
    // An empty argument selects the overload without a level, while any other text is read as a
    // number: "7" calls LoadLevel(7). Without the test, a button with no argument would ask for
    // whatever number Int gives for empty text.
    UiMethods::Register<MainMenu>("LoadLevel", [](MainMenu& m, const UiArgs& a) {
        if (a.text.empty()) m.LoadLevel();
        else m.LoadLevel(a.Int());
    });
    UiMethods::Register<MainMenu>("LoadGamePlay", [](MainMenu& m, const UiArgs&) { m.LoadGamePlay(); });
    // Has no branch for an empty argument, unlike LoadLevel and AddCoin, so a button using it
    // should carry a number.
    UiMethods::Register<MainMenu>("WatchVideoReward", [](MainMenu& m, const UiArgs& a) { m.WatchVideoReward(a.Int()); });
    // Same choice as LoadLevel: no text leaves the amount to the overload without parameters, and
    // a text such as "500" passes 500.
    UiMethods::Register<MainMenu>("AddCoin", [](MainMenu& m, const UiArgs& a) {
        if (a.text.empty()) m.AddCoin();
        else m.AddCoin(a.Int());
    });
    // This name and the next differ by one letter and call two different methods, so neither can
    // stand in for the other.
    UiMethods::Register<MainMenu>("UnlockAllLevel", [](MainMenu& m, const UiArgs&) { m.UnlockAllLevel(); });
    UiMethods::Register<MainMenu>("UnlockAllLevels", [](MainMenu& m, const UiArgs&) { m.UnlockAllLevels(); });
    UiMethods::Register<MainMenu>("CloseDailyReward", [](MainMenu& m, const UiArgs&) { m.CloseDailyReward(); });
    UiMethods::Register<MainMenu>("back_operation", [](MainMenu& m, const UiArgs&) { m.back_operation(); });
    UiMethods::Register<MainMenu>("OnBikeChanged", [](MainMenu& m, const UiArgs&) { m.OnBikeChanged(); });
    // For screens built from templates, which cannot name the menu object.
    UiMethods::RegisterObject("MainMenu.OnBikeChanged", [](engine::GameObject&, const UiArgs&) {
        // Instance is read at the time of the press, so this follows a reloaded menu and does
        // nothing while none is live.
        if (MainMenu::Instance) MainMenu::Instance->OnBikeChanged();
    });
    // Names that are known for MainMenu but have empty bodies: a button bound to one finds its
    // method and nothing happens. The loop variable is used only as the name, so the handlers
    // capture nothing.
    for (const char* hook : {"deal1", "dea2", "dea3", "dea6", "share"})
        UiMethods::Register<MainMenu>(hook, [](MainMenu&, const UiArgs&) {});

    UiMethods::Register<GameSettingControler>("SoundControler", [](GameSettingControler& s, const UiArgs&) { s.SoundControler(); });
    UiMethods::Register<GameSettingControler>("MusicControler", [](GameSettingControler& s, const UiArgs&) { s.MusicControler(); });
    UiMethods::Register<GameSettingControler>("VibraControler", [](GameSettingControler& s, const UiArgs&) { s.VibraControler(); });
    UiMethods::Register<GameSettingControler>("HDGraphicControler", [](GameSettingControler& s, const UiArgs&) { s.HDGraphicControler(); });
    UiMethods::Register<GameSettingControler>("PrivacyClick", [](GameSettingControler& s, const UiArgs&) { s.PrivacyClick(); });
    // The one settings method here that takes a value; the flag comes from the button's argument,
    // while the others ignore theirs.
    UiMethods::Register<GameSettingControler>("BackClick", [](GameSettingControler& s, const UiArgs& a) { s.BackClick(a.Bool()); });

    UiMethods::Register<RatesUsView>("Rate14", [](RatesUsView& r, const UiArgs&) { r.Rate14(); });
    UiMethods::Register<RatesUsView>("Rate5", [](RatesUsView& r, const UiArgs&) { r.Rate5(); });
    // Passes the button's flag on, so one method name serves buttons that carry true and buttons
    // that carry false.
    UiMethods::Register<PolicyViewScripts>("PoilicyOpen", [](PolicyViewScripts& p, const UiArgs& a) { p.PoilicyOpen(a.Bool()); });
    UiMethods::Register<PolicyViewScripts>("UlrPolicy", [](PolicyViewScripts& p, const UiArgs&) { p.UlrPolicy(); });
    UiMethods::Register<HideUiControler>("HideUIView", [](HideUiControler& h, const UiArgs&) { h.HideUIView(); });
}
