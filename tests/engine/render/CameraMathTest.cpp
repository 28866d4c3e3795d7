/*
 * Checks camera projection, field of view and draw order without drawing a picture. A fixture
 * gives each test a fresh engine with a headless 1280 by 720 render system, and cameras are then
 * created in that world. Points go from world to screen and back, and a few screen positions are
 * compared with exact pixels. The last test switches cameras off one by one and reads the render
 * order again after each change.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace camera_math_test {

using namespace engine;

Camera* MakeCamera(const char* name, Vector3 pos, Vector3 euler) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetEulerAngles(euler);
    return go->AddComponent<Camera>();
}

void ExpectNear(Vector3 a, Vector3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

struct CameraMath : ::testing::Test {
    // Declared before the render system because members are initialised in this order, and the
    // next line already calls into the engine.
    Engine engine;
    RenderSystem* render = engine.AddSystem(CreateRenderSystem(RenderMode::Headless, 1280, 720));
};

TEST_F(CameraMath, WorldToScreenAndBackForPerspectiveAndOrthographic) {
    struct Case {
        Projection projection;
        Rect rect;
    };
    // The third case covers only part of the screen, 640 by 360 pixels starting at (640, 180), so
    // a conversion that ignores the viewport's offset or size fails.
    const Case cases[] = {{Projection::Perspective, {0, 0, 1, 1}},
                          {Projection::Orthographic, {0, 0, 1, 1}},
                          {Projection::Perspective, {0.5f, 0.25f, 0.5f, 0.5f}}};
    for (const Case& c : cases) {
        Camera* cam = MakeCamera("Cam", {1, 3, -8}, {20, 15, 0});
        cam->projection = c.projection;
        cam->rect = c.rect;
        const Vector3 points[] = {{0, 0, 0}, {2, 1, 3}, {-4, 0.5f, 10}};
        for (Vector3 p : points) {
            Vector3 s = cam->WorldToScreenPoint(p);
            EXPECT_GT(s.z, 0) << "in front of the camera";
            // The round trip needs s.z as well, since x and y alone only fix a line through the
            // scene.
            ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f, "screen to world");
            Ray ray = cam->ScreenPointToRay({s.x, s.y});
            // The ray passes through the point: its distance to the line is ~0.
            Vector3 toP = p - ray.origin;
            // Projecting with a single dot product holds only for a direction of unit length.
            Vector3 along = ray.direction * Vector3::Dot(toP, ray.direction);
            EXPECT_LT((toP - along).magnitude(), 1e-3f);
            // The distance to the line would also be zero for a point behind the origin, so the
            // sign is checked separately.
            EXPECT_GT(Vector3::Dot(toP, ray.direction), 0);
        }
        Destroy(cam->gameObject());
        engine.Tick(1.0 / 60);
    }
}

TEST_F(CameraMath, ScreenCentreLooksAlongForwardAndCornersMatchTheFieldOfView) {
    Camera* cam = MakeCamera("Cam", {0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 90;
    Ray centre = cam->ScreenPointToRay({640, 360});
    ExpectNear(centre.direction, {0, 0, 1}, 1e-5f, "centre ray");
    // Top edge at 45 degrees up with a 90 degree vertical field of view; origin bottom-left.
    Vector3 top = cam->WorldToScreenPoint({0, 5, 5});
    EXPECT_NEAR(top.x, 640, 1e-2f);
    EXPECT_NEAR(top.y, 720, 1e-2f);
    // The vertical field of view sets the scale on both axes: at 45 degrees the offset is half the
    // height, 360 pixels, and not the 640 that would reach the right edge.
    Vector3 right = cam->WorldToScreenPoint({5, 0, 5});
    EXPECT_NEAR(right.x, 640 + 360, 1e-2f) << "aspect 16:9 keeps pixels square";
    // Headless mode: Screen has the size given.
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
}

TEST_F(CameraMath, OverlayStacksDrawAfterTheirBaseInStackOrder) {
    Camera* back = MakeCamera("Back", {}, {});
    back->depth = 5;
    Camera* front = MakeCamera("Front", {}, {});
    // The lower depth draws first, so Front comes before Back although it was created later.
    front->depth = -1;
    Camera* hud = MakeCamera("Hud", {}, {});
    hud->renderType = CameraRenderType::Overlay;
    Camera* popup = MakeCamera("Popup", {}, {});
    popup->renderType = CameraRenderType::Overlay;
    Camera* loose = MakeCamera("Loose", {}, {});
    loose->renderType = CameraRenderType::Overlay;
    // Popup is listed before Hud, the reverse of their creation, so the expected order can only
    // come from the stack.
    front->stack = {Ref<Camera>(popup), Ref<Camera>(hud)};

    auto names = [] {
        std::vector<std::string> out;
        for (Camera* c : Camera::RenderOrder()) out.push_back(c->gameObject()->name);
        return out;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"Front", "Popup", "Hud", "Back"}))
        << "loose overlays are not drawn";
    // A disabled overlay is skipped while its entry stays in the stack.
    popup->SetEnabled(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Front", "Hud", "Back"}));
    // Without its base the whole stack goes: Hud is still enabled but is no longer drawn.
    front->gameObject()->SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"Back"}));
    EXPECT_EQ(Camera::main(), back);
    hud->gameObject()->tag = "MainCamera";
    // The tag counts even for an overlay whose base is inactive, so the main camera need not be in
    // the render order.
    EXPECT_EQ(Camera::main(), hud) << "the tagged camera wins";
}

}  // namespace camera_math_test
