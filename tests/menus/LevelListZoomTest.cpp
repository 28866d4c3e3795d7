// The level list's two-finger zoom in the menu scene as built: the corner markers stand at
// the screen's corners, spreading zooms the map in, pinching zooms it back out until its
// edges reach the corners of the screen, and no further.
#include "engine/input/Input.h"
#include "menus/levels/CameraEdgeController.h"
#include "menus/levels/LevelSelectionController.h"
#include "tests/menus/MainMenuFixture.h"

namespace menumain {
namespace {

class LevelListZoomTest : public MenuTest {
protected:
    void SetUp() override {
        engine::Preferences::SetString(PrefKeys::LastClaim, ClaimClock::Format(ClaimClock::Now()));
        MainMenu* m = OpenMenu();
        ASSERT_NE(m, nullptr);
        m->buttonsargs("select");
        Frames(2);
        engine::GameObject* list = Object("Canvas/Level Selection/List");
        ASSERT_NE(list, nullptr);
        controller = list->GetComponent<LevelSelectionController>();
        map = Object("Canvas/Level Selection/List/Scroll View/Viewport/Map");
        ASSERT_NE(map, nullptr);
    }
    void Fingers(float spread, engine::TouchPhase phase) {
        engine::Input::InjectTouch(1, phase, {640 - spread, 340});
        engine::Input::InjectTouch(2, phase, {640 + spread, 340});
        Frames(1);
    }
    float Scale() const { return map->transform()->localScale().x; }

    LevelSelectionController* controller = nullptr;
    engine::GameObject* map = nullptr;
};

TEST_F(LevelListZoomTest, CornerMarkersStandAtTheScreenCorners) {
    ASSERT_EQ(controller->cameraEdgeControllers.size(), 4u);
    const engine::Vector2 at[] = {{0, 0}, {0, 720}, {1280, 720}, {1280, 0}};
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 p =
            controller->cameraEdgeControllers[static_cast<std::size_t>(i)]->transform()->position();
        EXPECT_NEAR(p.x, at[i].x, 0.5f) << i;
        EXPECT_NEAR(p.y, at[i].y, 0.5f) << i;
    }
}

TEST_F(LevelListZoomTest, SpreadZoomsInAndPinchZoomsBackOutToTheMapsEdges) {
    Fingers(50, engine::TouchPhase::Began);
    for (float s = 60; s <= 250; s += 10) Fingers(s, engine::TouchPhase::Moved);
    const float zoomed = Scale();
    EXPECT_GT(zoomed, 2.0f);
    for (float s = 240; s >= 40; s -= 10) Fingers(s, engine::TouchPhase::Moved);
    EXPECT_LT(Scale(), zoomed * 0.75f);  // it came back out
    EXPECT_GE(Scale(), 1.0f);
    Fingers(40, engine::TouchPhase::Ended);
    Frames(1);
    EXPECT_FALSE(controller->isZooming);
}

}  // namespace
}  // namespace menumain
