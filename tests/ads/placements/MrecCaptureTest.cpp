// The rectangle where the failed panel asks for it (LeftCenter, 24 right and 12 up), found in an
// offscreen frame: through AdsManager::ShowMrec and an AdMob adapter that fronts the rectangle
// placement, and gone again at HideMrec.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "ads/placements/AdmobMrec.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/ads/TestAdmob.h"
#include "tests/ads/placements/PlacementWorld.h"

namespace placement_test {
namespace capture {

using Base::Ads::AdmobMrec;
using Base::Ads::BannerPos;

constexpr int kW = 1280, kH = 720;

// The adapter's rectangle: shown when it is there, else given its ids and loaded (5 s).
class MrecAdmob : public ads_test::TestAdmob {
public:
    engine::Ref<AdmobMrec> mRec;
    std::vector<std::string> mrecIds{"rect"};
    void MrecShow(BannerPos position, std::pair<int, int> offset, const std::string& placement,
                  const std::string& item) override {
        if (!mRec) return;
        if (mRec->isCanShowAd()) {
            mRec->ShowAd(position, offset);
            return;
        }
        mRec->InitAd(mrecIds);
        mRec->StartCoroutine(mRec->IELoadAd(nullptr, position, offset, "", placement, item, 5));
    }
    void MrecHide() override {
        if (mRec) mRec->HideAd();
    }
};

class MrecCaptureTest : public PlacementWorld {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        Engine().AddSystem(
            std::make_unique<engine::InputSystem>(engine::InputSystem::Source::Injected));
        // One pixel a unit and the screen's whole width safe: units and pixels agree.
        Start(
            R"({"device": {"scale": 1, "safeWidth": 1280}, "default": {"load": {"latency": 0.2}}})",
            true);
        render =
            Engine().AddSystem(engine::CreateRenderSystem(engine::RenderMode::Offscreen, kW, kH));
        ASSERT_TRUE(render->ok()) << "no OpenGL context offscreen: " << render->error();
        admob = engine::GameObject::Create("AdmobHelper")->AddComponent<MrecAdmob>();
        admob->mRec = engine::GameObject::Create("AdmobMrec")->AddComponent<AdmobMrec>();
        AdsManager::instance->admob = admob;
    }
    engine::Picture Frame() {
        Frames(1);
        auto picture = render->ReadFrame();
        EXPECT_TRUE(picture.has_value());
        return picture ? *picture : engine::Picture{};
    }
    static bool IsAd(engine::Color32 c) {
        return std::abs(c.r - 28) <= 8 && std::abs(c.g - 92) <= 8 && std::abs(c.b - 160) <= 8;
    }
    engine::RenderSystem* render = nullptr;
    MrecAdmob* admob = nullptr;
};

TEST_F(MrecCaptureTest, TheFailedPanelsRectangleSitsAtTheLeftCentre) {
    AdsManager::ShowMrec(BannerPos::LeftCenter, {24, 12});
    Seconds(0.5);
    engine::Picture frame = Frame();
    // 300 x 250 at x 24 and, centred in the 720 height and 12 up, y 223 (from the top).
    struct Probe {
        const char* where;
        int x, y;
        bool ad;
    };
    const Probe probes[] = {
        {"its top left", 54, 253, true},  {"its bottom right", 294, 443, true},
        {"its middle", 174, 348, true},   {"left of it", 10, 348, false},
        {"right of it", 340, 348, false}, {"above it", 174, 205, false},
        {"below it", 174, 490, false},    {"the screen's right half", 900, 348, false},
    };
    for (const Probe& p : probes) EXPECT_EQ(IsAd(frame.At(p.x, p.y)), p.ad) << p.where;
    AdsManager::HideMrec();
    frame = Frame();
    EXPECT_FALSE(IsAd(frame.At(174, 348))) << "hidden with the request";
    // Asked for again, the loaded rectangle comes back without a new load.
    AdsManager::ShowMrec(BannerPos::LeftCenter, {24, 12});
    frame = Frame();
    EXPECT_TRUE(IsAd(frame.At(174, 348)));
    EXPECT_EQ(Loads("BannerView.LoadAd"), 1);
}

}  // namespace capture
}  // namespace placement_test
