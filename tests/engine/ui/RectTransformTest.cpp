/*
 * Checks how anchors, pivot, anchored position and size delta turn into screen rectangles, and how
 * a canvas scale multiplies them. Most tests build rectangles under an 800 x 600 canvas and
 * compare worldRect() with values worked out by hand. Setters are often followed directly by a
 * read with no layout pass between, so the geometry has to be current at once. A changed screen
 * size and a canvas built from JSON are read after Frame() or Layout() instead.
 */
#include "UiTestFixture.h"

namespace uitest {
namespace {

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizesPlaceRectanglesInScreenPixels) {
    Canvas* canvas = MakeCanvas();
    ExpectRect(canvas->rectTransform()->worldRect(), 0, 0, 800, 600);

    // Stretched with margins of 10 and 20.
    RectTransform* a = MakeRect("A", canvas, {0, 0}, {1, 1}, {0, 0}, {-20, -40});
    // Between stretched anchors the size delta is added to the parent's size: 800 - 20 = 780 and
    // 600 - 40 = 560, split evenly by the central pivot.
    ExpectRect(a->worldRect(), 10, 20, 790, 580);
    EXPECT_EQ(a->size(), (Vector2{780, 560}));
    // The local rectangle is measured from the pivot, so a central pivot gives symmetric bounds.
    ExpectRect(a->rect(), -390, -280, 390, 280);

    // Top-right corner, pivot in its own top-right corner.
    RectTransform* b = MakeRect("B", canvas, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
    ExpectRect(b->worldRect(), 690, 540, 790, 590);

    // Inside A, anchored to its left middle.
    RectTransform* c = MakeRect("C", a, {0, 0.5f}, {0, 0.5f}, {5, 0}, {50, 20}, {0, 0.5f});
    // A's left middle is (10, 300); 5 further right is the pivot, which is the child's own left
    // middle.
    ExpectRect(c->worldRect(), 15, 290, 65, 310);

    // A quarter-to-three-quarter column with a pivot at its bottom.
    RectTransform* d = MakeRect("D", canvas, {0.25f, 0}, {0.75f, 1}, {0, 50}, {0, -100}, {0.5f, 0});
    // The anchors span x 200..600 and the full height. The height is 600 - 100 = 500, standing on
    // a pivot 50 above the bottom.
    ExpectRect(d->worldRect(), 200, 50, 600, 550);
    EXPECT_EQ(d->offsetMin(), (Vector2{0, 50}));
    EXPECT_EQ(d->offsetMax(), (Vector2{0, -50}));

    // Corners come clockwise from the bottom left: bottom left, top left, top right, bottom right.
    Vector3 corners[4];
    b->GetWorldCorners(corners);
    EXPECT_EQ(corners[0], (Vector3{690, 540, 0}));
    EXPECT_EQ(corners[1], (Vector3{690, 590, 0}));
    EXPECT_EQ(corners[2], (Vector3{790, 590, 0}));
    EXPECT_EQ(corners[3], (Vector3{790, 540, 0}));
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("Panel", canvas, {0, 0}, {200, 100});
    RectTransform* fill = MakeRect("Fill", panel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    panel->SetSizeDelta({400, 200});
    // The stretched child has no size of its own to update; it takes the panel's new 400 x 200
    // around (400, 300).
    ExpectRect(fill->worldRect(), 200, 200, 600, 400);
    panel->SetAnchoredPosition({100, 0});
    ExpectRect(fill->worldRect(), 300, 200, 700, 400);
}

TEST_F(RectTransformTest, SetPivotKeepsTheRectangleWhereItIs) {
    Canvas* canvas = MakeCanvas();
    RectTransform* b = MakeRect("B", canvas, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
    b->SetPivot({0, 0});
    ExpectRect(b->worldRect(), 690, 540, 790, 590);
    // The pivot moved by the full size, 100 left and 50 down, so the anchored position takes up
    // the same shift: -10 - 100 and -10 - 50.
    EXPECT_EQ(b->anchoredPosition(), (Vector2{-110, -60}));
    EXPECT_EQ(b->pivot(), (Vector2{0, 0}));
    // The plain pivot change moves the rectangle around the anchored position instead.
    b->SetPivotRaw({0.5f, 0.5f});
    // The anchored position still marks the point (690, 540), which is now the centre rather than
    // the lower-left corner.
    ExpectRect(b->worldRect(), 640, 515, 740, 565);
}

TEST_F(RectTransformTest, ParentEdgeInsetAndSizeWithAnchors) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeBox("R", canvas, {0, 0}, {10, 10});
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 60);
    r->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 30, 100);
    // One call settles one axis: the top edge is 600 - 20 = 580 with 60 below it, the left edge 30
    // with 100 beside it.
    ExpectRect(r->worldRect(), 30, 520, 130, 580);
    RectTransform* s = MakeRect("S", canvas, {0, 0}, {0.5f, 1}, {0, 0}, {0, 0});
    s->SetSizeWithCurrentAnchors(0, 300);
    EXPECT_FLOAT_EQ(s->rect().width, 300);
    // The anchors are 400 apart, so a width of 300 is stored as a delta of -100.
    EXPECT_FLOAT_EQ(s->sizeDelta().x, -100);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeBox("R", canvas, {0, 0}, {100, 100});
    Vector3 p = r->transform()->localPosition();
    r->transform()->SetLocalPosition({p.x + 30, p.y - 10, p.z});
    EXPECT_EQ(r->anchoredPosition(), (Vector2{30, -10}));
    // Later re-placement keeps the moved position.
    r->SetSizeDelta({50, 50});
    // The centre is now (430, 290), and the smaller size is laid around it.
    ExpectRect(r->worldRect(), 405, 265, 455, 315);
}

// One screen size and scaler setting, with the scale expected for a reference of 800 x 600.
struct ScalerCase {
    Vector2 screen;
    ScreenMatchMode mode;
    float match;
    float scale;
};

TEST_F(RectTransformTest, CanvasScalerAtSeveralResolutionsAndMatchValues) {
    // At 1600 x 600 the width ratio is 2 and the height ratio 1. Match 0 takes the first, 1 the
    // second, and 0.5 their geometric mean, the square root of 2. Expand takes the smaller ratio
    // and Shrink the larger.
    const ScalerCase cases[] = {
        {{1600, 1200}, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {{1600, 1200}, ScreenMatchMode::MatchWidthOrHeight, 1, 2},
        {{1600, 600}, ScreenMatchMode::MatchWidthOrHeight, 0, 2},
        {{1600, 600}, ScreenMatchMode::MatchWidthOrHeight, 1, 1},
        {{1600, 600}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.41421356f},
        {{1600, 600}, ScreenMatchMode::Expand, 0, 1},
        {{1600, 600}, ScreenMatchMode::Shrink, 0, 2},
        {{400, 900}, ScreenMatchMode::MatchWidthOrHeight, 0, 0.5f},
        {{400, 900}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.5f},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = UiScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {800, 600};
    // A 100 x 50 badge in the top-right corner, 10 units in.
    RectTransform* badge = MakeRect("Badge", canvas, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1, 1});
    for (const ScalerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scaler->screenMatchMode = c.mode;
        scaler->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The canvas measures itself in units, so a scale of 2 on 1600 x 1200 leaves 800 x 600.
        Vector2 units = canvas->rectTransform()->size();
        EXPECT_NEAR(units.x, c.screen.x / c.scale, 1e-2f);
        EXPECT_NEAR(units.y, c.screen.y / c.scale, 1e-2f);
        UiRect r = badge->worldRect();
        // Margins and sizes scale alike: at scale 2 the badge ends 20 pixels from the edge and is
        // 200 wide.
        EXPECT_NEAR(r.xMax(), c.screen.x - 10 * c.scale, 1e-2f);
        EXPECT_NEAR(r.yMax(), c.screen.y - 10 * c.scale, 1e-2f);
        EXPECT_NEAR(r.width, 100 * c.scale, 1e-2f);
    }
}

TEST_F(RectTransformTest, ScreenResizeIsPickedUpByTheNextFrame) {
    Canvas* canvas = MakeCanvas();
    RectTransform* full = MakeRect("Full", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Screen::SetSize(1024, 768);
    Frame();
    ExpectRect(full->worldRect(), 0, 0, 1024, 768);
}

TEST_F(RectTransformTest, BuiltFromATemplateDescription) {
    Json description = Json::parse(R"({
        "name": "Hud",
        "components": [ {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 3},
                        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                         "referenceResolution": [400, 300], "matchWidthOrHeight": 0.5} ],
        "children": [ { "name": "Clock", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
             "pivot": [0.5, 1], "anchoredPosition": [0, -5], "sizeDelta": [120, 30]} ] } ]
    })");
    GameObject* hud = ObjectBuilder::Build(description, "test hud", nullptr);
    ASSERT_NE(hud, nullptr);
    Layout();
    auto* canvas = hud->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder, 3);
    // Both ratios are 2 (800 / 400 and 600 / 300), so the match value makes no difference.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    auto* clock = hud->transform()->Find("Clock")->gameObject()->GetComponent<RectTransform>();
    // In pixels the clock is 240 x 60, hung 10 below the top middle (400, 600).
    ExpectRect(clock->worldRect(), 280, 530, 520, 590);
}

}  // namespace
}  // namespace uitest
