/*
 * Checks how the ride's cameras follow, change over and stack. The follow tests step one
 * SmoothFollow in a bare engine, so the camera's pose depends on the target and the component
 * alone. The rest start a whole session and reach the cameras through the GameManager that Start
 * returns: setting isCompleted moves the view from the back camera to the orbiting one, and
 * clearing it does not move it back. UI cameras join the main camera's stack on scene load, so
 * objects that bring their own are built before Start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "ads/placements/NativeBannerSingleton.h"
#include "data/DataManager.h"
#include "engine/core/SceneManager.h"
#include "ride/camera/CameraRotateSwitcher.h"
#include "ride/camera/SmoothFollow.h"
#include "tests/ride/SessionFixture.h"

namespace cameratest {

using engine::GameObject;
using engine::Vector3;

TEST(CameraFollowTest, SettlesBehindAndAboveTheTargetLookingAtIt) {
    engine::Engine e;
    GameObject* target = GameObject::Create("Bike");
    target->transform()->SetPosition({50, 2, 0});
    target->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x
    GameObject* cam = GameObject::Create("Camera");
    auto* follow = cam->AddComponent<SmoothFollow>();
    follow->target = target;
    // Ten seconds of frames, since the damped camera only closes in on its resting place by
    // degrees.
    e.RunFrames(600, 1.0 / 60);
    const Vector3 p = cam->transform()->position();
    EXPECT_NEAR(p.x, 50 - 10, 0.05f);  // distance 10 behind along the yaw
    EXPECT_NEAR(p.y, 2 + 5, 0.05f);    // height 5
    EXPECT_NEAR(p.z, 0, 0.05f);
    const Vector3 toTarget = (target->transform()->position() - p).normalized();
    // A camera that kept level would score about 0.894 here (10 along, 5 down), so this also
    // proves the downward tilt; 0.999 allows roughly 2.6 degrees of error.
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), toTarget), 0.999f);
}

TEST(CameraFollowTest, TurnsTheShortWayWithDamping) {
    engine::Engine e;
    GameObject* target = GameObject::Create("Bike");
    target->transform()->SetRotation(engine::Quaternion::Euler(0, 350, 0));
    GameObject* cam = GameObject::Create("Camera");
    // Already 10 behind and 5 above for yaw 0, which leaves the turn as the only thing to correct.
    cam->transform()->SetPosition({0, 5, -10});
    auto* follow = cam->AddComponent<SmoothFollow>();
    follow->target = target;
    e.Tick(1.0 / 60);
    // From yaw 0 toward 350 the short way is -10: one frame moves 3/60 of it.
    const float yaw = cam->transform()->eulerAngles().y;
    // Angles read from 0 to 360, so a half-degree turn the short way shows as 359.5 and gives 0.5.
    // A turn the long way gives a negative number and fails the lower bound.
    const float moved = yaw > 180 ? 360 - yaw : -yaw;
    EXPECT_GT(moved, 0.1f);
    EXPECT_LT(moved, 1.0f);
}

class CameraSwitchTest : public sessiontest::SessionTest {};

TEST_F(CameraSwitchTest, OrbitTakesOverOnlyOnceTheRideHasEnded) {
    GameManager* gm = Start(1);
    auto* switcher = gm->mainCamera->GetComponent<CameraRotateSwitcher>();
    ASSERT_NE(switcher, nullptr);
    ASSERT_TRUE(switcher->aroundCamera);
    Frames(60);
    EXPECT_TRUE(switcher->backCamera->enabled());
    EXPECT_FALSE(switcher->aroundCamera->enabled());
    EXPECT_EQ(engine::Camera::main(), switcher->backCamera.get());

    gm->isCompleted = true;
    Frames(1);
    EXPECT_FALSE(switcher->backCamera->gameObject()->activeSelf());
    EXPECT_TRUE(switcher->aroundCamera->enabled());
    // Sampled after the takeover frame, so the difference covers exactly the next seven: x falls
    // by about 0.714 in each, 5 in all.
    const float x0 = switcher->x;
    Frames(7);
    EXPECT_NEAR(switcher->x - x0, 7 * (5.0f / -7.0f), 1e-3f);  // 5/7 of a degree per frame
    gm->isCompleted = false;  // throttle from a keyboard after the end: the orbit stays
    Frames(10);
    EXPECT_TRUE(switcher->aroundCamera->enabled());
    EXPECT_FALSE(switcher->backCamera->gameObject()->activeSelf());
}

TEST_F(CameraSwitchTest, OrbitCirclesTheBikeAtSixMetres) {
    GameManager* gm = Start(1);
    auto* switcher = gm->mainCamera->GetComponent<CameraRotateSwitcher>();
    gm->isCompleted = true;
    Frames(120);
    const Vector3 bike = gm->playerBike->transform()->position();
    const Vector3 cam = switcher->aroundCamera->transform()->position();
    // Measured on the ground plane only; the camera's height above the bike does not count toward
    // the six metres.
    EXPECT_NEAR(std::hypot(cam.x - bike.x, cam.z - bike.z), 6.0f, 0.1f);
}

TEST_F(CameraSwitchTest, SessionStartPointsTheCamerasAtTheBike) {
    GameManager* gm = Start(1);
    EXPECT_EQ(gm->mainCamera->GetComponentInChildren<SmoothFollow>()->target.get(), gm->playerBike.get());
    EXPECT_EQ(gm->mainCamera->GetComponent<CameraRotateSwitcher>()->cameraTarget.get(), gm->playerBike.get());
    // The HUD's UI camera is stacked over the main camera once the scene has loaded.
    auto* main = gm->mainCamera->GetComponentInChildren<engine::Camera>();
    // Stops the test here on an empty stack, where front() would be undefined.
    ASSERT_FALSE(main->stack.empty());
    EXPECT_EQ(main->stack.front().get(), gm->gamePlayCamUI.get());
}

TEST_F(CameraSwitchTest, TheSingletonsUiCamerasJoinTheStackAfterTheHudsOnce) {
    // The native-ad singleton and the data manager live across scenes, each with its UI camera.
    engine::GameObject* natives = engine::GameObject::Create("Native Ads");
    auto* nativeCamera = natives->AddComponent<engine::Camera>();
    natives->AddComponent<Base::Ads::NativeBannerSingleton>()->CameraUI = nativeCamera;
    engine::DontDestroyOnLoad(natives);
    engine::GameObject* data = engine::GameObject::Create("Data Manager");
    // Inactive while it is put together, so the manager does not start before CameraUI and
    // loadOnStart are set.
    data->SetActive(false);
    auto* manager = data->AddComponent<DataManager>();
    auto* dataCamera = data->AddComponent<engine::Camera>();
    dataCamera->renderType = engine::CameraRenderType::Overlay;
    manager->CameraUI = dataCamera;
    manager->loadOnStart = false;
    data->SetActive(true);

    GameManager* gm = Start(1);
    auto* main = gm->mainCamera->GetComponentInChildren<engine::Camera>();
    ASSERT_EQ(main->stack.size(), 3u);
    EXPECT_EQ(main->stack[0].get(), gm->gamePlayCamUI.get());
    EXPECT_EQ(main->stack[1].get(), nativeCamera);
    EXPECT_EQ(main->stack[2].get(), dataCamera);
    // Another scene load adds nobody twice.
    engine::SceneManager::sceneLoaded().Invoke(engine::SceneManager::GetActiveScene(), engine::LoadSceneMode::Additive);
    // The event was raised by hand with the same cameras still alive, so appending without a check
    // for duplicates would push the count past 3.
    EXPECT_EQ(main->stack.size(), 3u);
    // Marked to outlive scene loads, so the test removes it itself.
    engine::Destroy(natives);
    engine::Destroy(data);
}

}  // namespace cameratest
