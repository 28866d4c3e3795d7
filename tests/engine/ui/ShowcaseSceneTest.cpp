/*
 * Loads the ui_showcase scene from the assets folder at 1280 x 720 and checks the built widgets,
 * their layout and the popup's open and close clicks. SetUp builds the scene and runs two frames
 * before each test, so a test body starts with the widgets laid out. The tests then reach widgets
 * by transform paths relative to the scene's single root, mostly through Get. The paths, sizes and
 * start values they expect must match the scene's JSON.
 */
#include "UiTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace uitest {
namespace {

class ShowcaseSceneTest : public UiTest {
protected:
    void SetUp() override {
        // Replaces the 800 x 600 screen of the base fixture; the base destructor sets the size
        // back.
        Screen::SetSize(1280, 720);
        Resources::SetRoot(KS_SOURCE_DIR "/assets");
        auto json = Resources::LoadJson("scenes/test/ui_showcase");
        ASSERT_TRUE(json.has_value());
        // The capture starts before the scene is built and stays alive through both frames, so an
        // error logged by building, layout or drawing order fails the test with its text.
        LogCapture log;
        auto roots = ObjectBuilder::BuildScene(*json, "ui_showcase");
        ASSERT_EQ(roots.size(), 1u);
        root = roots[0];
        Frame(2);
        for (auto& l : log.Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    }
    template <typename T>
    T* Get(const std::string& path) {
        // The path starts below the root, so it does not name the root itself. A path that leads
        // nowhere gives null.
        Transform* t = root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    GameObject* root = nullptr;
};

TEST_F(ShowcaseSceneTest, EveryWidgetIsBuiltAndLaidOut) {
    auto* scroll = Get<ScrollRect>("SafeArea/Middle");
    ASSERT_NE(scroll, nullptr);
    auto* content = Get<RectTransform>("SafeArea/Middle/Viewport/Content");
    // Fifteen rows of 54 and the 14 gaps of 8 between them: 810 + 112 = 922.
    EXPECT_FLOAT_EQ(content->rect().height, 15 * 54 + 14 * 8);
    auto* bar = Get<Scrollbar>("SafeArea/Middle/Scrollbar");
    float view = Get<RectTransform>("SafeArea/Middle/Viewport")->rect().height;
    // The handle's size is the visible share of the content, so it follows both heights.
    EXPECT_NEAR(bar->size(), view / content->rect().height, 1e-3f);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_NEAR(Get<Slider>("SafeArea/Left/Volume")->value(), 0.6f, 1e-6f);
    EXPECT_TRUE(Get<Toggle>("SafeArea/Left/Sound")->isOn());
    // The twelve level cells: four columns, centred in the grid.
    auto* first = Get<RectTransform>("SafeArea/Right/Grid/Level1");
    auto* fifth = Get<RectTransform>("SafeArea/Right/Grid/Level5");
    EXPECT_NEAR(fifth->worldRect().x, first->worldRect().x, 1e-3f);
    // World y grows upwards, so the second row has the smaller y; rows are 92 apart.
    EXPECT_NEAR(first->worldRect().y - fifth->worldRect().y, 92, 1e-3f);
}

TEST_F(ShowcaseSceneTest, ThePlayButtonOpensThePopupAndItsCrossClosesIt) {
    GameObject* popup = root->transform()->Find("SafeArea/Right/Popup")->gameObject();
    EXPECT_FALSE(popup->activeSelf());
    EventSystem::Click(root->transform()->Find("SafeArea/Left/Play")->gameObject());
    EXPECT_TRUE(popup->activeSelf());
    // The click switches the popup on at once, but its height is only right after a frame has laid
    // it out. The expected value is the unrounded 136.36.
    Frame();
    // The aspect fitter made it 300 x 136.
    EXPECT_NEAR(popup->GetComponent<RectTransform>()->rect().height, 300 / 2.2f, 1e-3f);
    EventSystem::Click(root->transform()->Find("SafeArea/Right/Popup/Close")->gameObject());
    EXPECT_FALSE(popup->activeSelf());
    // The faded panel's button is not interactable.
    int clicks = 0;
    Get<Button>("SafeArea/Right/Faded")->onClick.AddListener([&] { ++clicks; });
    EventSystem::Click(root->transform()->Find("SafeArea/Right/Faded")->gameObject());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace uitest
