#pragma once
// The on-screen dual joystick, setting the control record's axes as they are (they need no
// ramp): the right stick gives throttle (up-down) and steering (sideways), the left stick, in
// the lower-left corner, the rider's weight shift. Stick backgrounds have their pivot at the bottom-right corner; their
// areas are in pixels (x, y of the bottom-left corner, width, height). Buttons by name:
// "Button_X" rear brake, "Button_R" restart, "Button_Rf" restart at the start, "Button_E"
// stability mode, "Button_rev" reverse. Any release zeroes the four axes at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

class controlHub;

class mobileControls : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> bgImgJoyRight;
    engine::Ref<engine::GameObject> bgImgJoyLeft;
    engine::Ref<engine::GameObject> joystickImg;      // knobs: first child of each background
    engine::Ref<engine::GameObject> joystickImgLeft;
    engine::Vector4 rightStickArea{0, 0, 0, 0};      // (pixels) x, y, width, height
    engine::Vector4 leftStickArea{0, 0, 0, 0};
    engine::Vector3 inputVector;      // x sideways, z up-down, y always 0
    engine::Vector3 inputVectorLeft;
    bool rearBrakeOn = false;
    bool restartBike = false;
    engine::Ref<engine::GameObject> ctrlHub;
    engine::Ref<controlHub> outsideControls;

    // The highest pixel row (exclusive) the left stick answers to.
    static constexpr float kLeftStickTop = 170;

    void Start() override;
    // Polls the pointers: a touch that starts on a stick is a press on "Stick", its moves are
    // drags, its end a release.
    void Update() override;

    void OnDrag(engine::Vector2 pointer);
    void OnPointerDown(engine::Vector2 pointer, const std::string& objectUnderPointer);
    void OnPointerUp();

    template <typename F> static void Reflect(F& f) {
        f("bgImgJoyRight", &mobileControls::bgImgJoyRight);
        f("bgImgJoyLeft", &mobileControls::bgImgJoyLeft);
        f("rightStickArea", &mobileControls::rightStickArea);
        f("leftStickArea", &mobileControls::leftStickArea);
    }

private:
    // Pointer to a stick vector (x, 0, z), unit length at most; false outside the area.
    static bool StickVector(engine::Vector4 area, engine::Vector2 pointer, engine::Vector3& out);
    void MoveKnob(engine::GameObject* knob, engine::Vector4 area, engine::Vector3 v);
    int activeFinger_ = -1;
};
