#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"

namespace draw_list_test {

using namespace engine;

struct DrawListLod : ::testing::Test {
    Engine engine;
    RenderSystem* render = engine.AddSystem(CreateRenderSystem(RenderMode::Headless, 1280, 720));
    Camera* cam = nullptr;

    void SetUp() override {
        GameObject* go = GameObject::Create("Cam");
        cam = go->AddComponent<Camera>();
        cam->farClipPlane = 2000;
    }
    MeshRenderer* Round(MeshShape shape, Vector3 pos, float scale = 1) {
        GameObject* go = GameObject::Create("Round");
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(Vector3::one() * scale);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh.shape = shape;
        r->mesh.radius = 0.05f;
        r->mesh.height = 0.4f;
        r->mesh.tubeRadius = 0.02f;
        return r;
    }
    // (pixels) how far the drawn mesh's facets may be off the true surface on screen.
    float ScreenError(const DrawItem& it) const {
        float ppm = 0.5f * cam->pixelRect().height / std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f);
        float scale = it.renderer->transform()->lossyScale().x;
        return (*it.mesh)->roundError * scale * ppm / it.depth;
    }
};

// Round shapes come in levels of detail, each with fewer triangles and a larger error; the
// finest is what the description asks for.
TEST_F(DrawListLod, RoundShapesHaveCoarserLevelsDownToSixSegments) {
    for (MeshShape shape : {MeshShape::Cylinder, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Torus}) {
        MeshRenderer* r = Round(shape, {0, 0, 5});
        const Mesh* m = r->sharedMesh().get();
        int levels = 1;
        for (; m->coarser; m = m->coarser.get(), ++levels) {
            EXPECT_LT(m->coarser->triangleCount(), m->triangleCount()) << static_cast<int>(shape);
            EXPECT_GT(m->coarser->roundError, m->roundError) << static_cast<int>(shape);
            EXPECT_GT(m->roundError, 0.0f);
        }
        EXPECT_EQ(levels, 3) << "24, 12 and 6 segments, shape " << static_cast<int>(shape);
    }
    MeshRenderer* box = Round(MeshShape::Box, {0, 0, 5});
    EXPECT_EQ(box->sharedMesh()->coarser, nullptr);
    // An edited mesh drops its coarser levels, which no longer match it.
    MeshRenderer* edited = Round(MeshShape::Sphere, {0, 1, 5});
    edited->mesh.radius = 0.07f;  // a mesh of its own, shared with no other renderer here
    ASSERT_NE(edited->sharedMesh()->coarser, nullptr);
    edited->sharedMesh()->MarkChanged();
    EXPECT_EQ(edited->sharedMesh()->coarser, nullptr);
    EXPECT_EQ(edited->sharedMesh()->roundError, 0.0f);
    // Equal descriptions share the whole chain.
    EXPECT_EQ(Round(MeshShape::Capsule, {1, 0, 5})->sharedMesh(), Round(MeshShape::Capsule, {2, 0, 5})->sharedMesh());
}

