// The on-screen dual joystick writes the control record directly: the right stick throttle and
// steering, the left stick (low on the left half only) the weight shift; any release zeroes
// the four axes at once.
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "ride/controls/mobileControls.h"
#include "tests/ride/BikeFixture.h"

namespace mobile_controls_test {

using engine::Vector2;
using engine::Vector4;

class DualStick : public bike_fixture::BikeWorld {
protected:
    void SetUp() override {
        BikeWorld::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::GameObject* holder = engine::GameObject::Create("Sticks");
        sticks = holder->AddComponent<mobileControls>();
        sticks->rightStickArea = kRight;
        sticks->leftStickArea = kLeft;
        engine_.Tick(0.02);  // Start finds the record
    }
    // Bottom-left corner x, y and the size (pixels): the right stick on the right half, the
    // left one low on the left half, reaching above the 170-pixel line.
    static constexpr Vector4 kRight{1000, 40, 200, 200};
    static constexpr Vector4 kLeft{40, 40, 200, 200};
    mobileControls* sticks = nullptr;
};

TEST_F(DualStick, TheRightStickGivesThrottleAndSteering) {
    struct Case {
        Vector2 pointer;
        float vertical, horizontal;
    };
    const Case cases[] = {
        {{1100, 140}, 0, 0},        // the middle
        {{1100, 240}, 1, 0},        // the top edge: full throttle
        {{1100, 40}, -1, 0},        // the bottom edge: full brake
        {{1200, 140}, 0, 1},        // the right edge
        {{1200, 240}, 0.7071f, 0.7071f},  // a corner is one long at most
    };
    for (const Case& c : cases) {
        sticks->OnPointerDown(c.pointer, "Stick");
        EXPECT_NEAR(record->Vertical, c.vertical, 1e-3f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(record->Horizontal, c.horizontal, 1e-3f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_EQ(record->VerticalMassShift, 0) << "the left stick is not touched";
    }
}

TEST_F(DualStick, TheLeftStickAnswersOnlyLowOnTheLeftHalf) {
    sticks->OnDrag({140, 160});  // below 170 px: weight shift
    EXPECT_NEAR(record->VerticalMassShift, 0.2f, 1e-3f);
    EXPECT_NEAR(record->HorizontalMassShift, 0, 1e-3f);
    sticks->OnPointerUp();
    sticks->OnDrag({140, 170});  // at 170 px: ignored
    EXPECT_EQ(record->VerticalMassShift, 0);
    sticks->OnDrag({700, 100});  // right of the middle: not the left stick
    EXPECT_EQ(record->VerticalMassShift, 0);
    EXPECT_EQ(record->HorizontalMassShift, 0);
}

TEST_F(DualStick, ButtonsSetTheirSwitchesAndAnyReleaseZeroesTheAxes) {
    record->left = true;
    sticks->OnPointerDown({1100, 240}, "Stick");
    sticks->OnDrag({140, 60});
    for (const char* button : {"Button_X", "Button_R", "Button_Rf", "Button_rev", "Button_E"})
        sticks->OnPointerDown({0, 0}, button);
    EXPECT_TRUE(record->rearBrakeOn && record->restartBike && record->fullRestartBike && record->reverse);
    EXPECT_TRUE(record->ESPMode);
    sticks->OnPointerUp();
    EXPECT_EQ(record->Vertical, 0);
    EXPECT_EQ(record->Horizontal, 0);
    EXPECT_EQ(record->VerticalMassShift, 0);
    EXPECT_EQ(record->HorizontalMassShift, 0);
    EXPECT_FALSE(record->rearBrakeOn || record->restartBike || record->fullRestartBike || record->reverse);
    EXPECT_TRUE(record->ESPMode) << "kept";
    EXPECT_TRUE(record->left) << "kept";
    sticks->OnPointerDown({0, 0}, "Button_E");
    EXPECT_FALSE(record->ESPMode) << "toggled back";
}

TEST_F(DualStick, AFingerOnAStickDragsItAndLiftingItLetsGo) {
    using engine::Input;
    using engine::TouchPhase;
    Input::InjectTouch(3, TouchPhase::Began, {1100, 140});
    engine_.Tick(0.02);
    Input::InjectTouch(3, TouchPhase::Moved, {1100, 240});
    engine_.Tick(0.02);
    EXPECT_NEAR(record->Vertical, 1, 1e-3f);
    Input::InjectTouch(3, TouchPhase::Ended, {1100, 240});
    engine_.Tick(0.02);
    EXPECT_EQ(record->Vertical, 0);
    // A touch that starts elsewhere is not the stick's.
    Input::InjectTouch(4, TouchPhase::Began, {640, 600});
    engine_.Tick(0.02);
    Input::InjectTouch(4, TouchPhase::Moved, {1100, 240});
    engine_.Tick(0.02);
    EXPECT_EQ(record->Vertical, 0);
}

}  // namespace mobile_controls_test
