/*
 * Connects the names written in scene and template files to the engine's UI code. One group of
 * calls ties component names to their types, the other ties method names to small functions that
 * unpack a UiArgs and forward it to the object or widget. It has to run before files that use
 * these names are loaded or their calls are invoked.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyCalls.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/OnEnableCalls.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiMethods.h"

namespace engine {

void RegisterUiComponents() {
    // Lets several start-up paths call this freely; only the first call registers anything.
    static bool done = false;
    if (done) return;
    done = true;
    // The string is the name files use, so changing one breaks the files that contain it.
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Scrollbar>("Scrollbar");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<AspectRatioFitter>("AspectRatioFitter");
    ComponentRegistry::Register<SafeArea>("SafeArea");
    ComponentRegistry::Register<FocusNavigator>("FocusNavigator");
    ComponentRegistry::Register<ScreenAnchor>("ScreenAnchor");
    ComponentRegistry::Register<OnEnableCalls>("OnEnableCalls");
    ComponentRegistry::Register<KeyCalls>("KeyCalls");

    // Registered for the object itself, so the target needs no particular component.
    UiMethods::RegisterObject("SetActive",
                              [](GameObject& go, const UiArgs& a) { go.SetActive(a.Bool()); });
    // Bool() prefers the event's own value: called from another toggle's change event, this copies
    // that toggle's state, while a button click, which carries no value, uses the text argument
    // from the file.
    UiMethods::Register<Toggle>("Toggle.SetIsOn",
                                [](Toggle& t, const UiArgs& a) { t.SetIsOn(a.Bool()); });
    // Likewise, a slider event carrying 0.3 passes on 0.3, whatever text the file gives.
    UiMethods::Register<Slider>("Slider.SetValue",
                                [](Slider& s, const UiArgs& a) { s.SetValue(a.Float()); });
    // Uses only the text argument, so a value carried by the event does not appear in the label.
    UiMethods::Register<Text>("Text.SetText", [](Text& t, const UiArgs& a) { t.SetText(a.text); });
}

}  // namespace engine
