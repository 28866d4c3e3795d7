#pragma once
// A HUD control that works by mouse, touch and hold: held while any finger (or the mouse,
// which stands in as a finger) is inside its screen area, so two thumbs hold two buttons at
// once. Each change presses or lets go of its action on the control record; the jump button
// acts on the press only.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "ride/controls/ControlAction.h"

class controlHub;

class ControlButton : public engine::Behaviour {
public:
    ControlAction action = ControlAction::Throttle;
    // Area on the screen as fractions of its size: (left, bottom, right, top), origin bottom-left.
    engine::Vector4 screenArea{0, 0, 0, 0};

    bool held() const { return held_; }
    bool Contains(engine::Vector2 pixel) const;

    void Update() override;
    void OnDisable() override;

    template <typename F> static void Reflect(F& f) {
        f("action", &ControlButton::action);
        f("screenArea", &ControlButton::screenArea);
    }

private:
    void Set(bool held);
    bool held_ = false;
    engine::Ref<controlHub> hub_;
};
