/*
 * Places a gift box with a lid collider in front of the main camera and checks its delayed drop,
 * its turning while the garage is shown, and its opening by a touch. TryOpen takes a screen point
 * and succeeds when that point meets the lid on an allowed layer and no opening is under way. The
 * coins are paid later, when OnGiftAd receives a full watch, so the tests call the two separately.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "menus/garage/GiftControler.h"
#include "tests/menus/LevelSelectFixture.h"

namespace garagegifttest {

using Base::Ads::AdEvent;

// The garage's gift box 5 m in front of the main camera, its lid a box collider above it.
class GiftTest : public levelmenustest::MenuFixture {
protected:
    void SetUp() override {
        menu = MakeMenu();
        menu->garagePanel = Panel("Garage", true);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>();
        engine::GameObject* go = engine::GameObject::Create("Gift");
        go->transform()->SetPosition({0, 0, 5});
        gift = go->AddComponent<GiftControler>();
        gift->coinVideo = 500;
        engine::GameObject* lid = engine::GameObject::Create("Lid", go->transform());
        lid->tag = GiftControler::kLidTag;
        lid->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        Frames(2);  // the lid enters the physics world
    }
    // The middle of the 1280 x 720 screen, which looks straight at the lid.
    static constexpr engine::Vector2 kCentre{640, 360};

    MainMenu* menu = nullptr;
    GiftControler* gift = nullptr;
};

TEST_F(GiftTest, DropsAfterTwoSecondsAndTurnsOnlyWhileTheGarageIsShown) {
    EXPECT_EQ(gift->GetComponent<engine::Rigidbody>(), nullptr);
    menu->garagePanel->SetActive(false);
    // 130 frames are 2.17 s, just past the wait for the drop, which runs even with the garage
    // hidden.
    Frames(130);
    auto* body = gift->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, GiftControler::kDropMass);
    EXPECT_NEAR(gift->transform()->eulerAngles().y, 0, 1e-3f);  // the timer keeps restarting
    // Keeps physics from moving the dropped box, so the angle measured is the script's turn alone.
    body->isKinematic = true;
    menu->garagePanel->SetActive(true);
    // 2.08 s, long enough for one quarter turn and too short for a second.
    Frames(125);
    EXPECT_NEAR(gift->transform()->eulerAngles().y, 90, 1e-3f);
}

TEST_F(GiftTest, TouchingTheLidOpensItForAVideoThatPaysOnAFullWatchOnly) {
    EXPECT_FALSE(gift->TryOpen({5, 5}));  // the sky
    ASSERT_TRUE(gift->TryOpen(kCentre));  // no ads manager: no coins
    EXPECT_TRUE(gift->isCheckAnim);
    EXPECT_EQ(GameConfiguration::videoAdsCoins, 500);
    EXPECT_FALSE(gift->TryOpen(kCentre));  // already opening
    for (AdEvent e : {AdEvent::ShowFailed, AdEvent::ShowNotAvailable, AdEvent::Close}) gift->OnGiftAd(e);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 100);
    gift->OnGiftAd(AdEvent::ShowSuccess);
    EXPECT_EQ(GameConfiguration::SaveCoin(), 600);
    // The box stays locked for more than 4 s and is free by 6 s, whatever the video answered.
    Frames(60 * 4);
    EXPECT_TRUE(gift->isCheckAnim);
    Frames(60 * 2);
    EXPECT_FALSE(gift->isCheckAnim);  // it may be opened again
}

TEST_F(GiftTest, TheLidIsOnlySeenOnItsLayers) {
    // An empty mask holds no layer, so the point that opens the box elsewhere finds nothing here.
    gift->whattoHit = engine::LayerMask{0};
    EXPECT_FALSE(gift->TryOpen(kCentre));
    EXPECT_FALSE(gift->isCheckAnim);
}

}  // namespace garagegifttest
