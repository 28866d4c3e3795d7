#pragma once
// Base of the widgets the player presses: the interactable switch (combined with canvas
// groups above), and a colour tint of the target graphic for the normal, highlighted (pointer
// over it), pressed and disabled states, faded over real time.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;  // (s, real time)

    template <typename F>
    static void Reflect(F& f) {
        f("normalColor", &ColorBlock::normalColor);
        f("highlightedColor", &ColorBlock::highlightedColor);
        f("pressedColor", &ColorBlock::pressedColor);
        f("disabledColor", &ColorBlock::disabledColor);
        f("colorMultiplier", &ColorBlock::colorMultiplier);
        f("fadeDuration", &ColorBlock::fadeDuration);
    }
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    // Whether keyboard and gamepad focus may land here (None: pointer only, e.g. a held
    // control of a game's HUD).
    enum class Navigation { Automatic, None };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    Navigation navigation = Navigation::Automatic;
    // Where keyboard and gamepad focus starts on its screen when nothing has the focus.
    bool preferFocus = false;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the same object

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return inside_ > 0; }
    bool isPointerDown() const { return down_ > 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    template <typename T, typename F>
    static void ReflectSelectable(F& f) {
        f("interactable", &T::interactable_);
        f("transition", &T::transition);
        f("navigation", &T::navigation);
        f("preferFocus", &T::preferFocus);
        f("colors", &T::colors);
        f("targetGraphic", &T::targetGraphic);
    }

protected:
    void ApplyState(bool instant);
    // Pointers over it and pressing it (several fingers may).
    int inside_ = 0;
    int down_ = 0;

private:
    mutable CanvasGroupChain groups_;  // asked each frame by Update
    bool interactable_ = true;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
};

}  // namespace engine

KS_ENUM_NAMES(engine::Selectable::Transition, "None", "ColorTint");
KS_ENUM_NAMES(engine::Selectable::Navigation, "Automatic", "None");