// The camera draws the coarsest level within half a pixel: near shapes in full, far ones
// coarsest, a scaled-up one in full at the same distance.
TEST_F(DrawListLod, TheCameraDrawsTheCoarsestLevelWithinHalfAPixel) {
    struct Case {
        float distance, scale;
        bool finest, coarsest;
    };
    const Case cases[] = {{0.6f, 1, true, false}, {200, 1, false, true}, {200, 200, true, false}};
    for (const Case& c : cases) {
        MeshRenderer* r = Round(MeshShape::Capsule, {0, 0, c.distance}, c.scale);
        DrawList list;
        list.Build(*cam, MeshRenderer::all(), 0, false);
        ASSERT_EQ(list.opaque.size(), 1u);
        const DrawItem& it = list.opaque[0];
        EXPECT_EQ(it.mesh == &r->sharedMesh(), c.finest) << "at " << c.distance << " m";
        EXPECT_EQ((*it.mesh)->coarser == nullptr, c.coarsest) << "at " << c.distance << " m";
        Destroy(r->gameObject());
        engine.Tick(1.0 / 60);
    }
    // In between, the chosen level is the coarsest that keeps the error under half a pixel.
    for (float distance : {2.0f, 5.0f, 10.0f, 20.0f, 40.0f}) {
        MeshRenderer* r = Round(MeshShape::Sphere, {0, 0, distance});
        DrawList list;
        list.Build(*cam, MeshRenderer::all(), 0, false);
        ASSERT_EQ(list.opaque.size(), 1u);
        const DrawItem& it = list.opaque[0];
        // Measured at the sphere's near side, which is what the list uses.
        DrawItem nearSide = it;
        nearSide.depth = distance - 0.05f;
        EXPECT_LE(ScreenError(nearSide), 0.5f) << distance;
        if ((*it.mesh)->coarser) {
            DrawItem coarser = nearSide;
            coarser.mesh = &(*it.mesh)->coarser;
            EXPECT_GT(ScreenError(coarser), 0.5f) << distance;
        }
        Destroy(r->gameObject());
        engine.Tick(1.0 / 60);
    }
}

// Shadow casters pick their level by the shadow map's texel size; without a map size they
// are drawn in full.
TEST_F(DrawListLod, CastersPickTheirLevelByTheShadowMapsTexels) {
    MeshRenderer* r = Round(MeshShape::Torus, {0, 0, 5});
    // A light at z = -20 looking along +z (views look down -z in clip space).
    const Matrix4x4 lightBox = Matrix4x4::Ortho(-20, 20, -20, 20, 0.05f, 80) * Matrix4x4::Scale({1, 1, -1}) *
                               Matrix4x4::TRS({0, 0, -20}, Quaternion::identity(), Vector3::one()).inverse();
    DrawList list;
    list.BuildCasters(lightBox, MeshRenderer::all());
    ASSERT_EQ(list.casters.size(), 1u);
    EXPECT_EQ(list.casters[0].mesh, &r->sharedMesh());
    list.BuildCasters(lightBox, MeshRenderer::all(), 1024);  // 4 cm texels: the coarsest
    ASSERT_EQ(list.casters.size(), 1u);
    EXPECT_EQ((*list.casters[0].mesh)->coarser, nullptr);
    list.BuildCasters(lightBox, MeshRenderer::all(), 65536);  // 0.6 mm texels: in full
    EXPECT_EQ(list.casters[0].mesh, &r->sharedMesh());
}

// Shader variants leave out what cannot show: fog on what lies wholly nearer than the fog's
// start, shadows on what lies wholly outside the shadow map's box (lit there anyway).
TEST_F(DrawListLod, VariantsLeaveOutFogAndShadowsThatCannotShow) {
    struct Case {
        const char* name;
        Vector3 pos;
        bool receives;
        bool fog, shadow;
    };
    // A box of 1 m: fog starts at 50 m along the view, the shadow box covers z 0 to 40.
    const Case cases[] = {
        {"near", {0, 0, 10}, true, false, true},
        {"across the fog's start", {0, 0, 49.8f}, true, true, false},
        {"beyond the shadow box", {0, 0, 45}, true, false, false},
        {"at the shadow box's far side", {0, 0, 40.3f}, true, false, true},
        {"receives none", {0, 0, 10}, false, false, false},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetPosition(c.pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->receiveShadows = c.receives;
    }
    const Matrix4x4 shadowBox = Matrix4x4::Ortho(-20, 20, -20, 20, 0, 40) * Matrix4x4::Scale({1, 1, -1});
    DrawList list;
    list.Build(*cam, MeshRenderer::all(), 2, true, 500, 50, &shadowBox);
    ASSERT_EQ(list.opaque.size(), std::size(cases));
    for (const DrawItem& it : list.opaque) {
        const std::string& name = it.renderer->gameObject()->name;
        const Case& c =
            *std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) { return name == k.name; });
        EXPECT_EQ((it.variant & lit_variant::kFog) != 0, c.fog) << name;
        EXPECT_EQ((it.variant & lit_variant::kShadowSoft) != 0, c.shadow) << name;
        EXPECT_TRUE(it.variant & lit_variant::kLit) << name;
    }
    // Without a box every receiver gets the shadow; hard shadows when asked for.
    list.Build(*cam, MeshRenderer::all(), 1, false);
    for (const DrawItem& it : list.opaque) {
        EXPECT_EQ((it.variant & lit_variant::kShadowHard) != 0, it.renderer->receiveShadows)
            << it.renderer->gameObject()->name;
        EXPECT_FALSE(it.variant & (lit_variant::kFog | lit_variant::kShadowSoft));
    }
}

