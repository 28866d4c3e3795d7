// A small canvas drawn offscreen: a rounded button with a label, checked by pixel regions.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiModule.h"

namespace ui_picture_test {

using namespace engine;

constexpr int kW = 320, kH = 180;

struct UiPicture : ::testing::Test {
    Engine engine;
    RenderSystem* render = nullptr;

    void SetUp() override {
        engine.AddSystem(std::make_unique<InputSystem>());
        RegisterUiComponents();
        render = engine.AddSystem(CreateRenderSystem(RenderMode::Offscreen, kW, kH));
        ASSERT_TRUE(render->ok()) << "no OpenGL context offscreen: " << render->error();
        // A 200 x 80 blue button centred on the screen (x 60..260, y 50..130) with a white label.
        Json screen = Json::parse(R"({
          "name": "Canvas",
          "components": [ {"type": "RectTransform"}, {"type": "Canvas"} ],
          "children": [ {
            "name": "Button",
            "components": [
              {"type": "RectTransform", "sizeDelta": [200, 80]},
              {"type": "Image", "sprite": "rounded:20", "imageType": "Sliced", "color": "#2060FF"},
              {"type": "Button", "colors": {"fadeDuration": 0}} ],
            "children": [ {
              "name": "Label",
              "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Text", "text": "PLAY", "fontSize": 40, "fontStyle": "Bold",
                 "alignment": "MiddleCenter", "color": "#FFFFFF", "raycastTarget": false} ] } ] } ]
        })");
        ASSERT_NE(ObjectBuilder::Build(screen, "picture test", nullptr), nullptr);
    }
    void TearDown() override { Screen::SetSize(1280, 720); }

    Picture Frame() {
        engine.Tick(1.0 / 60);
        auto img = render->ReadFrame();
        EXPECT_TRUE(img.has_value());
        return img ? *img : Picture{};
    }
    // Pixel at x from the left, y from the bottom.
    static Color32 At(const Picture& img, int x, int y) { return img.At(x, kH - 1 - y); }
    static bool IsWhite(Color32 c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool IsButtonBlue(Color32 c) { return c.b > 200 && c.r < 60 && c.g > 70 && c.g < 120; }
    static bool IsBlack(Color32 c) { return c.r < 8 && c.g < 8 && c.b < 8; }
};

TEST_F(UiPicture, AButtonWithALabel) {
    Picture img = Frame();
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    // Outside the button nothing is drawn.
    for (auto [x, y] :
         {std::pair{10, 10}, {kW - 10, kH - 10}, {30, 90}, {290, 90}, {160, 20}, {160, 160}})
        EXPECT_TRUE(IsBlack(At(img, x, y))) << x << "," << y;
    // The body of the button, left and right of the label.
    for (auto [x, y] : {std::pair{70, 90}, {250, 90}, {160, 56}, {160, 124}, {85, 60}})
        EXPECT_TRUE(IsButtonBlue(At(img, x, y))) << x << "," << y;
    // The rounded corners leave the rectangle's very corners empty.
    for (auto [x, y] : {std::pair{61, 51}, {258, 51}, {61, 128}, {258, 128}})
        EXPECT_TRUE(IsBlack(At(img, x, y))) << x << "," << y;

    // The label: white pixels in the middle of the button, none near its ends.
    int white = 0;
    for (int y = 70; y < 110; ++y)
        for (int x = 100; x < 220; ++x) white += IsWhite(At(img, x, y));
    EXPECT_GT(white, 300);
    int strayWhite = 0;
    for (int y = 50; y < 130; ++y)
        for (int x : {62, 63, 64, 65, 66, 254, 255, 256, 257}) strayWhite += IsWhite(At(img, x, y));
    EXPECT_EQ(strayWhite, 0);
}

TEST_F(UiPicture, PressingTheButtonTintsIt) {
    Picture before = Frame();
    Input::InjectPointer({75, 90}, 0, true);
    Picture pressed = Frame();
    Color32 a = At(before, 75, 90), b = At(pressed, 75, 90);
    EXPECT_LT(b.b, a.b - 30);  // the pressed colour darkens it
    EXPECT_GT(b.b, 150);
    Input::InjectPointer({75, 90}, 0, false);
    Frame();
    Picture released = Frame();
    EXPECT_NEAR(At(released, 75, 90).b, a.b, 14);  // highlighted (the pointer is still over it)
}

}  // namespace ui_picture_test

namespace ui_picture_test {

TEST(UiShowcasePicture, TheShowcaseSceneDrawsEveryPanel) {
    Engine engine;
    RegisterUiComponents();
    Resources::SetRoot(KS_SOURCE_DIR "/assets");
    RenderSystem* render = engine.AddSystem(CreateRenderSystem(RenderMode::Offscreen, 1280, 720));
    ASSERT_TRUE(render->ok()) << render->error();
    auto json = Resources::LoadJson("scenes/test/ui_showcase");
    ASSERT_TRUE(json.has_value());
    ObjectBuilder::BuildScene(*json, "ui_showcase");
    engine.RunFrames(2);
    auto img = render->ReadFrame();
    ASSERT_TRUE(img.has_value());
    if (const char* out = std::getenv("KS_UI_SHOWCASE_PNG")) img->WritePng(out);
    auto at = [&](int x, int y) { return img->At(x, 719 - y); };
    Color32 bg = at(5, 5);
    EXPECT_EQ(bg.r, 0x1B);
    EXPECT_EQ(bg.b, 0x33);
    Color32 play = at(60, 590);  // the play button at the top of the left panel
    EXPECT_GT(play.b, 200);
    EXPECT_LT(play.r, 80);
    Color32 panel = at(640, 300);  // a list row in the middle panel
    EXPECT_NE(panel, bg);
    Screen::SetSize(1280, 720);
}

}  // namespace ui_picture_test
