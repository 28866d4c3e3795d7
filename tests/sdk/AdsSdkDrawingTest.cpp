// The stand-in's test ads in an offscreen frame: banners and rectangles at their place and
// size × device scale, the full-screen ad over everything with its close button where the
// player's pointer closes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "sdk/ads/BannerView.h"
#include "sdk/ads/FullScreenAd.h"
#include "tests/sdk/AdsStandInFixture.h"

namespace sdktest {
namespace {

// Draws test ads into an offscreen frame and compares single pixels with the flat colours expected
// there. The fixture sets up injected input, the ad settings and the renderer; the test then loads
// banners, covers them with a full-screen ad and closes it with a pointer press. Each picture is
// read after a further engine frame, since calls such as Show or a release are visible only once a
// frame has run.
constexpr int kW = 800, kH = 600;

class AdsSdkDrawing : public AdsStandInTest {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment; this must come before
        // the renderer starts video.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine().AddSystem(std::make_unique<engine::InputSystem>(engine::InputSystem::Source::Injected));
        // A device of 1.5 pixels a unit: the 800 x 600 screen is 533 x 400 units.
        Ads(R"({"device": {"scale": 1.5, "safeWidth": 0}, "default": {"load": {"latency": 0.1}}})");
        render = Engine().AddSystem(engine::CreateRenderSystem(engine::RenderMode::Offscreen, kW, kH));
        // A fatal failure in SetUp keeps the test body from running with an unusable renderer.
        ASSERT_TRUE(render->ok()) << "no OpenGL context offscreen: " << render->error();
    }
    engine::Picture Frame() {
        Frames(1);
        auto picture = render->ReadFrame();
        EXPECT_TRUE(picture.has_value());
        return picture ? *picture : engine::Picture{};
    }
    // Allows 8 steps of difference per channel and ignores alpha: red 28 matches 36 but not 37.
    static bool Near(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
    }
    engine::RenderSystem* render = nullptr;
};

// The three fills lie much further apart than Near's tolerance, so one cannot pass for another.
const engine::Color32 kBanner{28, 92, 160, 255};
const engine::Color32 kBackdrop{18, 22, 30, 255};
const engine::Color32 kCloseFill{60, 60, 70, 255};

TEST_F(AdsSdkDrawing, BannersSitAtTheirRectanglesAndTheFullScreenAdCoversThemUntilClosed) {
    auto top = std::make_shared<sdk::BannerView>("top", sdk::AdSize::Banner(), sdk::AdPosition::Top);
    auto rect = std::make_shared<sdk::BannerView>("rect", sdk::AdSize::MediumRectangle(), 20, 120);
    // If drawn, it would cover x 0..480, y 525..600, which includes the probe at (10, 590), a
    // point the rectangle does not reach.
    auto hidden = std::make_shared<sdk::BannerView>("hidden", sdk::AdSize::Banner(), sdk::AdPosition::BottomLeft);
    for (auto* b : {&top, &rect, &hidden}) (*b)->LoadAd({});
    // Hidden before the load answers at 0.1 s, so the answer must not bring the banner into view.
    hidden->Hide();
    Seconds(0.5);
    engine::Picture frame = Frame();
    // The top banner: 320 x 50 units centred → pixels x 160..640, y 0..75.
    // The rectangle: 300 x 250 units at (20, 120) → pixels x 30..480, y 180..555 (a 15-pixel frame).
    struct Probe {
        const char* where;
        int x, y;
        bool banner;
    };
    // The inner points sit near the ends, away from the words, and 20 pixels inside the
    // rectangle's corners to clear its frame. The outer ones lie 5 to 10 pixels beyond an edge, so
    // a small error in size or place shows.
    const Probe probes[] = {
        {"top banner, left end", 170, 20, true},     {"top banner, right end", 630, 60, true},
        {"left of the top banner", 150, 20, false},  {"below the top banner", 170, 80, false},
        {"rectangle, top left", 50, 200, true},      {"rectangle, bottom right", 460, 535, true},
        {"right of the rectangle", 486, 400, false}, {"where the hidden banner is", 10, 590, false},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(Near(frame.At(p.x, p.y), kBanner), p.banner) << p.where;

    std::shared_ptr<sdk::InterstitialAd> ad;
    sdk::InterstitialAd::Load("full", {}, [&](auto a, auto) { ad = a; });
    Seconds(0.5);
    ASSERT_TRUE(ad);
    ad->Show();
    frame = Frame();
    EXPECT_TRUE(Near(frame.At(170, 20), kBackdrop)) << "the full-screen ad is above the banners";
    // This point lies inside the rectangle banner, so both visible banners are shown to be
    // covered.
    EXPECT_TRUE(Near(frame.At(100, 450), kBackdrop));
    int bannerText = 0;  // the banners' white words must not show through
    for (int y = 0; y < 75; ++y)
        for (int x = 160; x < 640; ++x)
            if (Near(frame.At(x, y), engine::Color32{255, 255, 255, 255})) ++bannerText;
    EXPECT_EQ(bannerText, 0) << "the top banner's text shows over the full-screen ad";
    const sdk::ScreenRect close = sdk::AdsStandIn::Current().CloseButton();
    // A fifth of the way in from the button's corner: one point serves as colour probe and as the
    // place to press.
    const int cx = static_cast<int>(close.x + close.width * 0.2f), cy = static_cast<int>(close.y + close.height * 0.2f);
    EXPECT_TRUE(Near(frame.At(cx, cy), kCloseFill)) << "the close button";

    // Input counts y from the bottom and the picture from the top, hence kH - cy: row 30 becomes
    // 570.
    engine::Input::InjectPointer({static_cast<float>(cx), static_cast<float>(kH - cy)}, 0, true);
    // Press and release need separate frames for the press to be seen as held.
    Frames(1);
    engine::Input::InjectPointer({static_cast<float>(cx), static_cast<float>(kH - cy)}, 0, false);
    frame = Frame();
    EXPECT_EQ(sdk::AdsStandIn::Current().showing(), nullptr);
    EXPECT_TRUE(Near(frame.At(170, 20), kBanner)) << "the banners are back";
}

}  // namespace
}  // namespace sdktest
