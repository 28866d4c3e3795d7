// The HD graphics option as a player sees it: the menu scene drawn offscreen, started with the
// option off and on, differs in its scenery and edges, and started off again draws the same
// picture as before.
#include <gtest/gtest.h>

#include "app/Setup.h"
#include "app/Systems.h"
#include "data/GameConfiguration.h"
#include "data/PrefKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"
#include "menus/daily/ClaimClock.h"
#include "menus/home/MainMenu.h"
#include "ride/session/GameManager.h"
#include "tests/support/TempFolder.h"

namespace graphicsqualitytest {
namespace {

constexpr int kW = 640, kH = 360;

class GraphicsQualityTest : public testing::Test {
protected:
    GraphicsQualityTest() {
        GameConfiguration::ResetToLaunchValues();
        GameManager::ResetStatics();
        MainMenu::toLevelSelection = false;
        ClaimClock::SetNow(ClaimClock::Make(2026, 12, 22, 12, 0, 0));
        app::ConfigureProject(KS_SOURCE_DIR "/assets");
        app::RegisterComponents();
        engine::Preferences::Open(data.path());
        engine::Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
        ok = app::AddEngineSystems(engine_, engine::RenderMode::Offscreen, kW, kH);
    }
    ~GraphicsQualityTest() override {
        engine::Preferences::Close();
        ClaimClock::SetNow(std::nullopt);
        engine::RenderQuality::SetLevel(engine::RenderQualityLevel::Standard);
        GameConfiguration::ResetToLaunchValues();
    }

    // The menu started with the option stored so, drawn after the same frames each time.
    engine::Picture MenuWith(int waterHD) {
        engine::Preferences::SetInt(PrefKeys::WaterHD, waterHD);
        engine::SceneManager::LoadScene(GameConfiguration::MENU_SCENE);
        engine_.RunFrames(30, 1.0 / 60.0);
        auto* render = engine_.GetSystem<engine::RenderSystem>();
        auto picture = render ? render->ReadFrame() : std::nullopt;
        EXPECT_TRUE(picture.has_value());
        return picture ? *picture : engine::Picture{};
    }
    static int Differing(const engine::Picture& a, const engine::Picture& b) {
        int n = 0;
        for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c]));
            n += d > 24 ? 1 : 0;
        }
        return n;
    }

    testsupport::TempFolder data;
    engine::Engine engine_;
    bool ok = false;
};

TEST_F(GraphicsQualityTest, TheMenuDrawsMoreWithTheOptionOnFromItsStart) {
    ASSERT_TRUE(ok) << "no OpenGL context offscreen";
    const engine::Picture off = MenuWith(0);
    EXPECT_EQ(engine::RenderQuality::level(), engine::RenderQualityLevel::Standard);
    const engine::Picture on = MenuWith(1);
    EXPECT_EQ(engine::RenderQuality::level(), engine::RenderQualityLevel::High);
    const engine::Picture offAgain = MenuWith(0);
    ASSERT_EQ(off.rgba.size(), on.rgba.size());
    // The scenery of high quality covers a good part of the picture; edges differ besides.
    EXPECT_GT(Differing(off, on), kW * kH / 100);
    EXPECT_EQ(Differing(off, offAgain), 0);
}

}  // namespace
}  // namespace graphicsqualitytest
