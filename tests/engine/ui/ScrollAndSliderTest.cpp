/*
 * Drives a scroll view with its scrollbar, and a slider, through both their setters and injected
 * pointer input, then checks values and screen rectangles. In the scroll tests the content's
 * anchored y is the scroll offset: 0 shows the top and 400, the 600 high column less the 200 high
 * view, shows the end. The normalized position runs the other way, from 1 at the top to 0 at the
 * end. Content changes reach the scrollbar in the next Frame(), while a scrollbar change moves the
 * content at once.
 */
#include "UiTestFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

namespace uitest {
namespace {

class ScrollViewTest : public UiTest {
protected:
    // A 200 x 200 viewport centred on the screen (screen x 300..500, y 200..400) showing the
    // top of a 200 x 600 column, and a vertical scrollbar to its right.
    ScrollViewTest() {
        canvas = MakeCanvas();
        RectTransform* root = MakeBox("Scroll", canvas, {0, 0}, {200, 200});
        root->gameObject()->AddComponent<Image>();
        scroll = root->gameObject()->AddComponent<ScrollRect>();
        view = MakeRect("Viewport", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        view->gameObject()->AddComponent<RectMask2D>();
        // Anchored and pivoted at the view's top edge, so raising the anchored y slides the column
        // up and reveals what lies below.
        content = MakeRect("Content", view, {0, 1}, {1, 1}, {0, 0}, {0, 600}, {0.5f, 1});
        RectTransform* track = MakeBox("Scrollbar", canvas, {120, 0}, {20, 200});
        track->gameObject()->AddComponent<Image>();
        RectTransform* handle = MakeRect("Handle", track, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        handle->gameObject()->AddComponent<Image>();
        bar = track->gameObject()->AddComponent<Scrollbar>();
        bar->direction = SliderDirection::BottomToTop;
        bar->handleRect = handle;
        this->handle = handle;
        scroll->content = content;
        scroll->viewport = view;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        // Without inertia the content stays where a drag leaves it, which lets tests compare exact
        // offsets.
        scroll->inertia = false;
        scroll->verticalScrollbar = bar;
        // Re-enable so the scrollbar is hooked up.
        scroll->SetEnabled(false);
        scroll->SetEnabled(true);
        Frame();
    }
    // Presses, moves in equal steps and releases at the end point; the last step lands exactly on
    // it. With fewer than one step the pointer would be released there without a move beforehand.
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        MouseDown(from);
        for (int i = 1; i <= steps; ++i)
            MouseMove(from + (to - from) * (static_cast<float>(i) / steps));
        MouseUp(to);
    }

    Canvas* canvas;
    ScrollRect* scroll;
    RectTransform* view;
    RectTransform* content;
    RectTransform* handle;
    Scrollbar* bar;
};

TEST_F(ScrollViewTest, ScrollIntoViewMovesTheLeastAndStopsAtTheEdges) {
    // Rows 60 high down the column: row k spans content y -(60k + 60) .. -60k.
    std::vector<RectTransform*> rows;
    // Ten rows of 60 fill the 600 high column exactly.
    for (int k = 0; k < 10; ++k)
        rows.push_back(MakeRect("Row " + std::to_string(k), content, {0, 1}, {1, 1},
                                {0, -60.0f * k}, {0, 60}, {0.5f, 1}));
    Layout();
    // Tests whether a row lies inside the view with the margin kept at top and bottom, allowing
    // 0.01 for rounding.
    auto shown = [&](RectTransform* r, float margin) {
        UiRect v = view->worldRect(), w = r->worldRect();
        return w.y >= v.y + margin - 0.01f && w.yMax() <= v.yMax() - margin + 0.01f;
    };
    EXPECT_FALSE(scroll->ScrollIntoView(*rows[1]));  // already in the view
    // Row 5 covers 300..360 down the column. With the margin its bottom must be at 365, so the
    // least offset is 365 - 200 = 165.
    ASSERT_TRUE(scroll->ScrollIntoView(*rows[5], 5));
    Layout();
    EXPECT_TRUE(shown(rows[5], 5));
    // It came up from below: its bottom sits at the view's bottom margin.
    EXPECT_NEAR(rows[5]->worldRect().y, view->worldRect().y + 5, 0.01f);
    // At offset 165 row 2, covering 120..180, is cut off at the top, so the offset drops to 120
    // and the row's top meets the view's top.
    ASSERT_TRUE(scroll->ScrollIntoView(*rows[2]));
    Layout();
    EXPECT_NEAR(rows[2]->worldRect().yMax(), view->worldRect().yMax(), 0.01f);
    // The last row with a margin would take the content past its end: it stops there.
    ASSERT_TRUE(scroll->ScrollIntoView(*rows[9], 20));
    Layout();
    // Row 9 with its margin would ask for 620 - 200 = 420, beyond the limit of 400.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    Frame();  // the scrollbar follows
    EXPECT_NEAR(bar->value(), 0, 1e-4f);
}

TEST_F(ScrollViewTest, NormalizedPositionAndScrollbarFollowTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // at the top
    // The handle's share of the track is the visible share of the content, 200 / 600, about 66.7
    // pixels.
    EXPECT_NEAR(bar->size(), 1.0f / 3, 1e-4f);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    ExpectRect(handle->worldRect(), 510, 400 - 200.0f / 3, 530, 400);

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    Frame();
    EXPECT_NEAR(bar->value(), 0, 1e-4f);
    ExpectRect(handle->worldRect(), 510, 200, 530, 200 + 200.0f / 3);

    // The scrollbar drives the content back.
    bar->SetValue(0.5f);
    // Half of the 400 range, and already in place without a frame in between.
    EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollViewTest, ClampedDraggingStopsAtTheEnds) {
    Drag({400, 250}, {400, 350});  // pull the content up by 100
    EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3f);
    Frame();
    // An offset of 100 out of 400 is a quarter of the way down: 1 - 0.25.
    EXPECT_NEAR(bar->value(), 0.75f, 1e-4f);
    // Three pulls of 180 ask for more than the range, so the offset goes from 100 to 280 and then
    // holds at 400. The pulls back give 220, 40 and 0.
    Drag({400, 210}, {400, 390});
    Drag({400, 210}, {400, 390});
    Drag({400, 210}, {400, 390});
    EXPECT_NEAR(content->anchoredPosition().y, 400, 1e-3f);
    Drag({400, 390}, {400, 210});
    Drag({400, 390}, {400, 210});
    Drag({400, 390}, {400, 210});
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // The horizontal axis is off.
    Drag({350, 300}, {450, 300});
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
}

TEST_F(ScrollViewTest, ElasticContentSpringsBackAfterTheDrag) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Drag({400, 350}, {400, 250});  // pull past the top
    float over = content->anchoredPosition().y;
    EXPECT_LT(over, 0);
    EXPECT_GT(over, -100);  // rubber-banded, less than the pointer moved
    // The content returns by itself over the following frames, even with inertia off.
    Frame(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST_F(ScrollViewTest, DraggingOverAButtonScrollsInsteadOfClicking) {
    int clicks = 0;
    RectTransform* item = MakeRect("Item", content, {0, 1}, {1, 1}, {0, -50}, {0, 60}, {0.5f, 1});
    item->gameObject()->AddComponent<Image>();
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Frame();
    // The button covers y 290..350 and travels with the pointer, so the release at 380 is still
    // over it. The click is missing because the press became a drag.
    Drag({400, 330}, {400, 380});
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition().y, 50, 1e-3f);
    MouseClick({400, 370});
    EXPECT_EQ(clicks, 1);

    // With dragging switched off the content stays and the button takes the press.
    scroll->draggable = false;
    // After scrolling by 50 the button covers y 340..400, so 330 lies below it.
    Drag({400, 370}, {400, 330});
    EXPECT_NEAR(content->anchoredPosition().y, 50, 1e-3f);
    EXPECT_EQ(clicks, 1);  // released away from the button: no click, but no scroll either
    // Press and release are both on the button, so this short movement counts as a click.
    Drag({400, 370}, {400, 372});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollViewTest, ItemsOutsideTheViewportCannotBeClicked) {
    int clicks = 0;
    // 300 below the content's top: under the viewport's bottom edge.
    RectTransform* item =
        MakeRect("Hidden", content, {0, 1}, {1, 1}, {0, -250}, {0, 60}, {0.5f, 1});
    item->gameObject()->AddComponent<Image>();
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Frame();
    // The item covers y 90..150 here, so the pointer is inside its rectangle but below the
    // viewport's edge at 200.
    MouseClick({400, 130});
    EXPECT_EQ(clicks, 0);
    scroll->SetVerticalNormalizedPosition(0.5f);  // the item now spans y 290..350
    Frame();
    MouseClick({400, 320});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, TheWheelScrolls) {
    // The wheel event carries no position, so the pointer is put over the view first.
    MouseMove({400, 300});
    Input::InjectWheel({0, -2});
    Frame();
    // Two wheel steps make 40, so one step is 20 units, and a negative y scrolls towards the end.
    EXPECT_NEAR(content->anchoredPosition().y, 40, 1e-3f);
}

class SliderTest : public UiTest {
protected:
    // A 200-wide slider at screen x 300..500 with a fill and a handle.
    SliderTest() {
        Canvas* canvas = MakeCanvas();
        RectTransform* root = MakeBox("Slider", canvas, {0, 0}, {200, 20});
        root->gameObject()->AddComponent<Image>();
        // Both areas fill the slider, so a normalized value maps straight to x = 300 + 200 *
        // value.
        RectTransform* fillArea = MakeRect("Fill Area", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        fill = MakeRect("Fill", fillArea, {0, 0}, {0, 1}, {0, 0}, {0, 0});
        fill->gameObject()->AddComponent<Image>();
        RectTransform* handleArea = MakeRect("Handle Area", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        handle = MakeRect("Handle", handleArea, {0, 0}, {0, 1}, {0, 0}, {20, 0});
        handle->gameObject()->AddComponent<Image>();
        slider = root->gameObject()->AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
    // Values passed to onValueChanged, in the order they arrived.
    std::vector<float> changes;
};

// Covers clamping at both ends, rounding to whole numbers and ranges that do not start at 0. For
// example, 12.5 in 10..20 is a quarter of the way, so the fill ends at x 350.
TEST_F(SliderTest, ValuesMapOntoTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, value, normalized;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f, 0.25f},
        {0, 1, false, 2, 1, 1},
        {0, 1, false, -1, 0, 0},
        {10, 20, false, 12.5f, 12.5f, 0.25f},
        {0, 10, true, 3.4f, 3, 0.3f},
        {0, 10, true, 3.6f, 4, 0.4f},
        {-50, 50, false, 0, 0, 0.5f},
        {0, 1500, false, 750, 750, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        slider->SetWholeNumbers(c.whole);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        // The value is set last because the range changes one end at a time: going from 0..1 to
        // 10..20, the minimum is briefly above the maximum.
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_NEAR(slider->normalizedValue(), c.normalized, 1e-6f);
        EXPECT_NEAR(fill->worldRect().xMax(), 300 + 200 * c.normalized, 1e-3f);
        EXPECT_NEAR(handle->worldRect().center().x, 300 + 200 * c.normalized, 1e-3f);
    }
}

TEST_F(SliderTest, ChangesAreReportedOnceAndOnlyWhenAsked) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValueWithoutNotify(0.7f);
    // Repeating 0.5 adds no second entry, and 0.7 is stored without being reported.
    EXPECT_EQ(changes, (std::vector<float>{0.5f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    slider->SetNormalizedValue(0.1f);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValue) {
    MouseDown({350, 300});
    // (350 - 300) / 200 = 0.25; the press alone sets the value, before any movement.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    MouseMove({450, 300});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    MouseMove({900, 300});
    // The pointer is far past the right end, and the value stops at the maximum.
    EXPECT_FLOAT_EQ(slider->value(), 1);
    MouseUp({900, 300});
    slider->direction = SliderDirection::RightToLeft;
    MouseClick({350, 300});
    // Counted from the right end, x 350 is (500 - 350) / 200 = 0.75, and the fill covers 350..500.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fill->worldRect().x, 350, 1e-3f);
    // Not interactable: the pointer changes nothing.
    slider->SetInteractable(false);
    // On an interactable slider this press would give 0.25, so an unchanged 0.75 shows it was
    // ignored.
    MouseClick({450, 300});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace uitest
