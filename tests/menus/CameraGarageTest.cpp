/*
 * Steps an engine with an input system at 60 frames a second and checks how the garage's turntable
 * and inspection camera answer injected keys and pointer drags. Each test builds its own object,
 * adds the script under test, injects input and runs frames before it looks at the outcome.
 * Rotation is read as the yaw of the object's transform.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "menus/garage/BikeRotationScript.h"
#include "engine/math/Mathf.h"
#include "menus/garage/GarageOrbitCamera.h"

namespace cameragarage {

using engine::GameObject;
using engine::Input;

class CameraGarageTest : public testing::Test {
protected:
    CameraGarageTest() { e.AddSystem(std::make_unique<engine::InputSystem>()); }
    void Frames(int n) { e.RunFrames(n, 1.0 / 60); }
    static float Yaw(GameObject* g) { return g->transform()->eulerAngles().y; }
    engine::Engine e;
};

TEST_F(CameraGarageTest, TurntableTurnsByItselfAndRToggles) {
    GameObject* model = GameObject::Create("Bike Model");
    auto* table = model->AddComponent<BikeRotationScript>();
    table->target = GameObject::Create("Stand");
    table->autoRotateOn = true;
    Frames(60);
    const float turned = Yaw(model);
    EXPECT_GT(turned, 1.0f);
    Input::InjectKey("r", true);
    Frames(1);
    // Down for one frame and up for the next, so the toggle sees a single press.
    Input::InjectKey("r", false);
    Frames(1);
    EXPECT_FALSE(table->autoRotateOn);
    Frames(600);  // the velocity dies away and the model stops
    const float stopped = Yaw(model);
    Frames(60);
    EXPECT_NEAR(Yaw(model), stopped, 0.01f);
}

TEST_F(CameraGarageTest, ShiftSpinsFastOnlyWhileHeld) {
    GameObject* model = GameObject::Create("Bike Model");
    auto* table = model->AddComponent<BikeRotationScript>();
    table->target = GameObject::Create("Stand");
    Frames(1);
    Input::InjectKey("left shift", true);
    Frames(2);
    EXPECT_TRUE(table->autoRotateOn);
    EXPECT_EQ(table->autoRotateSpeed, 5.0f);
    Input::InjectKey("left shift", false);
    Frames(2);
    EXPECT_FALSE(table->autoRotateOn);  // R had not turned it on
    EXPECT_EQ(table->autoRotateSpeed, 1.0f);
}

TEST_F(CameraGarageTest, InspectionDragTurnsAndEasesBackAfterTwoSeconds) {
    GameObject* cam = GameObject::Create("Inspect Camera");
    cam->transform()->SetRotation(engine::Quaternion::Euler(10, 30, 0));
    auto* inspect = cam->AddComponent<InspectCamera>();
    Frames(1);
    Input::InjectPointer({400, 300}, 0, true);
    Frames(1);
    for (int i = 1; i <= 4; ++i) {  // 40 degrees a frame after the first
        Input::InjectPointer({400.0f + 10.0f * static_cast<float>(i), 300});
        Frames(1);
    }
    Input::InjectPointer({440, 300}, 0, false);
    Frames(1);
    EXPECT_FALSE(inspect->mousePos);
    const float dragged = Yaw(cam);
    // Four moves of 10 pixels, the first turning nothing, leave 3 x 40 = 120 degrees to the
    // negative side. From 30 that is -90, which may read as 270, hence DeltaAngle.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(30, dragged), -120, 0.5f);
    Frames(60);  // within the 2 s it holds
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(cam), dragged), 0, 0.01f);
    // Ten more seconds, far past the hold, bring the camera back to its starting yaw of 30.
    Frames(600);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(Yaw(cam), 30), 0, 0.5f);
}

}  // namespace cameragarage
