// The lights of a night scene, drawn offscreen over the render test scene: the main light
// scaled down by the scene's settings, a spot light lighting what lies in its cone and nothing
// else, and see-through materials that add their colour (a lamp's pool of light on the ground).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpotLight.h"

namespace night_light_test {

using namespace engine;

constexpr int kW = 640, kH = 360;

struct NightLight : ::testing::Test {
    Engine engine;
    RenderSystem* render = nullptr;
    // Open ground in view, away from the scene's boxes and their shadows.
    const Vector3 kInBeam{3.5f, 0, -4.5f}, kBesideBeam{-4.5f, 0, -4.5f};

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
    void TearDown() override { RenderSettings::current() = RenderSettings{}; }
    Picture Frame() {
        engine.Tick(1.0 / 60);
        auto img = render->ReadFrame();
        EXPECT_TRUE(img.has_value());
        return img ? *img : Picture{};
    }
    static Color32 PixelOf(const Picture& img, Vector3 world) {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return img.At(static_cast<int>(s.x), kH - 1 - static_cast<int>(s.y));
    }
    static float Luma(Color32 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
    // A lamp 3 m over `target`, shining straight down.
    SpotLight* Lamp(Vector3 target, float range = 10) {
        GameObject* go = GameObject::Create("Lamp");
        go->transform()->SetPosition(target + Vector3{0, 3, 0});
        go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
        auto* spot = go->AddComponent<SpotLight>();
        spot->range = range;
        spot->angle = 25;
        spot->innerAngle = 10;
        spot->intensity = 2;
        return spot;
    }
    // Night: no fog (so that pixels compare by light alone) and a dim main light.
    void Night(bool spots) {
        RenderSettings& rs = RenderSettings::current();
        rs.fog = false;
        rs.lightScale = 0.3f;
        rs.spotLights = spots;
    }
};

TEST_F(NightLight, LightScaleDimsTheMainLightDownToTheAmbient) {
    RenderSettings::current().fog = false;
    const float day = Luma(PixelOf(Frame(), kBesideBeam));
    RenderSettings::current().lightScale = 0.3f;
    const float night = Luma(PixelOf(Frame(), kBesideBeam));
    RenderSettings::current().lightScale = 0.0f;
    const float ambientOnly = Luma(PixelOf(Frame(), kBesideBeam));
    EXPECT_LT(night, day * 0.75f) << "day " << day << " night " << night;
    EXPECT_GT(night, ambientOnly + 5) << "the moon still lights a little";
    EXPECT_GT(ambientOnly, 10) << "the ambient light stays";
}

TEST_F(NightLight, ASpotLightsItsConeAndNothingBesideOrBeyondIt) {
    Night(true);
    const Picture dark = Frame();
    SpotLight* spot = Lamp(kInBeam);
    const Picture lit = Frame();
    EXPECT_GT(Luma(PixelOf(lit, kInBeam)), Luma(PixelOf(dark, kInBeam)) + 40) << "under the lamp";
    EXPECT_NEAR(Luma(PixelOf(lit, kBesideBeam)), Luma(PixelOf(dark, kBesideBeam)), 2) << "8 m beside it";
    // Half way to the cone's edge it is still lit, less than on the axis.
    const Vector3 offAxis = kInBeam + Vector3{3.0f * 0.3f, 0, 0};  // ~17 degrees out
    EXPECT_GT(Luma(PixelOf(lit, offAxis)), Luma(PixelOf(dark, offAxis)) + 5);
    EXPECT_LT(Luma(PixelOf(lit, offAxis)), Luma(PixelOf(lit, kInBeam)));

    spot->range = 2.5f;  // ends above the ground
    EXPECT_NEAR(Luma(PixelOf(Frame(), kInBeam)), Luma(PixelOf(dark, kInBeam)), 2) << "out of its range";
    spot->range = 10;
    RenderSettings::current().spotLights = false;
    EXPECT_NEAR(Luma(PixelOf(Frame(), kInBeam)), Luma(PixelOf(dark, kInBeam)), 2) << "spot lights off";
    RenderSettings::current().spotLights = true;
    spot->SetEnabled(false);
    EXPECT_NEAR(Luma(PixelOf(Frame(), kInBeam)), Luma(PixelOf(dark, kInBeam)), 2) << "the lamp switched off";
}

TEST_F(NightLight, AnAdditiveMaterialBrightensWhatItCoversByItsColour) {
    Night(false);
    const Picture before = Frame();
    GameObject* go = GameObject::Create("Pool");
    go->transform()->SetPosition(kInBeam + Vector3{0, 0.02f, 0});
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh.shape = MeshShape::Plane;
    r->mesh.size = {2, 0, 2};
    auto m = std::make_shared<Material>();
    m->color = Color{0.4f, 0.3f, 0.1f, 0.5f};  // alpha plays no part
    m->lit = false;
    m->queue = RenderQueue::Transparent;
    m->additive = true;
    r->SetSharedMaterial(m);
    const Picture after = Frame();
    const Color32 b = PixelOf(before, kInBeam), a = PixelOf(after, kInBeam);
    EXPECT_NEAR(a.r, b.r + 0.4f * 255, 3);
    EXPECT_NEAR(a.g, b.g + 0.3f * 255, 3);
    EXPECT_NEAR(a.b, b.b + 0.1f * 255, 3);
    // The same colour blended by its alpha replaces half of what is under it instead.
    m->additive = false;
    const Color32 blended = PixelOf(Frame(), kInBeam);
    EXPECT_NEAR(blended.g, 0.5f * b.g + 0.5f * 0.3f * 255, 3);
}

}  // namespace night_light_test
