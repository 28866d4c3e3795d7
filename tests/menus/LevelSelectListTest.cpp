/*
 * Drives the level list through real components: stored progress goes in first, the list object is
 * then activated, and the items, the scroll view and the menu are read back. Build leaves the list
 * inactive so that a test can set progress before Open switches it on and runs a frame. The pinch
 * tests add a camera and a scaler ahead of that step, then feed two touches one frame at a time.
 * The snap ratios and the scale limits are also checked as plain arithmetic, with no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/PrefKeys.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"
#include "menus/levels/CameraEdgeController.h"
#include "menus/levels/LevelItem.h"
#include "menus/levels/LevelSelectionController.h"
#include "menus/widgets/PinchScale.h"
#include "menus/widgets/ScrollRectController.h"
#include "tests/menus/LevelSelectFixture.h"

namespace levelselectlisttest {

using levelmenustest::MenuFixture;

// The level list as the menu has it: a canvas, a scroll view over the map panel holding
// forty level buttons in rows of five, three stars each, and the list controller.
class LevelListTest : public MenuFixture {
protected:
    // Rows of five make eight rows; at 160 units each they take 1280 of the map's 1600 height.
    static constexpr int kLevels = 40;

    void Build() {
        engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvasObject->AddComponent<engine::Canvas>();

        engine::GameObject* view = engine::GameObject::Create("Scroll View", canvasObject->transform());
        auto* viewRect = view->AddComponent<engine::RectTransform>();
        viewRect->SetSizeDelta({800, 400});
        scroll = view->AddComponent<engine::ScrollRect>();
        engine::GameObject* mapObject = engine::GameObject::Create("Map", view->transform());
        map = mapObject->AddComponent<engine::RectTransform>();
        // The map hangs from its top left corner, as do the buttons, so positions run right and
        // down from there. Its 1600 height in a 400 view leaves 1200 units to scroll, the divisor
        // in the expected snap ratios.
        map->SetAnchors({0, 1}, {0, 1});
        map->SetPivotRaw({0, 1});
        map->SetSizeDelta({800, 1600});
        scroll->content = map;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
        // Without inertia the content does not coast on, which keeps the settled position
        // comparable with the snap target.
        scroll->inertia = false;
        snapper = view->AddComponent<ScrollRectController>();
        snapper->scrollRect = scroll;
        snapper->contentPanel = map;

        engine::GameObject* list = engine::GameObject::Create("Levels", canvasObject->transform());
        // The controller is added to an inactive object so that it does not start before its map,
        // snapper and items are in place.
        list->SetActive(false);
        controller = list->AddComponent<LevelSelectionController>();
        controller->map = map;
        controller->scrollRectController = snapper;
        for (int n = 1; n <= kLevels; ++n) {
            engine::GameObject* b = MakeButton("Level " + std::to_string(n), mapObject->transform());
            auto* rt = b->GetComponent<engine::RectTransform>();
            rt->SetAnchors({0, 1}, {0, 1});
            rt->SetSizeDelta({120, 120});
            // Column and row come from the zero-based index: level 25 has 24 % 5 = 4 and 24 / 5 =
            // 4, so it sits at x 720, y -720.
            rt->SetAnchoredPosition({80.0f + 160.0f * static_cast<float>((n - 1) % 5),
                                     -80.0f - 160.0f * static_cast<float>((n - 1) / 5)});
            auto* item = b->AddComponent<LevelItem>();
            item->levelIndex = n;
            item->btn = b->GetComponent<engine::Button>();
            item->levelBG = b->GetComponent<engine::Image>();
            item->backgrounds = {"level:current", "level:locked", "level:played"};
            item->levelText = MakeText("Number", "", b->transform());
            // Stars and border start hidden, so one that shows later was switched on by the item.
            for (int s = 0; s < 3; ++s) item->stars.emplace_back(Panel("Star " + std::to_string(s), false));
            engine::GameObject* border = Panel("Border", false);
            item->selecttingBorder = border;
            controller->AddLevelItem(item);
            items.push_back(item);
        }
    }

    void Open() {
        // Activation only counts as a change if the list was inactive, so a test that opens it
        // twice must deactivate it in between.
        controller->gameObject()->SetActive(true);
        Frames(1);
    }

    int StarsShown(const LevelItem* item) const {
        int n = 0;
        for (const auto& s : item->stars) n += Shown(s) ? 1 : 0;
        return n;
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* map = nullptr;
    ScrollRectController* snapper = nullptr;
    LevelSelectionController* controller = nullptr;
    std::vector<LevelItem*> items;
};

TEST_F(LevelListTest, ItemsShowPlayedCurrentAndLockedFromTheProgress) {
    // The stored value is the highest level finished: with 7, level 7 is played, 8 is current and
    // 9 is locked. With 0, level 1 is current, and with 40 no level is.
    struct Case {
        int highest;
        int level;
        LevelState state;
        const char* sprite;
        bool border;
    };
    const Case cases[] = {
        {0, 1, LevelState::Current, "level:current", true},   {0, 2, LevelState::Locked, "level:locked", false},
        {0, 40, LevelState::Locked, "level:locked", false},   {7, 7, LevelState::Played, "level:played", false},
        {7, 8, LevelState::Current, "level:current", true},   {7, 9, LevelState::Locked, "level:locked", false},
        {40, 40, LevelState::Played, "level:played", false},  {40, 1, LevelState::Played, "level:played", false},
    };
    MakeMenu();
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE("highest " + std::to_string(c.highest) + ", level " + std::to_string(c.level));
        GameConfiguration::SetLevelHightest(c.highest);
        // The same items serve all the cases, so each case must overwrite what the last one left;
        // closing the list first makes Open a real activation.
        controller->gameObject()->SetActive(false);
        Open();
        const LevelItem* item = items[static_cast<std::size_t>(c.level - 1)];
        EXPECT_EQ(item->levelState, c.state);
        EXPECT_EQ(item->levelBG->spriteName(), c.sprite);
        EXPECT_EQ(Shown(item->selecttingBorder), c.border);
        EXPECT_EQ(item->levelText->text(), std::to_string(c.level));
    }
    // With every level done no item carries the border.
    for (const LevelItem* item : items) EXPECT_FALSE(Shown(item->selecttingBorder)) << item->levelIndex;
}

TEST_F(LevelListTest, PlayedLevelsShowTheirEarnedStars) {
    MakeMenu();
    Build();
    // Levels 1 to 9 are played and level 10 is current.
    GameConfiguration::SetLevelHightest(9);
    engine::Preferences::SetInt(PrefKeys::Star(7), 2);
    engine::Preferences::SetInt(PrefKeys::Star(3), 3);
    engine::Preferences::SetInt(PrefKeys::Star(12), 3);  // a locked level shows none, whatever is stored
    Open();
    EXPECT_EQ(StarsShown(items[6]), 2);
    EXPECT_EQ(StarsShown(items[2]), 3);
    // Level 1 is played but has no stored stars, which reads as zero.
    EXPECT_EQ(StarsShown(items[0]), 0);
    EXPECT_EQ(StarsShown(items[9]), 0);  // current
    EXPECT_EQ(StarsShown(items[11]), 0);
}

TEST_F(LevelListTest, ClickingTheCurrentLevelStartsItAndALockedOneDoesNothing) {
    MainMenu* menu = MakeMenu();
    Build();
    GameConfiguration::SetLevelHightest(3);
    Open();
    // 2 is neither of the levels clicked below, so a change made by either click can be seen.
    MainMenu::CurrentLevel = 2;
    items[5]->btn->onClick.Invoke();  // level 6: locked, no listener
    EXPECT_FALSE(LevelStarted(menu));
    items[5]->ItemSelected();  // re-checks the state
    EXPECT_FALSE(LevelStarted(menu));
    EXPECT_EQ(MainMenu::CurrentLevel, 2);

    items[3]->btn->onClick.Invoke();  // level 4: current
    EXPECT_TRUE(LevelStarted(menu));
    EXPECT_EQ(MainMenu::CurrentLevel, 4);
    EXPECT_EQ(GameManager::star, 3);
}

TEST_F(LevelListTest, TheMenuRefusesALockedLevelWhoeverAsks) {
    MainMenu* menu = MakeMenu();
    GameConfiguration::SetLevelHightest(3);
    // No list is built here, so the refusal has to come from LoadLevel itself and not from an
    // item's state.
    menu->LoadLevel(5);
    EXPECT_FALSE(LevelStarted(menu));
    menu->LoadLevel(4);
    EXPECT_TRUE(LevelStarted(menu));
    EXPECT_EQ(MainMenu::CurrentLevel, 4);
}

TEST_F(LevelListTest, ReopeningTheListKeepsOneClickListenerPerItem) {
    MakeMenu();
    Build();
    GameConfiguration::SetLevelHightest(3);
    Open();
    controller->gameObject()->SetActive(false);
    // The level became locked meanwhile (progress wiped): the old listener must be gone.
    GameConfiguration::SetLevelHightest(0);
    // Level 3 was played when the list opened. Calling Init directly makes the item read the wiped
    // progress while its list stays closed.
    items[2]->Init();
    MainMenu::CurrentLevel = 1;
    items[2]->btn->onClick.Invoke();
    EXPECT_EQ(MainMenu::CurrentLevel, 1);
}

TEST_F(LevelListTest, SnapTargetIsTheNextLevelClampedToTheList) {
    MakeMenu();
    Build();
    const struct {
        int highest;
        int expected;
    } cases[] = {{0, 1}, {12, 13}, {38, 39}, {39, 40}, {40, 40}};
    for (const auto& c : cases) {
        GameConfiguration::SetLevelHightest(c.highest);
        // The list has not been opened, so SnapItem must work from the progress stored at the time
        // of the call.
        ASSERT_NE(controller->SnapItem(), nullptr) << c.highest;
        EXPECT_EQ(controller->SnapItem()->levelIndex, c.expected) << c.highest;
    }
}

// The target is centred by taking off half the view, divided by content minus view, and clamped to
// 0 to 1. The vertical ratio is then flipped, as 1 is the top: a target 80 down gives 80 - 200 =
// -120, clamped to 0, so 1. An axis with no overflow gives 0 instead of a division by zero.
TEST(LevelSelectSnapTargets, RatiosOfTheOverflowWithEdgeCases) {
    const struct {
        engine::Vector2 view, content, target, expected;
    } cases[] = {
        {{800, 400}, {800, 1600}, {80, -80}, {0, 1}},         // first row: top
        {{800, 400}, {800, 1600}, {80, -1400}, {0, 0}},       // last row: bottom
        {{800, 400}, {800, 1600}, {80, -800}, {0, 0.5f}},     // (800 - 200) / 1200 down
        {{400, 400}, {1600, 400}, {800, -100}, {0.5f, 0}},    // (800 - 200) / 1200 across
        {{400, 400}, {1600, 400}, {5000, -100}, {1, 0}},      // past the end: clamped
        {{400, 400}, {400, 400}, {5000, -5000}, {0, 0}},      // content no larger than the view
    };
    for (const auto& c : cases) {
        const engine::Vector2 t = ScrollRectController::SnapTargets(c.view, c.content, c.target);
        EXPECT_NEAR(t.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(t.y, c.expected.y, 1e-5f);
        EXPECT_TRUE(std::isfinite(t.x) && std::isfinite(t.y));
    }
}

TEST_F(LevelListTest, OpeningEasesTheViewToTheCurrentLevelAndStops) {
    MakeMenu();
    Build();
    GameConfiguration::SetLevelHightest(24);  // level 25: the last of row 5 of 8
    Open();
    EXPECT_TRUE(snapper->isSnapping);
    // Level 25 lies 720 down, so the ratio is 1 - 520 / 1200, about 0.567.
    const float target = snapper->newTargetVerticalValue;
    EXPECT_NEAR(target, 1 - (720.0f - 200.0f) / 1200.0f, 1e-4f);
    Frames(2);
    const float early = scroll->verticalNormalizedPosition();
    // The view must still be short of the target here; a jump straight to it would fail.
    EXPECT_GT(std::abs(early - target), 0.001f);
    // 120 frames are two seconds of game time. The tolerance of 0.002 allows about 2.4 units of
    // the 1200 that scroll.
    Frames(120);
    EXPECT_FALSE(snapper->isSnapping);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), target, 0.002f);
}

TEST(LevelSelectPinchScale, ScaleStaysWithinItsLimits) {
    PinchScale pinch;
    pinch.minScale = 1;
    pinch.maxScale = 3;
    const struct {
        // The product is clamped after multiplying: 2.5 * 1.5 = 3.75 is held at 3, and 1.2 * 0.5 =
        // 0.6 is raised to 1.
        float current, factor, expected;
    } cases[] = {{1, 1.5f, 1.5f}, {2.5f, 1.5f, 3}, {3, 2, 3}, {1.2f, 0.5f, 1}, {1, 0.9f, 1}, {2, 0.75f, 1.5f}};
    for (const auto& c : cases) EXPECT_NEAR(pinch.Scaled(c.current, c.factor), c.expected, 1e-5f);
}

// Two fingers: the pinch and the zoom it drives, with the corner markers.
class LevelListPinchTest : public LevelListTest {
protected:
    // The camera and the scaler are handed to the controller before Open, so both are there when
    // it first runs.
    void SetUp() override {
        MakeMenu();
        Build();
        engine::GameObject* cam = engine::GameObject::Create("UI Camera");
        camera = cam->AddComponent<engine::Camera>();
        // One world unit per pixel, looking at the canvas plane from in front.
        camera->projection = engine::Projection::Orthographic;
        // Orthographic size is half the visible height, so 360 covers the 720 pixels of the
        // screen. Centred on (640, 360), the view has its corners at (0, 0) and (1280, 720).
        camera->orthographicSize = 360;
        cam->transform()->SetPosition({640, 360, -100});
        controller->uiCamera = camera;
        zoom = map->gameObject()->AddComponent<PinchScale>();
        controller->leanPinchScale = zoom;
        Open();
    }

    // The fingers stay level and equally far from x 640, so their midpoint never moves and their
    // distance is twice the spread. Each call runs one frame, so that every phase is seen by an
    // update.
    void Fingers(float spread, engine::TouchPhase phase) {
        engine::Input::InjectTouch(1, phase, {640 - spread, 360});
        engine::Input::InjectTouch(2, phase, {640 + spread, 360});
        Frames(1);
    }

    engine::Camera* camera = nullptr;
    PinchScale* zoom = nullptr;
};

TEST_F(LevelListPinchTest, CornerMarkersSitAtTheCameraCorners) {
    ASSERT_EQ(controller->cameraEdgeControllers.size(), 4u);
    // The order matters, as other tests take index 0 to be the left bottom corner.
    const char* names[] = {"leftBottom", "leftTop", "rightTop", "rightBottom"};
    const engine::Vector3 at[] = {{0, 0, 0}, {0, 720, 0}, {1280, 720, 0}, {1280, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        auto* marker = controller->cameraEdgeControllers[static_cast<std::size_t>(i)].get();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->gameObject()->name, names[i]);
        const engine::Vector3 p = marker->transform()->position();
        EXPECT_NEAR(p.x, at[i].x, 0.01f);
        EXPECT_NEAR(p.y, at[i].y, 0.01f);
        // The markers belong in the canvas plane at z 0, although the camera stands at z -100.
        EXPECT_EQ(p.z, 0.0f);
    }
}

TEST_F(LevelListPinchTest, SpreadingZoomsInWithinTheLimitAndReleaseRecentres) {
    zoom->maxScale = 2;
    Fingers(50, engine::TouchPhase::Began);
    for (float s = 60; s <= 400; s += 10) Fingers(s, engine::TouchPhase::Moved);
    EXPECT_TRUE(controller->isZooming);
    // Dragging is off during a zoom, so the same two fingers cannot scroll the list as well.
    EXPECT_FALSE(scroll->draggable);
    EXPECT_NEAR(map->transform()->localScale().x, 2.0f, 1e-4f);  // would be 8 without the limit
    EXPECT_NE(map->pivot().x, 0.5f);

    Fingers(400, engine::TouchPhase::Ended);
    // The frame inside Fingers still carries the Ended touches; this one runs after them.
    Frames(1);
    EXPECT_FALSE(controller->isZooming);
    EXPECT_TRUE(scroll->draggable);
    EXPECT_EQ(map->pivot().x, 0.5f);
    EXPECT_EQ(map->pivot().y, 0.5f);
}

TEST_F(LevelListPinchTest, PinchingInIsBlockedAtTheEdgeButSpreadingIsNot) {
    map->transform()->SetLocalScale({2, 2, 1});
    // One corner at the edge is enough to block the pinch.
    controller->cameraEdgeControllers[0]->isAtEdge = true;
    // The markers look again after each frame's update; keep them on the edge.
    for (auto& m : controller->cameraEdgeControllers) m->SetEnabled(false);
    Fingers(200, engine::TouchPhase::Began);
    Fingers(150, engine::TouchPhase::Moved);
    EXPECT_FALSE(zoom->enabled());
    Fingers(100, engine::TouchPhase::Moved);
    // Had the last move counted, going from 150 to 100 would have brought the scale down to about
    // 1.33.
    EXPECT_NEAR(map->transform()->localScale().x, 2.0f, 1e-4f);

    Fingers(150, engine::TouchPhase::Moved);  // spreading out again
    EXPECT_TRUE(zoom->enabled());
    // The move that reverses direction switches the scaler back on; growth is checked only after a
    // further move, so it does not matter whether the reversing move scales too.
    Fingers(200, engine::TouchPhase::Moved);
    EXPECT_GT(map->transform()->localScale().x, 2.0f);
}

TEST_F(LevelListPinchTest, AMarkerSeesOnlyObjectsTaggedAsTheMapEdge) {
    CameraEdgeController* corner = controller->cameraEdgeControllers[0].get();
    // With its own updates off, the marker looks only when the test calls Look, so the flag cannot
    // change during the frames run below.
    corner->SetEnabled(false);
    corner->Look();
    EXPECT_FALSE(corner->isAtEdge);  // nothing ahead

    engine::GameObject* other = engine::GameObject::Create("Panel");
    // The box is centred on the left bottom corner, 10 units beyond the marker on the side away
    // from the camera.
    other->transform()->SetPosition({0, 0, 10});
    other->AddComponent<engine::BoxCollider>()->size = {50, 50, 1};
    // Physics needs to step before a query can be expected to find the new collider.
    Frames(2);
    corner->Look();
    EXPECT_FALSE(corner->isAtEdge);
    corner->isAtEdge = true;
    corner->Look();
    EXPECT_TRUE(corner->isAtEdge);  // something else ahead leaves the flag as it was

    other->tag = CameraEdgeController::kEdgeTag;
    // Cleared first, so that a true flag can only come from the look that follows.
    corner->isAtEdge = false;
    corner->Look();
    EXPECT_TRUE(corner->isAtEdge);
}

}  // namespace levelselectlisttest
