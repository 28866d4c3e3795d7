/*
 * Checks the bottom-to-top colouring of a label by handing small hand-made meshes straight to
 * ModifyMesh and reading the vertex colours back, so no frame has to run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "menus/garage/myGradient.h"

namespace hudgradient {

using engine::Color32;

TEST(HudGradientTest, BlendsFromTheLowestToTheHighestVertex) {
    engine::Engine e;
    auto* g = engine::GameObject::Create("Label")->AddComponent<myGradient>();
    g->topColor = {1, 0.5f, 0, 1};     // 255 128 0 255
    g->bottomColor = {0, 0, 1, 0.5f};  // 0 0 255 128
    engine::UiMesh mesh;
    for (float y : {-20.0f, 30.0f, 80.0f}) mesh.Add({0, y}, {0, 0}, Color32{9, 9, 9, 9});
    g->ModifyMesh(mesh);
    EXPECT_EQ(mesh.vertices[0].color, (Color32{0, 0, 255, 128}));
    // At y 30 the vertex is 50 of 100 units up: red 255 * 0.5 = 127.5 gives 127, and alpha,
    // between 128 and 255, is 191.5 and gives 191.
    EXPECT_EQ(mesh.vertices[1].color, (Color32{127, 64, 127, 191}));  // halfway, truncated
    EXPECT_EQ(mesh.vertices[2].color, (Color32{255, 128, 0, 255}));
}

TEST(HudGradientTest, FlatAndEmptyMeshes) {
    engine::Engine e;
    auto* g = engine::GameObject::Create("Label")->AddComponent<myGradient>();
    engine::UiMesh empty;
    g->ModifyMesh(empty);  // nothing to colour
    EXPECT_TRUE(empty.vertices.empty());
    // Both vertices lie at y 5, so there is no height to divide by.
    engine::UiMesh flat;
    flat.Add({0, 5}, {0, 0}, Color32{});
    flat.Add({9, 5}, {0, 0}, Color32{});
    g->ModifyMesh(flat);
    EXPECT_EQ(flat.vertices[1].color, (Color32{0, 0, 0, 255}));  // the bottom colour (defaults)
}

}  // namespace hudgradient
