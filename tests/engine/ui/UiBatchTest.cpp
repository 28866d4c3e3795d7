/*
 * Turns small canvases into draw batches and checks their vertices, order, clip and camera. The
 * Batches helper lays the canvases out first and then builds into a new list, since the batches
 * take their positions from the finished layout. The last test does those two steps itself so that
 * it can pass one list to the builder twice.
 */
#include "UiTestFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiDraw.h"

namespace uitest {
namespace {

class UiBatchTest : public UiTest {
protected:
    // Call it again after changing an object: the returned list is a snapshot and does not follow
    // later changes.
    std::vector<UiBatch> Batches() {
        Layout();
        std::vector<UiBatch> out;
        BuildUiBatches(UiSystem::Get().SortedRootCanvases(), out);
        return out;
    }
    // The boxes have no sprite, so they share the same lack of a texture and only the clip or the
    // canvas can split them into batches.
    static Image* Box(Component* parent, const std::string& name, Vector2 centre, Vector2 size,
                      Color c) {
        Image* img = MakeBox(name, parent, centre, size)->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }
};

TEST_F(UiBatchTest, BatchesAreInScreenPixelsInDrawingOrder) {
    Canvas* canvas = MakeCanvas();
    Box(canvas, "Red", {0, 0}, {100, 50}, Color::red());
    Box(canvas, "Blue", {0, 0}, {10, 10}, Color::blue());
    auto batches = Batches();
    // Same (no) texture, same clip: one batch, red first.
    ASSERT_EQ(batches.size(), 1u);
    // Each box is two triangles of three vertices, without sharing corners, so blue starts at
    // vertex 6.
    ASSERT_EQ(batches[0].vertices.size(), 12u);
    EXPECT_EQ(batches[0].vertices[0].color, Color32::From(Color::red()));
    EXPECT_EQ(batches[0].vertices[6].color, Color32::From(Color::blue()));
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 6; ++i) {
        minX = std::min(minX, batches[0].vertices[i].position.x);
        maxX = std::max(maxX, batches[0].vertices[i].position.x);
    }
    // The canvas centre lies at pixel x 400, and the red box reaches 50 to either side of it.
    EXPECT_FLOAT_EQ(minX, 350);
    EXPECT_FLOAT_EQ(maxX, 450);

    // A canvas above starts its own batch with its sorting order.
    Canvas* top = MakeCanvas("Top", 7);
    // It could share a batch with the boxes below by texture and clip, but the canvas it belongs
    // to keeps it apart.
    Box(top, "Green", {0, 0}, {10, 10}, Color::green());
    batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[1].sortOrder, 7);
}

TEST_F(UiBatchTest, GroupsFadeAndMasksClip) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("Panel", canvas, {0, 0}, {200, 100});
    panel->gameObject()->AddComponent<RectMask2D>();
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    // Larger than the panel in both directions, so the expected clip can only come from the panel:
    // 200 x 100 around the centre at (400, 300).
    Box(panel, "Inside", {0, 0}, {300, 300}, Color::white());
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_TRUE(batches[0].clip.has_value());
    ExpectRect(*batches[0].clip, 300, 250, 500, 350);
    // Half of 255 is 127.5, which rounds up to 128.
    EXPECT_EQ(batches[0].vertices[0].color.a, 128);
    // A fully transparent group draws nothing.
    group->alpha = 0;
    EXPECT_TRUE(Batches().empty());
}

TEST_F(UiBatchTest, CameraCanvasesDrawWithTheirCamera) {
    Canvas* canvas = MakeCanvas();
    GameObject* camera = GameObject::Create("UiCamera");
    canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    Box(canvas, "Box", {0, 0}, {10, 10}, Color::white());
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    // The batch carries the very object set as the canvas's camera.
    EXPECT_EQ(batches[0].camera, camera);
}

// The UI builds into the same list every frame: what an earlier frame left there (more
// batches, a clip, a camera, vertices) must not show through.
TEST_F(UiBatchTest, ABuiltListReplacesWhatTheListHeld) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeBox("Panel", canvas, {0, 0}, {200, 100});
    auto* mask = panel->gameObject()->AddComponent<RectMask2D>();
    Box(panel, "Clipped", {0, 0}, {300, 300}, Color::white());
    Image* loose = Box(canvas, "Loose", {0, 0}, {10, 10}, Color::red());
    Layout();
    // Declared here instead of using Batches(), which would start from an empty list each time and
    // prove nothing about reuse.
    std::vector<UiBatch> out;
    BuildUiBatches(UiSystem::Get().SortedRootCanvases(), out);
    ASSERT_EQ(out.size(), 2u);  // the clipped one, then the loose one
    // Removes the clip from the first batch and the whole of the second, so the next build needs
    // less than the list already holds.
    mask->SetEnabled(false);
    loose->gameObject()->SetActive(false);
    Layout();
    BuildUiBatches(UiSystem::Get().SortedRootCanvases(), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_FALSE(out[0].clip.has_value());
    // One box's worth: vertices added after the old ones would make 12.
    EXPECT_EQ(out[0].vertices.size(), 6u);
    EXPECT_EQ(out[0].vertices[0].color, Color32::From(Color::white()));
}

}  // namespace
}  // namespace uitest
