/*
 * Drives the static Input calls through a real engine and checks what they report frame by frame.
 * Each test injects raw events, ticks the engine so that they take effect, and then reads the
 * state back: keys, touches, mouse, wheel, gamepads and the device used last. Held state lasts
 * across ticks, while edges, deltas and touch phases belong to one frame, so the number of ticks
 * between an injection and a check is part of what is tested. One test runs without an input
 * system, where injection has no effect.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace input_edge_test {

using namespace engine;

// GoogleTest builds a new fixture for each test, so keys, touches and the last device do not carry
// over from one test to the next.
class InputEdges : public ::testing::Test {
protected:
    // Must stay declared before input: members are initialised in declaration order, and the
    // initialiser of input calls AddSystem on this engine.
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    // One tick takes in what was injected since the last one and ends that frame's edges, so a
    // second call with nothing injected shows which values persist.
    void Frame() { engine.Tick(1.0 / 60); }
};

TEST_F(InputEdges, KeyDownAndUpLastExactlyOneFrame) {
    Input::InjectKey("space", true);
    EXPECT_FALSE(Input::GetKey("space")) << "injected input waits for the next frame";
    Frame();
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKeyUp("space"));
    Frame();
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_FALSE(Input::GetKeyDown("space"));
    Input::InjectKey("space", false);
    Frame();
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_TRUE(Input::GetKeyUp("space"));
    Frame();
    EXPECT_FALSE(Input::GetKeyUp("space"));
    EXPECT_FALSE(Input::GetKeyDown("space"));
}

TEST_F(InputEdges, RepeatedDownIsNoNewEdgeAndPressReleaseInOneFrameShowsBoth) {
    Input::InjectKey("a", true);
    Frame();
    Input::InjectKey("a", true);  // key repeat
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("a"));
    EXPECT_TRUE(Input::GetKey("a"));

    // Pressed through kBackKey but read as "escape": both must name the same key. Both edges show
    // in the one frame, while the held state is already the final one, released.
    Input::InjectKey(Input::kBackKey, true);
    Input::InjectKey(Input::kBackKey, false);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_FALSE(Input::GetKeyUp("escape"));
}

TEST_F(InputEdges, TouchPhasesEachLastOneFrame) {
    Input::InjectTouch(3, TouchPhase::Began, {10, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // GetTouch takes an index into the current touches, not a finger id: finger 3 sits at index 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectTouch(3, TouchPhase::Moved, {15, 20});
    // The delta runs from the position of the last frame: x is 5 + 3 = 8 and y is 0 + 4 = 4, while
    // the position is that of the last move alone.
    Input::InjectTouch(3, TouchPhase::Moved, {18, 24});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(8, 4)) << "moves within a frame add up";
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(18, 24));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));
    Input::InjectTouch(3, TouchPhase::Ended, {18, 24});
    Frame();
    // An ended touch is still counted for the frame that reports Ended, so that readers can see it
    // end; it is gone one frame later.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputEdges, TapWithinOneFrameStillBeginsThenEnds) {
    Input::InjectTouch(1, TouchPhase::Began, {5, 5});
    // The end arrives with the beginning but is held back a frame, because a touch has a single
    // phase per frame and Began would otherwise be lost.
    Input::InjectTouch(1, TouchPhase::Ended, {5, 5});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputEdges, MouseActsAsFingerZeroUntilARealTouch) {
    Input::InjectPointer({100, 50}, 0, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // Without a button argument this is a move only; button 0 stays down, so the finger goes to
    // Moved and the delta is 110 - 100 by 60 - 50.
    Input::InjectPointer({110, 60});
    Frame();
    EXPECT_EQ(Input::mouseDelta(), Vector2(10, 10));
    EXPECT_EQ(Input::mousePosition(), Vector2(110, 60));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    Input::InjectPointer({110, 60}, 0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::touchSupported());

    // The touch goes in ahead of the press, in the same frame. The button still reads as down, but
    // no finger 0 joins finger 7.
    Input::InjectTouch(7, TouchPhase::Began, {1, 1});
    Input::InjectPointer({3, 3}, 0, true);
    Frame();
    EXPECT_TRUE(Input::touchSupported());
    ASSERT_EQ(Input::touchCount(), 1) << "after a real touch the mouse is only a mouse";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputEdges, AMouseTapWithinOneFrameLeavesTheMouseStandingInAsAFinger) {
    // A touchpad's tap: press and release arrive together.
    Input::InjectPointer({100, 50}, 0, true);
    Input::InjectPointer({100, 50}, 0, false);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::touchSupported()) << "the mouse's own finger is no touch screen";
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Starts from the state the tap left behind: had its finger counted as a real touch, this
    // press would make no finger.
    Input::InjectPointer({200, 80}, 0, true);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1) << "the next press is a finger again";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(200, 80));
}

TEST_F(InputEdges, WheelAndGamepad) {
    // Wheel steps within a frame add up, 1 + 2 = 3, and fall back to zero in the next frame.
    Input::InjectWheel({0, 1});
    Input::InjectWheel({0, 2});
    Input::InjectGamepadButton(1, "a", true);
    Input::InjectGamepadAxis(1, "leftx", -0.5f);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    EXPECT_TRUE(Input::IsGamepadConnected(1));
    // Only pad 1 was used, so the count is of connected pads and not the highest index plus one.
    EXPECT_EQ(Input::gamepadCount(), 1);
    EXPECT_TRUE(Input::GetGamepadButtonDown(1, "a"));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(1, "leftx"), -0.5f);
    EXPECT_FALSE(Input::GetGamepadButton(0, "a"));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_FALSE(Input::GetGamepadButtonDown(1, "a"));
    EXPECT_TRUE(Input::GetGamepadButton(1, "a"));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(1, "leftx"), -0.5f) << "axes hold their value";
}

// Uses a plain TEST because the fixture would add the input system.
TEST(InputWithoutSystem, ReadsNothingAndIgnoresInjection) {
    Engine e;
    Input::InjectKey("space", true);
    e.Tick(1.0 / 60);
    EXPECT_FALSE(Input::GetKey("space"));
    EXPECT_EQ(Input::touchCount(), 0);
    // An index past the end gives a default touch. Its finger id 0 is also the mouse's, so only
    // touchCount tells the two apart.
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0);
}

// The last device is the one of the last deliberate use; releases and a drifting stick
// leave it as it was.
TEST_F(InputEdges, LastDeviceFollowsTheLastDeliberateUse) {
    struct Case {
        const char* what;
        std::function<void()> inject;
        InputDevice expected;
    };
    // The order matters, since all rows share one engine and each starts from the state left by
    // those above. The two stick rows put the threshold between 0.1 and 0.9 in size, whatever the
    // sign. The stick stays at -0.9 during the mouse click, which must win all the same: a held
    // axis is no new use.
    const std::vector<Case> cases = {
        {"nothing yet", [] {}, InputDevice::None},
        {"a key press", [] { Input::InjectKey("space", true); }, InputDevice::Keyboard},
        {"its release", [] { Input::InjectKey("space", false); }, InputDevice::Keyboard},
        {"a drifting stick", [] { Input::InjectGamepadAxis(0, "leftx", 0.1f); }, InputDevice::Keyboard},
        {"a pushed stick", [] { Input::InjectGamepadAxis(0, "leftx", -0.9f); }, InputDevice::Gamepad},
        {"a mouse click", [] { Input::InjectPointer({5, 5}, 0, true); }, InputDevice::Pointer},
        {"a pad button", [] { Input::InjectGamepadButton(0, "a", true); }, InputDevice::Gamepad},
        {"a touch", [] { Input::InjectTouch(3, TouchPhase::Began, {10, 10}); }, InputDevice::Pointer},
        {"the touch's end", [] { Input::InjectTouch(3, TouchPhase::Ended, {10, 10}); }, InputDevice::Pointer},
        {"a pulled trigger", [] { Input::InjectGamepadAxis(0, "righttrigger", 1.0f); }, InputDevice::Gamepad},
        {"a key again", [] { Input::InjectKey("d", true); }, InputDevice::Keyboard},
    };
    for (const Case& c : cases) {
        c.inject();
        Frame();
        // The row's text names the failing step, as EXPECT lets the loop run on.
        EXPECT_EQ(Input::lastDevice(), c.expected) << c.what;
    }
}

}  // namespace input_edge_test
