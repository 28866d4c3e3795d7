// The animated-UI test scene played as a player would, with its keys and buttons: the screen
// and the panel that open at its start, one popup at a time, the state label, the note that
// grows with its text, and hiding everything.
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFrameworkFixture.h"
#include "ui/GameStateManager.h"
#include "ui/UIAnim.h"
#include "ui/UIAnimManager.h"

namespace uifw {
namespace {

using Base::UIAnim;
using Base::UIAnimStatus;

class UiAnimSceneTest : public UiFrameworkTest {
protected:
    UiAnimSceneTest() {
        SceneManager::SetBuildScenes({"test/ui_anim"});
        SceneManager::LoadScene("test/ui_anim");
        Frame(2);  // built at the end of the first frame, started in the second
    }
    ~UiAnimSceneTest() override {
        Base::UIAnimManager::ScreenList.clear();
        Base::UIAnimManager::PopupList.clear();
    }
    static GameObject* Object(const std::string& path) {
        Transform* t = GameObject::Find("Canvas")->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static UIAnim* Anim(const std::string& path) { return Object(path)->GetComponent<UIAnim>(); }
    void Key(const char* key) {
        Input::InjectKey(key, true);
        Frame();
        Input::InjectKey(key, false);
        Frame();
    }
    void Click(const std::string& path) {
        const Vector2 at = Object(path)->GetComponent<RectTransform>()->worldRect().center();
        Input::InjectPointer(at, 0, true);
        Frame();
        Input::InjectPointer(at, 0, false);
        Frame();
    }
    static std::string Label() { return Object("State Label")->GetComponent<Text>()->text(); }
};

TEST_F(UiAnimSceneTest, TheScreenAndThePanelOpenAtTheStartAndThePopupsWait) {
    EXPECT_EQ(Anim("Screen")->status(), UIAnimStatus::IsShowing);
    Seconds(1);
    EXPECT_EQ(Anim("Screen")->status(), UIAnimStatus::IsShow);
    EXPECT_EQ(Anim("Fading Panel")->status(), UIAnimStatus::IsShow);
    EXPECT_EQ(Anim("Fading Panel/Badge")->status(), UIAnimStatus::IsShow);  // played with its panel
    EXPECT_FALSE(Object("Popup A")->activeSelf());
    EXPECT_FALSE(Object("Popup B")->activeSelf());
    EXPECT_EQ(Label(), "State: None");
}

TEST_F(UiAnimSceneTest, OnePopupAtATimeByKeysAndButtons) {
    Seconds(1);
    // Both keys in one frame: the second popup is refused while the first slides in.
    Input::InjectKey("2", true);
    Input::InjectKey("3", true);
    Frame();
    Input::InjectKey("2", false);
    Input::InjectKey("3", false);
    EXPECT_EQ(Anim("Popup A")->status(), UIAnimStatus::IsShowing);
    EXPECT_EQ(Anim("Popup B")->status(), UIAnimStatus::IsHide);
    Seconds(1);
    Click("Popup A/Close");
    Seconds(1);
    EXPECT_FALSE(Object("Popup A")->activeSelf());
    Click("Controls/Popup B");
    EXPECT_EQ(Anim("Popup B")->status(), UIAnimStatus::IsShowing);
    Seconds(1);
    Key("h");  // hides everything that is shown
    Seconds(1);
    for (const char* path :
         {"Screen", "Popup A", "Popup B", "Fading Panel", "Fading Panel/Badge"}) {
        EXPECT_EQ(Anim(path)->status(), UIAnimStatus::IsHide) << path;
        EXPECT_FALSE(Object(path)->activeSelf()) << path;
    }
    Key("4");  // the panel comes back, and its badge with it
    Seconds(1);
    EXPECT_EQ(Anim("Fading Panel/Badge")->status(), UIAnimStatus::IsShow);
}

TEST_F(UiAnimSceneTest, TheLabelFollowsTheGameState) {
    const struct {
        const char* key;
        const char* label;
    } steps[] = {{"p", "State: Play"},
                 {"g", "State: GameOver"},
                 {"c", "State: Complete"},
                 {"m", "State: Main"}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Label(), s.label) << s.key;
    }
    Key("m");  // forced: the menu is entered again, through None
    EXPECT_EQ(Label(), "State: Main");
    EXPECT_EQ(Base::GameStateManager::Last(), Base::GameState::None);
}

TEST_F(UiAnimSceneTest, TheNoteGrowsWithItsTextInTheSameFrame) {
    RectTransform* note = Object("Note")->GetComponent<RectTransform>();
    const float shortHeight = note->rect().height;
    Input::InjectKey("l", true);
    Frame();  // the key's frame: the note is its new size before this frame is drawn
    Input::InjectKey("l", false);
    const float longHeight = note->rect().height;
    EXPECT_GT(longHeight, shortHeight + 40);
    Key("s");
    EXPECT_FLOAT_EQ(note->rect().height, shortHeight);
}

}  // namespace
}  // namespace uifw
