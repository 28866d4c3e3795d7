#pragma once
// Keyboard and gamepad control of a screen: the arrow keys, the d-pad or the left stick move
// a focus across the pressable widgets under this object, Enter, Space or the pad's A button
// press the focused one (a click through the normal pointer routing, so a covered or disabled
// widget stays unpressed), and Escape or B raise onBack (unless another navigator's screen
// covers this one's middle: the screen on top takes the back key). Only widgets the player could click
// now take the focus: active, interactable, open to navigation and not covered by another
// widget (an open popup takes the focus away from the screen behind it). Widgets in a scroll
// view count wherever they are scrolled to; the view scrolls to show the one that takes the
// focus. The focus shows as the highlight object, laid over the focused widget; it appears
// with the first move, so pointer players never see it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;
class Selectable;

class FocusNavigator : public Behaviour {
public:
    Ref<RectTransform> highlight;  // optional; placed over the focused widget
    float highlightPadding = 6;    // (UI units) the highlight's margin around the widget
    float stickThreshold = 0.5f;   // stick deflection that counts as a push
    float repeatDelay = 0.4f;      // (s, real time) a held stick repeats after this
    float repeatInterval = 0.15f;  // (s, real time) and then this often
    UiEvent<> onBack;

    template <typename F>
    static void Reflect(F& f) {
        f("highlight", &FocusNavigator::highlight);
        f("highlightPadding", &FocusNavigator::highlightPadding);
        f("stickThreshold", &FocusNavigator::stickThreshold);
        f("repeatDelay", &FocusNavigator::repeatDelay);
        f("repeatInterval", &FocusNavigator::repeatInterval);
        f("onBack", &FocusNavigator::onBack);
    }

    void OnDisable() override;
    void Update() override;

    // Moves the focus to the nearest reachable widget in the direction (+y up). With no focus,
    // the first move focuses a widget that prefers the focus, else the widget nearest to where
    // the focus was lost, else the first in reading order. False when nothing took the focus.
    bool Move(Vector2 direction);
    // Presses the focused widget; false when there is none.
    bool Submit();
    void Back() { onBack.Invoke(); }
    void Focus(Selectable* widget);
    Selectable* focused() const;
    // The widgets that could take the focus now.
    std::vector<Selectable*> Reachable() const;

private:
    bool IsReachable(Selectable* s) const;
    bool CoveredByAnother() const;
    void PlaceHighlight();
    Vector2 ReadStick() const;

    Ref<Selectable> focused_;
    Vector2 lastCenter_;
    bool hasLastCenter_ = false;
    Vector2 stickHeld_;       // the direction the stick holds, zero when centred
    float stickTimer_ = 0;    // (s) until the next repeat
};

}  // namespace engine
