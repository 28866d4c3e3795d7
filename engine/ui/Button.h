#pragma once
// A pressable widget. onClick fires when a pointer that pressed it is released over it;
// onPress and onRelease fire when a pointer goes down on it and comes up again (wherever the
// release happens), for controls that act while held (throttle, brake). A button that is not
// interactable ignores the pointer but still stops it.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    // Whether some pointer holds it down now.
    bool isHeld() const { return held_ > 0; }

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

    template <typename F>
    static void Reflect(F& f) {
        ReflectSelectable<Button>(f);
        f("onClick", &Button::onClick);
        f("onPress", &Button::onPress);
        f("onRelease", &Button::onRelease);
    }

private:
    int held_ = 0;
};

}  // namespace engine
