/*
 * Makes the level map, garage, daily reward and coin screens usable from scene and template data
 * by registering their component types and button methods under string names. Methods without
 * arguments go through one small adapter, while those that need a value read it from the UI
 * arguments in their own lambda. A last group is registered for plain objects and forwards to the
 * live main menu, looked up when the button is pressed, so registration can run before a menu
 * exists.
 */
#include "menus/LevelsModule.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMethods.h"
#include "menus/daily/DailyDayView.h"
#include "menus/debug/UnlockTester.h"
#include "menus/garage/GiftControler.h"
#include "menus/garage/PopupGarage.h"
#include "menus/home/CoinTextController.h"
#include "menus/home/MainMenu.h"
#include "menus/levels/CameraEdgeController.h"
#include "menus/levels/LevelItem.h"
#include "menus/levels/LevelSelectControler.h"
#include "menus/levels/LevelSelectionController.h"
#include "menus/levels/PlayScript.h"
#include "menus/popups/PopupGetMoreCoin.h"
#include "menus/popups/UnlockBikeCompleteView.h"
#include "menus/widgets/PinchScale.h"
#include "menus/widgets/ScrollRectController.h"

namespace {
// Wraps a method without arguments in the signature UiMethods expects and drops the UI arguments.
// T is deduced from the member pointer, so a method inherited from a base class would be
// registered for that base; name T explicitly in that case.
template <typename T>
void Method(const char* name, void (T::*method)()) {
    engine::UiMethods::Register<T>(name, [method](T& c, const engine::UiArgs&) { (c.*method)(); });
}
}  // namespace

void RegisterLevelMenuComponents() {
    using engine::ComponentRegistry;
    using engine::UiArgs;
    using engine::UiMethods;
    // Makes repeated calls harmless: the second and later ones return before registering anything.
    static bool done = false;
    if (done) return;
    done = true;

    // The string is the name that data refers to, separate from the C++ class name. Renaming a
    // class leaves data working as long as its string stays, odd spellings included.
    ComponentRegistry::Register<LevelItem>("LevelItem");
    ComponentRegistry::Register<LevelSelectionController>("LevelSelectionController");
    ComponentRegistry::Register<ScrollRectController>("ScrollRectController");
    ComponentRegistry::Register<CameraEdgeController>("CameraEdgeController");
    ComponentRegistry::Register<PinchScale>("PinchScale");
    ComponentRegistry::Register<LevelSelectControler>("LevelSelectControler");
    ComponentRegistry::Register<PlayScript>("PlayScript");
    ComponentRegistry::Register<PopupGarage>("PopupGarage");
    ComponentRegistry::Register<UnlockBikeCompleteView>("UnlockBikeCompleteView");
    ComponentRegistry::Register<DailyDayView>("DailyDayView");
    ComponentRegistry::Register<PopupGetMoreCoin>("PopupGetMoreCoin");
    ComponentRegistry::Register<CoinTextController>("CoinTextController");
    ComponentRegistry::Register<UnlockTester>("UnlockTester");
    ComponentRegistry::Register<GiftControler>("GiftControler");

    Method("ItemSelected", &LevelItem::ItemSelected);
    Method("Test", &ScrollRectController::Test);
    // Needs its own lambda because Method accepts only methods without parameters; the flag comes
    // from the UI argument.
    UiMethods::Register<ScrollRectController>(
        "EnableScroll", [](ScrollRectController& c, const UiArgs& a) { c.EnableScroll(a.Bool()); });
    Method("LeftClick", &LevelSelectControler::LeftClick);
    Method("RightClick", &LevelSelectControler::RightClick);
    UiMethods::Register<LevelSelectControler>("ChooseMap",
                                              [](LevelSelectControler& c, const UiArgs& a) { c.ChooseMap(a.Int()); });

    Method("Next", &PopupGarage::Next);
    Method("Prev", &PopupGarage::Prev);
    Method("BuyBike", &PopupGarage::BuyBike);
    Method("SetBike", &PopupGarage::SetBike);
    Method("TryBike", &PopupGarage::TryBike);
    Method("WatchVideoTryBike", &PopupGarage::WatchVideoTryBike);
    // Close is also registered for DailyDayView and PopupGetMoreCoin below. Each registration is
    // tied to its component type, so the shared name calls that type's own method.
    Method("Close", &PopupGarage::Close);
    Method("ShowMrec", &PopupGarage::ShowMrec);
    Method("CloseClick", &UnlockBikeCompleteView::CloseClick);
    Method("NoClick", &UnlockBikeCompleteView::NoClick);
    Method("YesClick", &UnlockBikeCompleteView::YesClick);

    Method("ClaimBtn", &DailyDayView::ClaimBtn);
    Method("CloseDaily", &DailyDayView::CloseDaily);
    Method("Close", &DailyDayView::Close);
    Method("WatchVideoReward", &DailyDayView::WatchVideoReward);
    Method("OnAdsComplete", &DailyDayView::OnAdsComplete);
    Method("WatchVideoGetCoin", &PopupGetMoreCoin::WatchVideoGetCoin);
    // The integer is passed on unchecked here, so its range is for Purchase to handle.
    UiMethods::Register<PopupGetMoreCoin>("Purchase",
                                          [](PopupGetMoreCoin& c, const UiArgs& a) { c.Purchase(a.Int()); });
    Method("Close", &PopupGetMoreCoin::Close);
    // Screens built from templates cannot name the menu object: these reach the live menu.
    UiMethods::RegisterObject("MainMenu.buttonsargs", [](engine::GameObject&, const UiArgs& a) {
        // With no live menu the press does nothing. The argument text is copied into a string of
        // its own for the call.
        if (MainMenu::Instance) MainMenu::Instance->buttonsargs(std::string(a.text));
    });
    UiMethods::RegisterObject("MainMenu.LoadLevel", [](engine::GameObject&, const UiArgs&) {
        // Calls the overload without a level and ignores any argument, unlike the LoadLevel method
        // registered on the MainMenu component, which passes a given number on.
        if (MainMenu::Instance) MainMenu::Instance->LoadLevel();
    });
    UiMethods::RegisterObject("MainMenu.CloseDailyReward", [](engine::GameObject&, const UiArgs&) {
        if (MainMenu::Instance) MainMenu::Instance->CloseDailyReward();
    });
    Method("UnlockBikes", &UnlockTester::UnlockBikes);
    Method("UnlockLevels", &UnlockTester::UnlockLevels);
    // Takes no amount; the AddCoin registered for MainMenu is a separate method that can take one.
    Method("AddCoin", &UnlockTester::AddCoin);
}
