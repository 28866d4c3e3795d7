#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace input_script_test {

using namespace engine;

struct Scripted : ::testing::Test {
    Engine engine;
    InputSystem* input = engine.AddSystem(std::make_unique<InputSystem>());
    bool Use(const char* text) {
        auto script = InputScript::FromJson(Json::parse(text), "test");
        if (!script) return false;
        input->SetScript(std::move(*script));
        return true;
    }
};

TEST_F(Scripted, EventsArriveAtTheFirstFrameAtOrAfterTheirTime) {
    ASSERT_TRUE(Use(R"({"events": [
        {"time": 0.05, "key": "space", "down": true},
        {"time": 0.10, "key": "space", "down": false},
        {"frame": 4, "pointer": [320, 240]}
    ]})"));
    // Frames at 1/60 s: unscaled time 0.0167, 0.0333, 0.05, 0.0667, ...
    std::vector<std::uint64_t> downFrames, upFrames;
    for (int i = 0; i < 10; ++i) {
        engine.Tick(1.0 / 60);
        if (Input::GetKeyDown("space")) downFrames.push_back(Time::frameCount());
        if (Input::GetKeyUp("space")) upFrames.push_back(Time::frameCount());
        if (Time::frameCount() == 3) {
            EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
        }
        if (Time::frameCount() == 4) {
            EXPECT_EQ(Input::mousePosition(), Vector2(320, 240));
        }
    }
    EXPECT_EQ(downFrames, std::vector<std::uint64_t>{3});
    EXPECT_EQ(upFrames, std::vector<std::uint64_t>{6});
    EXPECT_TRUE(input->script()->finished());
}

TEST_F(Scripted, TapsReleaseOnALaterFrameEvenWithZeroHold) {
    ASSERT_TRUE(Use(R"({"events": [
        {"time": 0, "key": "escape", "hold": 0},
        {"frame": 2, "touch": 4, "position": [50, 60], "hold": 0.05}
    ]})"));
    engine.Tick(1.0 / 60);  // frame 1
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_FALSE(Input::GetKeyUp("escape"));
    engine.Tick(1.0 / 60);  // frame 2
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 60));
    engine.Tick(1.0 / 60);  // frame 3
    engine.Tick(1.0 / 60);  // frame 4
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    engine.Tick(1.0 / 60);  // frame 5 = 2 + 3 frames of hold
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(Scripted, GamepadButtonsAndAxesArriveOnTheirSlot) {
    ASSERT_TRUE(Use(R"({"events": [
        {"frame": 1, "pad": 1, "axis": "righttrigger", "value": 0.8},
        {"frame": 2, "padButton": "a", "hold": 0},
        {"frame": 3, "pad": 1, "axis": "righttrigger", "value": 0},
        {"frame": 3, "pad": 1, "padButton": "start", "down": true},
        {"frame": 5, "pad": 1, "padButton": "start", "down": false}
    ]})"));
    engine.Tick(1.0 / 60);  // frame 1
    EXPECT_TRUE(Input::IsGamepadConnected(1)) << "a scripted pad counts as connected";
    EXPECT_FALSE(Input::IsGamepadConnected(0));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(1, "righttrigger"), 0.8f);
    engine.Tick(1.0 / 60);  // frame 2: a tap on pad 0
    EXPECT_TRUE(Input::GetGamepadButtonDown(0, "a"));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(1, "righttrigger"), 0.8f) << "axes hold their value";
    engine.Tick(1.0 / 60);  // frame 3
    EXPECT_TRUE(Input::GetGamepadButtonUp(0, "a"));
    EXPECT_FLOAT_EQ(Input::GetGamepadAxis(1, "righttrigger"), 0);
    EXPECT_TRUE(Input::GetGamepadButtonDown(1, "start"));
    engine.Tick(1.0 / 60);  // frame 4
    EXPECT_TRUE(Input::GetGamepadButton(1, "start"));
    EXPECT_FALSE(Input::GetGamepadButtonDown(1, "start"));
    engine.Tick(1.0 / 60);  // frame 5
    EXPECT_TRUE(Input::GetGamepadButtonUp(1, "start"));
    EXPECT_TRUE(input->script()->finished());
}

TEST(InputScriptParse, BadEntriesAreRefusedWithTheirIndex) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {R"({"events": [{"key": "a"}]})", "event 0: needs \"time\" or \"frame\""},
        {R"({"events": [{"time": 0, "key": "a"}, {"time": 1, "pointer": [1]}]})", "event 1: \"pointer\""},
        {R"({"events": [{"time": 0, "touch": 1, "position": [1, 2], "phase": "stationary"}]})", "\"phase\""},
        {R"({"events": [{"time": 0, "jump": true}]})", "names no key"},
        {R"({"events": [{"frame": -2, "key": "a"}]})", "\"frame\""},
        {R"({"evts": []})", "no \"events\""},
        {R"({"events": [{"time": 0, "padButton": "A"}]})", "\"padButton\""},
        {R"({"events": [{"time": 0, "pad": 4, "padButton": "a"}]})", "\"pad\""},
        {R"({"events": [{"time": 0, "pad": "one", "axis": "leftx", "value": 1}]})", "\"pad\""},
        {R"({"events": [{"time": 0, "axis": "throttle", "value": 1}]})", "\"axis\" must be"},
        {R"({"events": [{"time": 0, "axis": "lefttrigger", "value": -0.5}]})", "from 0 to 1"},
        {R"({"events": [{"time": 0, "axis": "leftx", "value": 2}]})", "from -1 to 1"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(InputScript::FromJson(Json::parse(c.json), "level.json")) << c.json;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << c.json;
        EXPECT_TRUE(log.Contains("level.json")) << c.json;
    }
}

}  // namespace input_script_test
