// The level selection with keys and the gamepad, in the menu scene: the focus starts on the
// next level, walks the list as far as it scrolls, refuses locked levels, reaches the map by
// its toggle and goes back with B.
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "menus/levels/LevelSelectControler.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

using engine::Preferences;

class LevelSelectPadTest : public MenuTest {
protected:
    MainMenu* OpenList(int levelHightest) {
        GameConfiguration::SetLevelHightest(levelHightest);
        Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
        MainMenu* m = OpenMenu();
        if (!m) {
            ADD_FAILURE() << "no menu";
            return nullptr;
        }
        m->buttonsargs("select");
        Frames(2);
        engine::GameObject* canvas = Object("Canvas");
        nav = canvas ? canvas->GetComponent<engine::FocusNavigator>() : nullptr;
        EXPECT_NE(nav, nullptr);
        return m;
    }
    std::string Focused() const {
        return nav && nav->focused() ? nav->focused()->gameObject()->name : "-";
    }
    // Whether the item shows whole in the list's view.
    static bool InView(const std::string& item) {
        const std::string list = "Canvas/Level Selection/List/Scroll View";
        engine::GameObject* view = Object(list + "/Viewport");
        engine::GameObject* it = Object(list + "/Viewport/Map/" + item);
        if (!view || !it) return false;
        engine::UiRect v = view->GetComponent<engine::RectTransform>()->worldRect();
        engine::UiRect r = it->GetComponent<engine::RectTransform>()->worldRect();
        return r.y >= v.y - 0.5f && r.yMax() <= v.yMax() + 0.5f;
    }
    engine::FocusNavigator* nav = nullptr;
};

TEST_F(LevelSelectPadTest, TheFocusStartsOnTheNextLevelAndScrollsTheListDown) {
    MainMenu* m = OpenList(14);
    ASSERT_NE(m, nullptr);
    Frames(90);  // the view has eased to level 15
    Pad("dpdown");
    EXPECT_EQ(Focused(), "Level 15");
    // Down the last column to the end of the list.
    for (int level = 20; level <= 40; level += 5) {
        Pad("dpdown");
        ASSERT_EQ(Focused(), "Level " + std::to_string(level));
        EXPECT_TRUE(InView(Focused()));
    }
    Pad("a");  // locked
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_FALSE(Shown(m->LoadingPanel));
    for (int i = 0; i < 6; ++i) Pad("dpup");
    EXPECT_EQ(Focused(), "Level 10");
    EXPECT_TRUE(InView("Level 10"));
    Pad("a");
    EXPECT_EQ(MainMenu::CurrentLevel, 10);
    EXPECT_EQ(Scene(), "GameManager");
}

TEST_F(LevelSelectPadTest, TheFocusStartsOnTheFramedLevelToTheEndOfTheList) {
    const struct {
        int highest;
        const char* focused;
        bool framed;  // the next level's frame is on the focused item
    } cases[] = {{0, "Level 1", true},
                 {38, "Level 39", true},
                 {39, "Level 40", true},
                 {40, "Level 40", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.highest);
        MainMenu* m = OpenList(c.highest);
        ASSERT_NE(m, nullptr);
        Frames(120);  // the view has eased to it
        Pad("dpdown");
        EXPECT_EQ(Focused(), c.focused);
        EXPECT_TRUE(InView(c.focused));
        const std::string item =
            std::string("Canvas/Level Selection/List/Scroll View/Viewport/Map/") + c.focused;
        EXPECT_EQ(Shown(Object(item + "/Border")), c.framed);
    }
}

TEST_F(LevelSelectPadTest, TheMapByItsToggleStartsTheNextLevelAndBGoesBackHome) {
    MainMenu* m = OpenList(3);
    ASSERT_NE(m, nullptr);
    Pad("dpdown");
    ASSERT_EQ(Focused(), "Level 4");
    // Up from the first row reaches the toggle at the top right.
    Pad("dpright");
    Pad("dpup");
    EXPECT_EQ(Focused(), "Map Toggle");
    Pad("a");
    ASSERT_TRUE(Shown(Object("Canvas/Level Selection/Map View")));
    Pad("dpdown");  // the map's start button
    EXPECT_EQ(Focused(), "Lets Go");
    Pad("b");
    EXPECT_FALSE(Shown(m->LevelSelectionPanel));
    EXPECT_TRUE(Shown(m->garragePanel));
    m->buttonsargs("select");
    Frames(2);
    Pad("dpdown");
    Pad("a");
    EXPECT_EQ(MainMenu::CurrentLevel, 4);
    EXPECT_EQ(Scene(), "GameManager");
}

}  // namespace
}  // namespace menumain
