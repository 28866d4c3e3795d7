// The ride's panels by keyboard and gamepad: the HUD's controls never take the focus, the
// buttons of an open panel do, and A or Enter presses the one that has it.
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "tests/ride/SessionFixture.h"

namespace sessiontest {
namespace {

class PanelFocusTest : public SessionTest {
protected:
    void Pad(const char* button) {
        engine::Input::InjectGamepadButton(0, button, true);
        Frames(1);
        engine::Input::InjectGamepadButton(0, button, false);
        Frames(1);
    }
    void Key(const char* key) {
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::InjectKey(key, false);
        Frames(1);
    }
    engine::FocusNavigator* Navigator() {
        engine::GameObject* canvas = engine::GameObject::Find("Canvas");
        return canvas ? canvas->GetComponent<engine::FocusNavigator>() : nullptr;
    }
    std::string Focused() {
        engine::FocusNavigator* nav = Navigator();
        return nav && nav->focused() ? nav->focused()->gameObject()->name : "-";
    }
};

TEST_F(PanelFocusTest, WhileRidingNothingTakesTheFocusAndThePausePanelTakesThePad) {
    GameManager* gm = Start(1);
    ASSERT_NE(Navigator(), nullptr);
    // The HUD's controls are the pad's own triggers and buttons, never a focus.
    EXPECT_TRUE(Navigator()->Reachable().empty());
    Pad("dpup");
    EXPECT_EQ(Focused(), "-");

    Pad("start");
    ASSERT_TRUE(Shown(gm->LevelPausePanel));
    Frames(10);  // the pause takes hold
    const struct {
        const char* button;
        const char* focused;
    } walk[] = {{"dpdown", "Resume"}, {"dpdown", "Retry"}, {"dpdown", "Home"},
                {"dpdown", "Home"},   {"dpup", "Retry"},   {"dpup", "Resume"}};
    for (const auto& w : walk) {
        Pad(w.button);
        EXPECT_EQ(Focused(), w.focused) << w.button;
    }
    ASSERT_TRUE(Navigator()->highlight);
    EXPECT_TRUE(Navigator()->highlight->gameObject()->activeInHierarchy());
    Pad("a");
    EXPECT_FALSE(Shown(gm->LevelPausePanel));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Back on the HUD the focus and its highlight are gone.
    EXPECT_EQ(Focused(), "-");
    EXPECT_FALSE(Navigator()->highlight->gameObject()->activeInHierarchy());
}

TEST_F(PanelFocusTest, TheKeyboardWalksThePausePanelToo) {
    GameManager* gm = Start(1);
    Key("escape");
    ASSERT_TRUE(Shown(gm->LevelPausePanel));
    Frames(10);
    Key("down");
    EXPECT_EQ(Focused(), "Resume");
    Key("enter");
    EXPECT_FALSE(Shown(gm->LevelPausePanel));
}

}  // namespace
}  // namespace sessiontest
