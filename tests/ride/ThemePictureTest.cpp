// What a player sees of each course theme: the game scene of one level per theme, under way
// with the throttle held, drawn offscreen. The frame is textured (many distinct colours, where
// flat-shaded boxes gave a few dozen) and the bike is in view near the frame's centre: the
// pixels that change when the bike's renderers are switched off gather there.
// KS_THEME_PICTURES=DIR writes each frame as DIR/themeN.png to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/core/Application.h"
#include "app/Setup.h"
#include "app/Systems.h"
#include "data/GameConfiguration.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "menus/home/MainMenu.h"
#include "ride/session/GameManager.h"
#include "tests/support/TempFolder.h"

namespace themepicturetest {
namespace {

constexpr int kW = 640, kH = 360;

struct ThemeCase {
    int level;
    const char* theme;
};

class ThemePictureTest : public testing::TestWithParam<ThemeCase> {
protected:
    ThemePictureTest() {
        GameConfiguration::ResetToLaunchValues();
        GameManager::ResetStatics();
        engine::Application::SetHeadless(true);
        app::ConfigureProject(KS_SOURCE_DIR "/assets");
        app::RegisterComponents();
        engine::Preferences::Open(data.path());
        ok = app::AddEngineSystems(engine_, engine::RenderMode::Offscreen, kW, kH);
    }
    ~ThemePictureTest() override {
        engine::Preferences::Close();
        GameConfiguration::ResetToLaunchValues();
    }

    testsupport::TempFolder data;
    engine::Engine engine_;
    bool ok = false;
};

// Distinct colours (6 bits a channel) in the ground before the camera, below the bike and
// between the HUD's buttons: a flat-shaded course shows a few fog shades there.
int GroundColours(const engine::Picture& p) {
    std::set<std::uint32_t> seen;
    for (int y = p.height * 3 / 5; y < p.height; ++y)
        for (int x = p.width * 3 / 8; x < p.width * 5 / 8; ++x) {
            auto c = p.At(x, y);
            seen.insert((c.r >> 2) << 12 | (c.g >> 2) << 6 | (c.b >> 2));
        }
    return static_cast<int>(seen.size());
}

TEST_P(ThemePictureTest, FrameIsTexturedAndTheBikeIsNearTheCentre) {
    ASSERT_TRUE(ok) << "no offscreen OpenGL context";
    MainMenu::CurrentLevel = GetParam().level;
    MainMenu::CurrentBike = 0;
    engine::SceneManager::LoadScene(GameConfiguration::GAME_SCENE);
    engine_.RunFrames(2, 1.0 / 60);
    auto script = engine::InputScript::FromJson(
        engine::Json::parse(R"({"events": [{"time": 0, "key": "space", "down": true}]})"), "theme picture");
    auto* input = engine_.GetSystem<engine::InputSystem>();
    ASSERT_TRUE(input && script);
    input->SetScript(std::move(*script));
    engine_.RunFrames(150, 1.0 / 60);
    auto* render = engine_.GetSystem<engine::RenderSystem>();
    ASSERT_TRUE(render && GameManager::instance && GameManager::instance->playerBike);

    render->Render();
    auto with = render->ReadFrame();
    ASSERT_TRUE(with);
    if (const char* dir = std::getenv("KS_THEME_PICTURES"))
        with->WritePng(std::string(dir) + "/theme" + std::to_string(GetParam().level) + ".png");
    EXPECT_GT(GroundColours(*with), 120) << GetParam().theme << ": the ground looks flat-shaded";

    for (auto* r : GameManager::instance->playerBike->GetComponentsInChildren<engine::MeshRenderer>())
        r->SetEnabled(false);
    render->Render();
    auto without = render->ReadFrame();
    ASSERT_TRUE(without);
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * kW + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(with->rgba[i + c]) - int(without->rgba[i + c]));
            if (d > 30) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    // The bike and rider fill a fair part of the frame, and stand near its middle.
    EXPECT_GT(n, kW * kH / 100) << GetParam().theme << ": the bike is small or out of view";
    if (n == 0) return;
    EXPECT_NEAR(static_cast<double>(sx) / n, kW / 2.0, kW * 0.2) << GetParam().theme;
    EXPECT_NEAR(static_cast<double>(sy) / n, kH / 2.0, kH * 0.25) << GetParam().theme;
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemePictureTest,
                         testing::Values(ThemeCase{1, "meadow"}, ThemeCase{11, "desert"}, ThemeCase{21, "quarry"},
                                         ThemeCase{31, "night"}, ThemeCase{40, "night, last level"}),
                         [](const testing::TestParamInfo<ThemeCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
}  // namespace themepicturetest
