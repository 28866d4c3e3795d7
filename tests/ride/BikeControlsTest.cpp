// The control record from the keyboard and the HUD buttons: presses and releases are edges,
// holds keep their flag, the throttle ramps, and two thumbs hold two buttons at once.
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "ride/controls/ControlButton.h"
#include "ride/controls/keyboardControls.h"
#include "tests/ride/BikeFixture.h"

namespace bike_controls_test {

using engine::GameObject;
using engine::Input;

class BikeControls : public bike_fixture::BikeWorld {
protected:
    void SetUp() override {
        // The base goes first: it resets GameManager's statics before StandInSession sets the
        // instance, and scenario is null until it has built the course.
        BikeWorld::SetUp();
        session = bike_fixture::StandInSession();
        scenario->AddComponent<keyboardControls>();
        engine_.Tick(0.02);
    }
    void Key(const char* name, bool down) {
        Input::InjectKey(name, down);
        engine_.Tick(0.02);
    }
    void Frame() { engine_.Tick(0.02); }
    GameManager* session = nullptr;
};

TEST_F(BikeControls, ThrottleKeyRampsUpAndFallsOnRelease) {
    Key("space", true);
    EXPECT_NEAR(record->Vertical, 0.13f, 1e-5f);
    Frame();
    // The second frame multiplies by 1.3 (0.13 x 1.3 = 0.169); a fixed step would give 0.26.
    EXPECT_NEAR(record->Vertical, 0.169f, 1e-5f);
    for (int i = 0; i < 20; ++i) Frame();
    // Unchecked growth by 1.3 a frame would be near 32 by now, so these bounds show the ramp
    // levelling off, short of the 0.9 above which the bike takes full power.
    EXPECT_GT(record->Vertical, 0.5f);
    EXPECT_LT(record->Vertical, 0.7f);
    EXPECT_TRUE(Held().throttle);
    float held = record->Vertical;
    Key("space", false);
    // Release takes off 0.3 in its first frame instead of dropping to zero, hence the value saved
    // just before.
    EXPECT_NEAR(record->Vertical, held - 0.3f, 1e-5f);
    EXPECT_FALSE(Held().throttle);
}

TEST_F(BikeControls, HeldKeysHoldTheirFlagsAndEdgeKeysActOnce) {
    Key("s", true);
    Key("d", true);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(record->rearBrakeOn);
    EXPECT_TRUE(record->left);
    EXPECT_FALSE(record->right);
    Key("s", false);
    EXPECT_FALSE(record->rearBrakeOn);
    EXPECT_TRUE(record->left);
    Key("d", false);
    EXPECT_FALSE(record->left);

    // Reverse and the stability mode act on the press only.
    Key("c", true);
    EXPECT_TRUE(record->reverse);
    // The key is still down here, so reverse lasts a single frame.
    Frame();
    EXPECT_FALSE(record->reverse);
    Key("c", false);
    Key("z", true);
    // A second frame with the key held: a toggle that followed the hold would be back to false by
    // the check.
    Frame();
    EXPECT_TRUE(record->ESPMode);
    Key("z", false);
    Key("z", true);
    EXPECT_FALSE(record->ESPMode);
    Key("z", false);

    // Restart while held, and back to the start with right shift.
    Key("r", true);
    Key("right shift", true);
    EXPECT_TRUE(record->restartBike);
    EXPECT_TRUE(record->fullRestartBike);
    Key("r", false);
    Key("right shift", false);
    EXPECT_FALSE(record->restartBike);
    EXPECT_FALSE(record->fullRestartBike);
}

TEST_F(BikeControls, WeightShiftKeysStepAndSnapBack) {
    Key("f", true);
    Frame();
    Frame();
    // Three frames have run, one in Key and two after it, at 0.1 each.
    EXPECT_NEAR(record->VerticalMassShift, 0.3f, 1e-5f);
    Key("f", false);
    EXPECT_FLOAT_EQ(record->VerticalMassShift, 0.0f);
    Key("q", true);
    EXPECT_NEAR(record->HorizontalMassShift, -0.1f, 1e-5f);
    Key("q", false);
}

TEST_F(BikeControls, TwoThumbsHoldTwoButtons) {
    auto button = [&](const char* name, ControlAction action, engine::Vector4 area) {
        auto* b = GameObject::Create(name)->AddComponent<ControlButton>();
        b->action = action;
        b->screenArea = area;
        return b;
    };
    // Gas spans 0.75 to 1 of the width and lean 0 to 0.25, so the touches at 0.9 and 0.1 each land
    // in one button at any screen size.
    ControlButton* gas = button("Gas", ControlAction::Throttle, {0.75f, 0, 1, 0.3f});
    ControlButton* lean = button("Lean", ControlAction::LeanLeft, {0, 0, 0.25f, 0.3f});
    float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    engine::Vector2 onGas{w * 0.9f, h * 0.1f}, onLean{w * 0.1f, h * 0.1f};

    Input::InjectTouch(0, engine::TouchPhase::Began, onGas);
    Frame();
    EXPECT_TRUE(gas->held());
    EXPECT_TRUE(Held().throttle);
    Input::InjectTouch(1, engine::TouchPhase::Began, onLean);
    Frame();
    Frame();  // the record takes the session's flags in the next keyboard step
    EXPECT_TRUE(gas->held());
    EXPECT_TRUE(lean->held());
    EXPECT_TRUE(Held().leanBack);
    EXPECT_TRUE(record->left);
    // The first thumb lets go; the second keeps its button.
    Input::InjectTouch(0, engine::TouchPhase::Ended, onGas);
    Frame();
    Frame();
    EXPECT_FALSE(gas->held());
    EXPECT_FALSE(Held().throttle);
    // Touch 1 has sent nothing since it began; ending touch 0 must free only its own button.
    EXPECT_TRUE(lean->held());
    EXPECT_TRUE(record->left);
    Input::InjectTouch(1, engine::TouchPhase::Ended, onLean);
    Frame();
    Frame();
    EXPECT_FALSE(lean->held());
    EXPECT_FALSE(record->left);
}

}  // namespace bike_controls_test
