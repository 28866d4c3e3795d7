// The window's fullscreen toggle (F11, Alt+Enter): the picture fills the display, and the
// second toggle gives the window back its own size, however often it goes back and forth.
// The window is SDL's offscreen driver's (no display needed), whose display is 1024 x 768.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace window_fullscreen_test {

using namespace engine;

struct WindowFullscreen : ::testing::Test {
    Engine engine;
    RenderSystem* render = nullptr;
    SDL_Rect display{};

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);  // never a window on a real display
        engine.AddSystem(std::make_unique<InputSystem>(InputSystem::Source::Injected));
        render = engine.AddSystem(CreateRenderSystem(RenderMode::Window, 800, 450));
        ASSERT_TRUE(render->ok()) << render->error();
        ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
        ASSERT_NE(display.w, 800);
        Frame();
    }
    void Frame() { engine.Tick(1.0 / 60); }
    void Press(const char* key) {
        Input::InjectKey(key, true);
        Frame();
        Input::InjectKey(key, false);
        Frame();
    }
    // The size the frames are drawn at, and the size of a frame read back.
    void ExpectDrawnAt(int w, int h) {
        EXPECT_EQ(Screen::width(), w);
        EXPECT_EQ(Screen::height(), h);
        int ww = 0, wh = 0;
        SDL_GetWindowSizeInPixels(SDL_GL_GetCurrentWindow(), &ww, &wh);
        EXPECT_EQ(ww, w) << "the window itself";
        EXPECT_EQ(wh, h);
        render->RequestCapture();
        Frame();
        auto picture = render->ReadFrame();
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, w);
        EXPECT_EQ(picture->height, h);
    }
};

TEST_F(WindowFullscreen, F11FillsTheDisplayAndASecondF11RestoresTheWindow) {
    ExpectDrawnAt(800, 450);
    EXPECT_FALSE(Screen::fullScreen());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Press("f11");
        EXPECT_TRUE(render->fullscreen());
        EXPECT_TRUE(Screen::fullScreen());
        ExpectDrawnAt(display.w, display.h);
        Press("f11");
        EXPECT_FALSE(render->fullscreen());
        EXPECT_FALSE(Screen::fullScreen());
        ExpectDrawnAt(800, 450);
    }
}

TEST_F(WindowFullscreen, AltEnterTogglesTheSameAndAResizedWindowComesBackAtItsNewSize) {
    render->Resize(640, 900);
    Frame();
    ExpectDrawnAt(640, 900);
    Input::InjectKey("left alt", true);
    Press("enter");
    ExpectDrawnAt(display.w, display.h);
    Press("enter");
    Input::InjectKey("left alt", false);
    Frame();
    ExpectDrawnAt(640, 900);
    // Asking for the state it is in changes nothing.
    render->SetFullscreen(false);
    ExpectDrawnAt(640, 900);
}

}  // namespace window_fullscreen_test