// Only lit renderers whose bounds come within the spot light's range run its part of the
// shader; without a spot light none does.
TEST_F(DrawListLod, TheSpotLightsVariantOnlyWhereItCanReach) {
    struct Case {
        const char* name;
        Vector3 pos;
        bool lit;
        bool spot;
    };
    // A box of 1 m; the spot at z 10 reaches 6 m.
    const Case cases[] = {
        {"under it", {0, 0, 10}, true, true},
        {"its corner just inside the reach", {0, 0, 16.4f}, true, true},
        {"beyond the reach", {0, 0, 16.6f}, true, false},
        {"unlit", {0, 0, 10}, false, false},
    };
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create(c.name);
        go->transform()->SetPosition(c.pos);
        auto* r = go->AddComponent<MeshRenderer>();
        if (!c.lit) r->ownMaterial()->lit = false;
    }
    DrawList list;
    list.spot = {true, {0, 0, 10}, 6.0f};
    list.Build(*cam, MeshRenderer::all(), 0, false);
    ASSERT_EQ(list.opaque.size(), std::size(cases));
    for (const DrawItem& it : list.opaque) {
        const std::string& name = it.renderer->gameObject()->name;
        const Case& c =
            *std::find_if(std::begin(cases), std::end(cases), [&](const Case& k) { return name == k.name; });
        EXPECT_EQ((it.variant & lit_variant::kSpot) != 0, c.spot) << name;
    }
    list.spot.on = false;
    list.Build(*cam, MeshRenderer::all(), 0, false);
    for (const DrawItem& it : list.opaque) EXPECT_FALSE(it.variant & lit_variant::kSpot);
}

}  // namespace draw_list_test

namespace draw_list_test {

// What the camera draws is marked drawn for the frame (an animator culled when unseen asks);
// what it leaves out, behind it or on a layer it does not see, is not.
TEST_F(DrawListLod, DrawnObjectsAreMarkedForTheFrame) {
    MeshRenderer* ahead = Round(MeshShape::Sphere, {0, 0, 5});
    MeshRenderer* behind = Round(MeshShape::Sphere, {0, 0, -5});
    MeshRenderer* hidden = Round(MeshShape::Sphere, {0, 1, 5});
    hidden->gameObject()->SetLayer(5);
    cam->cullingMask = ~LayerMask::FromLayer(5);
    engine.RunFrames(1, 0.02);
    DrawList list;
    list.Build(*cam, MeshRenderer::all(), 0, false);
    EXPECT_TRUE(ahead->gameObject()->drawnLately());
    EXPECT_FALSE(behind->gameObject()->drawnLately());
    EXPECT_FALSE(hidden->gameObject()->drawnLately());
    engine.RunFrames(1, 0.02);  // drawn in the frame before: still lately
    EXPECT_TRUE(ahead->gameObject()->drawnLately());
    engine.RunFrames(1, 0.02);
    EXPECT_FALSE(ahead->gameObject()->drawnLately());
}

}  // namespace draw_list_test

