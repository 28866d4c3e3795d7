#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSystem.h"

namespace offscreen_scene_test {

using namespace engine;

constexpr int kW = 640, kH = 360;

// The render test scene drawn offscreen. A missing OpenGL context fails every test here.
struct OffscreenScene : ::testing::Test {
    Engine engine;
    RenderSystem* render = nullptr;

    void SetUp() override {
        Resources::SetRoot(KS_SOURCE_DIR "/assets");
        RegisterRenderComponents();
        render = engine.AddSystem(CreateRenderSystem(RenderMode::Offscreen, kW, kH));
        ASSERT_TRUE(render->ok()) << "no OpenGL context offscreen: " << render->error();
        SceneManager::SetBuildScenes({"test/render"});
        SceneManager::LoadScene("test/render");
        engine.RunFrames(2);
        ASSERT_NE(Camera::main(), nullptr);
    }
    Picture Frame() {
        engine.Tick(1.0 / 60);
        auto img = render->ReadFrame();
        EXPECT_TRUE(img.has_value());
        return img ? *img : Picture{};
    }
    // The pixel a world point lands on (image rows run from the top).
    static Color32 PixelOf(const Picture& img, Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return img.At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
    }
    static float Luma(Color32 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
};

TEST_F(OffscreenScene, SkyAtTheTopShadowUnderTheBoxAndTheGlassBlended) {
    Picture img = Frame();
    ASSERT_EQ(img.width, kW);
    ASSERT_EQ(img.height, kH);

    for (int x : {10, kW / 2, kW - 10}) {
        Color32 sky = img.At(x, 4);
        EXPECT_GT(sky.b, 180) << "sky at x=" << x;
        EXPECT_GT(sky.b, sky.r + 40) << "sky at x=" << x;
    }

    // The shadow of the red box's top centre on the ground, against open lit ground.
    Vector3 d = Light::main()->transform()->forward();
    Vector3 top{-2, 1.0f, 0};
    Vector3 shadowPoint = top + d * (-top.y / d.y);
    float shadow = Luma(PixelOf(img, shadowPoint));
    float lit = Luma(PixelOf(img, {-6, 0, -4}));
    EXPECT_LT(shadow, lit * 0.75f) << "shadow " << shadow << " lit " << lit;

    // The glass box in front of the red box: the red shows through, tinted green.
    Vector3 behindGlass{-2.1f, 0.4f, -0.5f};
    Color32 withGlass = PixelOf(img, behindGlass);
    GameObject::Find("Glass Box")->GetComponent<MeshRenderer>()->SetEnabled(false);
    Color32 red = PixelOf(Frame(), behindGlass);
    EXPECT_GT(red.r, red.g + 60) << "the red box itself";
    EXPECT_LT(withGlass.r, red.r - 20) << "glass covers the red";
    EXPECT_GT(withGlass.r, red.r * 0.3f) << "red shows through";
    EXPECT_GT(withGlass.g, red.g + 20) << "green tint";
}

TEST_F(OffscreenScene, MaterialChangesAndSwitchedOffRenderersShowInTheNextFrame) {
    auto* box = GameObject::Find("Red Box")->GetComponent<MeshRenderer>();
    box->sharedMaterial()->color = Color::white();
    Color32 white = PixelOf(Frame(), {-2, 0.99f, 0});  // the box's top, lit
    EXPECT_GT(white.g, 150);
    EXPECT_GT(white.b, 150);
    box->SetEnabled(false);
    Picture img = Frame();
    Color32 behind = PixelOf(img, {-2, 0.99f, 0});
    EXPECT_LT(behind.b, 130) << "the ground behind, no white box any more";
    EXPECT_GT(render->stats().drawCalls, 5);
}

TEST_F(OffscreenScene, CanvasBatchesDrawOnTopInSortOrderInsideTheirScissor) {
    auto quad = [](float x0, float y0, float x1, float y1, Color32 c) {
        std::vector<Vertex2D> v;
        Vertex2D a{{x0, y0}, {0, 0}, c}, b{{x1, y0}, {1, 0}, c}, cc{{x1, y1}, {1, 1}, c}, d{{x0, y1}, {0, 1}, c};
        v = {a, b, cc, a, cc, d};
        return v;
    };
    DrawBatch2D blue;
    blue.vertices = quad(100, 100, 300, 200, {0, 0, 255, 255});
    blue.sortOrder = 5;
    DrawBatch2D red;
    red.vertices = quad(100, 100, 300, 200, {255, 0, 0, 255});
    red.sortOrder = 1;
    red.scissor = RectInt{100, 100, 50, 100};
    engine.Tick(1.0 / 60);
    Canvas2D::Submit(std::move(blue));
    Canvas2D::Submit(std::move(red));
    // Submitted after this frame's Render: drawn by nothing; the next frame drops them.
    Picture stale = Frame();
    EXPECT_LT(stale.At(200, kH - 150).b, 250);

    // Submit within the frame, before Render, from a component.
    struct Submitter : Behaviour {
        std::vector<DrawBatch2D> batches;
        void LateUpdate() override {
            for (auto b : batches) Canvas2D::Submit(b);
        }
    };
    auto* s = GameObject::Create("Ui")->AddComponent<Submitter>();
    DrawBatch2D b1;
    b1.vertices = quad(100, 100, 300, 200, {0, 0, 255, 255});
    b1.sortOrder = 5;
    DrawBatch2D b2;
    b2.vertices = quad(100, 100, 300, 200, {255, 0, 0, 255});
    b2.sortOrder = 1;
    DrawBatch2D b3;
    b3.vertices = quad(0, 0, 640, 360, {255, 255, 0, 255});
    b3.sortOrder = 9;
    b3.scissor = RectInt{120, 110, 10, 10};
    s->batches = {b1, b2, b3};
    Picture img = Frame();
    Color32 c = img.At(200, kH - 1 - 150);
    EXPECT_EQ(c.b, 255) << "the higher sort order is on top";
    EXPECT_EQ(c.r, 0);
    Color32 y = img.At(125, kH - 1 - 115);
    EXPECT_EQ(y.r, 255);
    EXPECT_EQ(y.g, 255) << "inside the scissor";
    Color32 outside = img.At(140, kH - 1 - 115);
    EXPECT_NE(outside.g, 255) << "outside the scissor";
}

// An overlay camera clears depth for its own 3D pass, so what it draws lies over the base
// camera's picture even behind the base's nearer geometry; an overlay with nothing of its
// layers to draw leaves the picture as it was.
TEST_F(OffscreenScene, OverlayCamerasDrawOverTheBaseWithTheirOwnDepth) {
    Camera* base = Camera::main();
    const Vector3 redCentre{-2, 0.5f, 0};
    const Picture before = Frame();

    GameObject* go = GameObject::Create("Overlay");
    go->transform()->SetPosition(base->transform()->position());
    go->transform()->SetRotation(base->transform()->rotation());
    Camera* overlay = go->AddComponent<Camera>();
    overlay->renderType = CameraRenderType::Overlay;
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = LayerMask::FromLayer(9);
    base->stack.push_back(Ref<Camera>(overlay));
    const Picture empty = Frame();
    for (Vector3 p : {redCentre, Vector3{-6, 0, -4}, Vector3{0, 6, 30}})
        EXPECT_EQ(PixelOf(empty, p), PixelOf(before, p)) << "an overlay with nothing to draw";

    // A white box on the overlay's layer, hidden from the base camera behind the red box.
    Vector3 eye = base->transform()->position();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetLayer(9);
    hidden->transform()->SetPosition(redCentre + (redCentre - eye).normalized() * 1.5f);
    auto* r = hidden->AddComponent<MeshRenderer>();
    r->mesh.size = {0.3f, 0.3f, 0.3f};
    r->color = Color::white();
    base->cullingMask = ~LayerMask::FromLayer(9);
    Color32 over = PixelOf(Frame(), redCentre);
    EXPECT_GT(over.g, 150) << "the overlay's box in front of the red box";
    EXPECT_GT(over.b, 150);
}

// The render quality, switched between frames: high smooths the edges, sharpens the shadows
// and draws the detail renderers; back at standard the frame is the standard one again.
TEST_F(OffscreenScene, HighQualitySmoothsEdgesSharpensShadowsAndDrawsDetail) {
    struct Restore {
        ~Restore() { RenderQuality::SetLevel(RenderQualityLevel::Standard); }
    } restore;
    ASSERT_EQ(RenderQuality::level(), RenderQualityLevel::Standard);
    const Picture standard = Frame();
    RenderQuality::SetLevel(RenderQualityLevel::High);
    const Picture high = Frame();
    RenderQuality::SetLevel(RenderQualityLevel::Standard);
    const Picture again = Frame();
    ASSERT_EQ(standard.rgba.size(), high.rgba.size());
    EXPECT_TRUE(standard.rgba == again.rgba) << "standard again draws the standard frame";
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Color32 a = standard.At(x, y), b = high.At(x, y);
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++differ;
        }
    EXPECT_GT(differ, 200) << "edges and shadow borders";

    const Vector3 detailAt{-5, 0.4f, -5};
    GameObject* go = GameObject::Create("Detail");
    go->transform()->SetPosition(detailAt);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh.size = {0.8f, 0.8f, 0.8f};
    r->color = Color::white();
    r->detail = true;
    const Color32 ground = PixelOf(Frame(), detailAt);
    RenderQuality::SetLevel(RenderQualityLevel::High);
    const Color32 box = PixelOf(Frame(), detailAt);
    EXPECT_GT(ground.g, ground.b + 20) << "no detail at standard: the grass";
    EXPECT_GT(box.b, ground.b + 40) << "the white detail box at high, no grass";
}

}  // namespace offscreen_scene_test
