// The HUD's control hints follow the device used last, and the first levels' lessons come and
// go with the controls they teach.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "ride/hud/RideLessons.h"
#include "tests/ride/SessionFixture.h"

namespace hudhints_test {

using engine::Input;
using engine::InputDevice;
using engine::TouchPhase;

class HudHints : public sessiontest::SessionTest {
protected:
    // The lesson on screen, "" when the label is hidden.
    static std::string Lesson(HudView* hud) {
        engine::Text* label = hud->lessonText.get();
        return label && Shown(label->gameObject()) ? TextOf(label) : "";
    }
};

TEST_F(HudHints, TheHintSetFollowsTheDeviceUsedLast) {
    GameManager* gm = Start(1);
    ASSERT_NE(gm, nullptr);
    HudView* hud = Hud(gm);
    ASSERT_FALSE(hud->touchControls.empty());
    ASSERT_TRUE(hud->keyHints && hud->padHints);
    struct Case {
        const char* what;
        std::function<void()> use;
        bool touch, keys, pad;
    };
    // Each use is let go of again so the bike is not left riding between the rows.
    const std::vector<Case> cases = {
        {"before any use", [] {}, true, false, false},
        {"a key", [] { Input::InjectKey("s", true); Input::InjectKey("s", false); }, false, true, false},
        {"a pad button", [] { Input::InjectGamepadButton(0, "y", true); Input::InjectGamepadButton(0, "y", false); },
         false, false, true},
        {"a touch", [] { Input::InjectTouch(7, TouchPhase::Began, {1, 1}); Input::InjectTouch(7, TouchPhase::Ended, {1, 1}); },
         true, false, false},
        {"a pushed stick", [] { Input::InjectGamepadAxis(0, "rightx", 1); Input::InjectGamepadAxis(0, "rightx", 0); },
         false, false, true},
        {"a key again", [] { Input::InjectKey("s", true); Input::InjectKey("s", false); }, false, true, false},
    };
    for (const Case& c : cases) {
        c.use();
        Frames(3);
        for (auto& control : hud->touchControls) EXPECT_EQ(Shown(control.get()), c.touch) << c.what << ": " << control->name;
        EXPECT_EQ(Shown(hud->keyHints.get()), c.keys) << c.what;
        EXPECT_EQ(Shown(hud->padHints.get()), c.pad) << c.what;
    }
}

TEST_F(HudHints, LevelOneTeachesTheThrottleUntilItIsHeld) {
    GameManager* gm = Start(1);
    ASSERT_NE(gm, nullptr);
    Input::InjectKey("f1", true);  // a keyboard player, the throttle not yet used
    Frames(2);
    HudView* hud = Hud(gm);
    EXPECT_EQ(Lesson(hud), "Hold SPACE to ride");
    Input::InjectKey("space", true);
    Frames(5);
    EXPECT_EQ(Lesson(hud), "") << "the throttle held ends the lesson";
    Input::InjectKey("space", false);
    Frames(5);
    EXPECT_EQ(Lesson(hud), "") << "a lesson learned stays learned";
}

TEST_F(HudHints, TheLessonIsWordedForTheDevice) {
    GameManager* gm = Start(1);
    ASSERT_NE(gm, nullptr);
    HudView* hud = Hud(gm);
    Frames(2);
    EXPECT_EQ(Lesson(hud), "Hold the right arrow to ride") << "the touch buttons before any use";
    Input::InjectGamepadButton(0, "y", true);
    Frames(2);
    EXPECT_EQ(Lesson(hud), "Hold RT to ride");
}

// A lesson shows where the level marks it ("Lessons/<place>", as a course's ["lesson", name]
// piece puts it): the fixture's level 2 with the mark of its lean lesson moved shows the
// lesson there, neither before nor at the lesson's own distance (5 m from the spawn point).
TEST_F(HudHints, ALessonShowsWhereTheLevelMarksIt) {
    for (float mark : {12.0f, 30.0f}) {
        SCOPED_TRACE(mark);
        sessiontest::WriteFile(std::filesystem::path(assets.path()) / "templates/Level/Level2.json", R"({
  "name": "Level", "children": [
    {"name": "Ground", "position": [30, -0.5, 0], "components": [{"type": "BoxCollider", "size": [120, 1, 10]}]},
    {"name": "Lessons", "children": [{"name": "leanBack", "position": [)" + std::to_string(mark) + R"(, 0, 0]}]},
    {"name": "Finish", "tag": "Complete", "position": [60, 1, 0]}
  ]})");
        engine::Resources::ClearCache();
        GameManager* gm = Start(2);
        ASSERT_TRUE(gm && gm->playerBike);
        HudView* hud = Hud(gm);
        Input::InjectKey("f1", true);  // a keyboard player
        // The bike put this far along the course (the spawn point is at x 0), level with the
        // finish, and frames for the session to measure it and the HUD to show it.
        auto at = [&](float x) {
            gm->playerBike->transform()->SetPosition({x, 1, 0});
            Frames(2);
            return Lesson(hud);
        };
        EXPECT_EQ(at(6), "") << "past the lesson's own distance";
        EXPECT_EQ(at(mark - 1), "") << "just before the mark";
        EXPECT_EQ(at(mark + 1), "D to lean back") << "just past the mark";
    }
}

TEST_F(HudHints, LaterLevelsHaveNoLessonsAndTheFirstOnesTeachInOrder) {
    EXPECT_TRUE(LessonsOf(4).empty());
    RideLessons lessons;
    lessons.Start(3);
    EXPECT_EQ(lessons.showing(), nullptr) << "not yet at the jump";
    lessons.Used(ControlAction::Jump);  // used before its place: still taught there
    lessons.Ridden(6);
    ASSERT_NE(lessons.showing(), nullptr);
    EXPECT_EQ(lessons.showing()->action, ControlAction::Jump);
    lessons.Used(ControlAction::Nitro);
    EXPECT_EQ(lessons.showing()->action, ControlAction::Jump) << "another control teaches nothing";
    lessons.Used(ControlAction::Jump);
    EXPECT_EQ(lessons.showing(), nullptr) << "nitro waits for its place";
    lessons.Ridden(25);
    ASSERT_NE(lessons.showing(), nullptr);
    EXPECT_STREQ(lessons.showing()->Text(InputDevice::Keyboard), "SHIFT for nitro");
    lessons.Used(ControlAction::Nitro);
    EXPECT_EQ(lessons.showing(), nullptr);
}

}  // namespace hudhints_test
