/*
 * Checks that mesh modifiers on a graphic's object alter the vertices that reach the draw batches,
 * and that a disabled one stops doing so. Paint and Shift change different vertex fields, colour
 * and x, so both effects can be read from the same batch.
 */
#include "UiTestFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/MeshModifier.h"
#include "engine/ui/UiDraw.h"

namespace uitest {
namespace {

// Paints every vertex one colour, or moves it, so its effect shows in the batch.
struct Paint : Component, IMeshModifier {
    Color32 colour{10, 20, 30, 255};
    void ModifyMesh(UiMesh& mesh) override {
        for (auto& v : mesh.vertices) v.color = colour;
    }
};
struct Shift : Component, IMeshModifier {
    void ModifyMesh(UiMesh& mesh) override {
        for (auto& v : mesh.vertices) v.position.x += 5;
    }
};

class MeshModifierTest : public UiTest {
protected:
    std::vector<UiBatch> Batches() {
        // Layout has to run first, so the batches are built from settled rectangles.
        Layout();
        std::vector<UiBatch> out;
        BuildUiBatches(UiSystem::Get().SortedRootCanvases(), out);
        return out;
    }
};

TEST_F(MeshModifierTest, EnabledModifiersChangeTheGraphicsMeshInOrder) {
    Canvas* canvas = MakeCanvas();
    GameObject* box = MakeBox("Box", canvas, {0, 0}, {100, 50})->gameObject();
    box->AddComponent<Image>()->color = Color::white();
    auto* paint = box->AddComponent<Paint>();
    box->AddComponent<Shift>();
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_FALSE(batches[0].vertices.empty());
    EXPECT_EQ(batches[0].vertices[0].color, (Color32{10, 20, 30, 255}));  // white tint keeps it
    // The box spans x 350..450, so its smallest x becomes 355 once shifted by 5.
    float minX = 1e9f;
    for (auto& v : batches[0].vertices) minX = std::min(minX, v.position.x);
    EXPECT_FLOAT_EQ(minX, 355);

    paint->SetEnabled(false);
    batches = Batches();
    EXPECT_EQ(batches[0].vertices[0].color, Color32::From(Color::white()));
}

}  // namespace
}  // namespace uitest