namespace draw_list_test {

// Renderers marked as detail are seen and cast shadows at high render quality only; the
// others the same at both.
TEST_F(DrawListLod, DetailRenderersTakePartAtHighQualityOnly) {
    struct Restore {
        ~Restore() { RenderQuality::SetLevel(RenderQualityLevel::Standard); }
    } restore;
    MeshRenderer* plain = Round(MeshShape::Sphere, {0, 0, 5});
    MeshRenderer* detail = Round(MeshShape::Sphere, {0.5f, 0, 5});
    detail->detail = true;
    const Matrix4x4 lightBox =
        Matrix4x4::Ortho(-20, 20, -20, 20, 0.05f, 80) * Matrix4x4::Scale({1, 1, -1}) *
        Matrix4x4::TRS({0, 0, -20}, Quaternion::identity(), Vector3::one()).inverse();
    const struct {
        RenderQualityLevel level;
        std::size_t drawn;
    } cases[] = {{RenderQualityLevel::Standard, 1},
                 {RenderQualityLevel::High, 2},
                 {RenderQualityLevel::Standard, 1}};
    for (const auto& c : cases) {
        RenderQuality::SetLevel(c.level);
        DrawList list;
        list.Build(*cam, MeshRenderer::all(), 0, false);
        list.BuildCasters(lightBox, MeshRenderer::all());
        auto has = [](const std::vector<DrawItem>& items, MeshRenderer* r) {
            return std::any_of(items.begin(), items.end(),
                               [r](const DrawItem& it) { return it.renderer == r; });
        };
        EXPECT_EQ(list.opaque.size(), c.drawn);
        EXPECT_EQ(list.casters.size(), c.drawn);
        EXPECT_TRUE(has(list.opaque, plain) && has(list.casters, plain));
        EXPECT_EQ(has(list.opaque, detail), c.level == RenderQualityLevel::High);
        EXPECT_EQ(has(list.casters, detail), c.level == RenderQualityLevel::High);
    }
}

}  // namespace draw_list_test

namespace draw_list_test {

// Repeated scenery: instanced renderers of one mesh and material become one batch holding every
// visible one's matrices; another material, another batch; the ones out of view are culled
// before batching; renderers not marked instanced stay single draws.
TEST_F(DrawListLod, InstancedRenderersOfOneMeshAndMaterialDrawAsOneBatch) {
    auto shared = std::make_shared<Material>();
    auto other = std::make_shared<Material>();
    auto make = [&](Vector3 pos, const std::shared_ptr<Material>& m, bool instanced) {
        MeshRenderer* r = Round(MeshShape::Box, pos);
        r->instanced = instanced;
        r->SetSharedMaterial(m);
        return r;
    };
    make({0, 0, 5}, shared, true);
    make({1, 0, 8}, shared, true);
    make({-1, 0, 12}, shared, true);
    make({0, 0, -20}, shared, true);  // behind the camera
    make({0, 0, 6}, other, true);
    make({0, 0, 7}, shared, false);
    DrawList list;
    list.Build(*cam, MeshRenderer::all(), 0, false);
    ASSERT_EQ(list.batches.size(), 2u);
    EXPECT_EQ(list.opaque.size(), 1u);
    EXPECT_EQ(list.culled, 1);
    std::uint32_t total = 0;
    for (const DrawItem& b : list.batches) {
        EXPECT_TRUE(b.variant & lit_variant::kInstanced);
        total += b.instanceCount;
        if (b.material == shared.get()) {
            ASSERT_EQ(b.instanceCount, 3u);
            // Front to back inside the batch: the nearest first, its translation in column 3.
            EXPECT_FLOAT_EQ(list.instances[b.instanceFirst * kInstanceFloats + 14], 5.0f);
            EXPECT_FLOAT_EQ(list.instances[(b.instanceFirst + 2) * kInstanceFloats + 14], 12.0f);
        }
    }
    EXPECT_EQ(total, 4u);
    EXPECT_EQ(list.instances.size(), 4 * kInstanceFloats);
}

}  // namespace draw_list_test
