// Where the AdMob adapter puts a banner view: by banner position and offset inside the safe
// area, in density-independent units from the screen's top-left.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/ads/AdmobWorld.h"

namespace admob_placement_test {

using namespace admob_test;
using Base::Ads::BannerPos;
using Placement = AdmobHelper::Placement;

// A 1080 × 1920 phone of scale 2.5 (432 units wide) with a 320 × 50 banner (800 × 125 px).
constexpr engine::Vector2 kScreen{1080, 1920};
constexpr engine::Rect kNoInsets{0, 0, 1080, 1920};
// A 48 px navigation bar at the bottom and a 96 px notch at the top.
constexpr engine::Rect kInsets{0, 48, 1080, 1776};

struct Row {
    BannerPos position;
    Placement noInsets, insets;
};

// Offset (10, 20). Without insets: xMax 112, yMax 718, centre (56, 359). With them the safe
// height is 710.4 units, the bottom inset 19.2: yMax 660, yMaxFull 679, centre (56, 330).
const Row kRows[] = {
    {BannerPos::Center, {66, 339}, {66, 310}},
    {BannerPos::TopCenter, {66, -20}, {66, -20}},
    {BannerPos::BottomCenter, {66, 698}, {66, 640}},
    {BannerPos::LeftCenter, {10, 339}, {10, 310}},
    {BannerPos::RightCenter, {122, 339}, {122, 310}},
    {BannerPos::None, {56, 718}, {56, 679}},  // the offset is ignored; above the bottom inset
};

class AdmobPlacement : public testing::Test {
protected:
    AdmobPlacement() {
        AdmobHelper::DeviceScale = 2.5f;
        AdmobHelper::DeviceSafeWidth = 432;
    }
    ~AdmobPlacement() override { AdmobHelper::ResetStatics(); }
    AdmobWorld w{R"({"device": {"scale": 2.5, "safeWidth": 432}})"};
};

// A device that answers 0 for its scale and its safe width.
class AdmobPlacementOnAZeroDevice : public testing::Test {
protected:
    ~AdmobPlacementOnAZeroDevice() override { AdmobHelper::ResetStatics(); }
    AdmobWorld w{R"({"device": {"scale": 0, "safeWidth": 0}})"};
};

TEST_F(AdmobPlacement, EachPositionWithAndWithoutInsets) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(engine::EnumName(row.position));
        EXPECT_EQ(AdmobHelper::PlaceBanner(800, 125, kNoInsets, kScreen, row.position, {10, 20}), row.noInsets);
        EXPECT_EQ(AdmobHelper::PlaceBanner(800, 125, kInsets, kScreen, row.position, {10, 20}), row.insets);
    }
}

TEST_F(AdmobPlacement, ABannerPlacedWithNoneOnAPhoneWithoutInsetsLandsAtTheBottomCentre) {
    EXPECT_EQ(AdmobHelper::PlaceBanner(800, 125, kNoInsets, kScreen, BannerPos::None, {0, 0}), (Placement{56, 718}));
}

TEST_F(AdmobPlacementOnAZeroDevice, AScaleOfZeroTakesTheStandardBannerAndAScaleOfThreeForLater) {
    AdmobHelper::DeviceSafeWidth = 432;
    // The SDK answers 0 as well: every quotient by it, 0/0 included, is not a number of units.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float pixels : {800.f, 0.f, nan}) {
        SCOPED_TRACE(pixels);
        AdmobHelper::DeviceScale = 0;
        EXPECT_EQ(AdmobHelper::PlaceBanner(pixels, pixels, kNoInsets, kScreen, BannerPos::None, {0, 0}),
                  (Placement{56, 718}));  // as a 320 × 50 banner
        EXPECT_EQ(AdmobHelper::DeviceScale, 3.f);
    }
}

TEST_F(AdmobPlacementOnAZeroDevice, ASafeWidthOfZeroFromTheSdkPlacesOnAWidthOf832) {
    AdmobHelper::DeviceScale = 2.5f;
    // W 832, H 1479.1: xMax 512, yMax 1429.
    EXPECT_EQ(AdmobHelper::PlaceBanner(800, 125, kNoInsets, kScreen, BannerPos::None, {0, 0}), (Placement{256, 1429}));
    EXPECT_EQ(AdmobHelper::PlaceBanner(800, 125, kNoInsets, kScreen, BannerPos::RightCenter, {0, 0}),
              (Placement{512, 714}));
}

TEST_F(AdmobPlacement, ASafeAreaOfNoSizeIsRefusedWithAnError) {
    for (engine::Rect safe : {engine::Rect{0, 0, 0, 1920}, engine::Rect{0, 0, 1080, 0}, engine::Rect{}}) {
        EXPECT_FALSE(AdmobHelper::PlaceBanner(800, 125, safe, kScreen, BannerPos::Center, {0, 0}));
    }
    EXPECT_TRUE(w.log.Contains(engine::LogLevel::Error, "the safe area has no size"));
}

TEST_F(AdmobPlacement, TheViewIsMovedOnTheNextFrameAndANullViewIsAnError) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetSafeArea(kInsets);
    auto view = std::make_shared<sdk::BannerView>("unit", sdk::AdSize::Banner(), sdk::AdPosition::Bottom);
    AdmobHelper::SetAdCustomPosition(view, BannerPos::BottomCenter, {0, 0});
    EXPECT_EQ(view->position(), sdk::AdPosition::Bottom);  // queued to the main thread
    w.Frames(1);
    EXPECT_EQ(view->position(), sdk::AdPosition::Custom);
    // 320 × 50 units at scale 2.5 on a 432-unit-wide safe area.
    EXPECT_EQ(view->DpRect().x, 56);
    EXPECT_EQ(view->DpRect().y, 660);
    AdmobHelper::SetAdCustomPosition(nullptr, BannerPos::Center, {0, 0});
    w.Frames(1);
    EXPECT_TRUE(w.log.Contains("Ad NULL"));
    engine::Screen::SetSafeArea({});
}

}  // namespace admob_placement_test
