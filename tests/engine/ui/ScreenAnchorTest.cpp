#include "UiTestFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ScreenAnchor.h"

namespace uitest {
namespace {

// A camera at the origin looking along +z, a target in front of it, and a label on a canvas
// scaled by half (1600 x 1200 reference on the 800 x 600 screen), inside a panel off centre.
class ScreenAnchorTest : public UiTest {
protected:
    ScreenAnchorTest() {
        GameObject* camGo = GameObject::Create("Camera");
        camera = camGo->AddComponent<Camera>();
        target = GameObject::Create("Target")->transform();
        Canvas* canvas = MakeCanvas();
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = UiScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1600, 1200};
        RectTransform* panel =
            MakeRect("Panel", canvas, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.25f, 0.75f});
        label = MakeBox("Label", panel, {0, 0}, {40, 20});
        anchor = label->gameObject()->AddComponent<ScreenAnchor>();
        anchor->target = target->gameObject();
        anchor->camera = camera;
        Frame();  // the canvas takes its scale
    }
    Vector2 LabelOnScreen() {
        Layout();
        return label->worldRect().center();
    }
    Camera* camera = nullptr;
    Transform* target = nullptr;
    RectTransform* label = nullptr;
    ScreenAnchor* anchor = nullptr;
};

TEST_F(ScreenAnchorTest, TheLabelSitsWhereTheCameraSeesItsTarget) {
    const Vector3 points[] = {{0, 0, 5}, {1.5f, -0.8f, 6}, {-2, 1, 4}};
    for (const Vector3& p : points) {
        target->SetPosition(p);
        Frame();
        const Vector3 expected = camera->WorldToScreenPoint(p);
        const Vector2 at = LabelOnScreen();
        EXPECT_NEAR(at.x, expected.x, 0.05f) << p.x;
        EXPECT_NEAR(at.y, expected.y, 0.05f) << p.y;
    }
    // The offset lifts the point in the world before it is seen.
    anchor->offset = {0, 1, 0};
    target->SetPosition({0, 0, 5});
    Frame();
    EXPECT_NEAR(LabelOnScreen().y, camera->WorldToScreenPoint({0, 1, 5}).y, 0.05f);
}

TEST_F(ScreenAnchorTest, ATargetBehindTheCameraPutsTheLabelOffTheScreen) {
    target->SetPosition({0, 0, -5});
    Frame();
    const Vector2 at = LabelOnScreen();
    EXPECT_TRUE(at.x < -1000 && at.y < -1000) << at.x << " " << at.y;
    anchor->target = nullptr;
    EXPECT_FALSE(anchor->Place());
}

}  // namespace
}  // namespace uitest
