// Surface patterns made by code: every kind tiles without a seam, the same description gives
// the same picture and another seed another one, and a bad description gives one message
// naming its material and no texture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTexture.h"

namespace proceduraltexturetest {
namespace {

using engine::PatternKind;
using engine::TexturePattern;

TEST(ProceduralNoise, WrapsAtItsPeriodAndStaysInRange) {
    for (int period : {1, 4, 16})
        for (float x : {0.0f, 0.3f, 2.7f})
            for (float y : {0.0f, 1.5f, 3.9f}) {
                float v = engine::procedural::ValueNoise(x, y, period, 9);
                EXPECT_NEAR(v, engine::procedural::ValueNoise(x + period, y - period, period, 9), 1e-5f);
                EXPECT_GE(v, 0.0f);
                EXPECT_LE(v, 1.0f);
                float g = engine::procedural::GradientNoise(x, y, period, 9);
                EXPECT_NEAR(g, engine::procedural::GradientNoise(x + period, y + 2 * period, period, 9), 1e-5f);
                EXPECT_LE(std::fabs(g), 1.0f);
            }
}

TexturePattern Pattern(PatternKind kind, int seed = 1, int size = 64) {
    TexturePattern p;
    p.kind = kind;
    p.seed = seed;
    p.size = size;
    return p;
}

// The mean colour step between two columns (or rows) of the texture.
double Step(const std::vector<std::uint8_t>& px, int n, int a, int b, bool rows) {
    double d = 0;
    for (int i = 0; i < n; ++i) {
        std::size_t p = rows ? static_cast<std::size_t>(a) * n + i : static_cast<std::size_t>(i) * n + a;
        std::size_t q = rows ? static_cast<std::size_t>(b) * n + i : static_cast<std::size_t>(i) * n + b;
        for (int c = 0; c < 3; ++c) d += std::abs(int(px[p * 4 + c]) - int(px[q * 4 + c]));
    }
    return d / n;
}

class EveryKind : public testing::TestWithParam<PatternKind> {};

TEST_P(EveryKind, TilesWithoutASeamHasDetailAndFollowsItsSeed) {
    const int n = 64;
    auto a = engine::procedural::Generate(Pattern(GetParam(), 1, n), "test");
    ASSERT_EQ(a.size(), static_cast<std::size_t>(n * n * 4));
    EXPECT_EQ(a, engine::procedural::Generate(Pattern(GetParam(), 1, n), "test"));
    EXPECT_NE(a, engine::procedural::Generate(Pattern(GetParam(), 2, n), "test"));
    // Where the texture repeats, the last column meets the first: a seam would be a larger
    // step there than between any two neighbouring columns inside.
    for (bool rows : {false, true}) {
        double inside = 0, mean = 0;
        for (int k = 0; k + 1 < n; ++k) {
            double s = Step(a, n, k, k + 1, rows);
            inside = std::max(inside, s);
            mean += s / (n - 1);
        }
        EXPECT_LE(Step(a, n, n - 1, 0, rows), inside * 1.25 + 1) << (rows ? "rows" : "columns") << ": a seam";
        EXPECT_GT(mean, 0.5) << "no detail";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKind,
                         testing::Values(PatternKind::Grass, PatternKind::Dirt, PatternKind::Rock, PatternKind::Wood,
                                         PatternKind::Metal, PatternKind::Rubber, PatternKind::Concrete,
                                         PatternKind::Panel, PatternKind::Noise, PatternKind::Crowd));

// A glow (a lamp's pool of light, added to what it covers): brightest in the middle, falling
// off steadily along a radius, nothing at the edges and corners (no seam where it is added).
TEST(ProceduralTexture, AGlowFallsOffFromTheMiddleToBlackAtTheEdges) {
    const int n = 64;
    auto g = engine::procedural::Generate(Pattern(PatternKind::Glow, 1, n), "test");
    ASSERT_EQ(g.size(), static_cast<std::size_t>(n * n * 4));
    auto at = [&](int x, int y) { return static_cast<int>(g[(static_cast<std::size_t>(y) * n + x) * 4]); };
    EXPECT_GT(at(n / 2, n / 2), 240);
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(at(k, 0), 0) << k;
        EXPECT_EQ(at(0, k), 0) << k;
    }
    for (int x = n / 2; x + 1 < n; ++x) EXPECT_GE(at(x, n / 2), at(x + 1, n / 2)) << x;
    EXPECT_GT(at(n / 2 + n / 8, n / 2), 60) << "a quarter of the way out";
}

TEST(ProceduralTexture, BadDescriptionsGiveOneMessageNamingTheMaterial) {
    struct Case {
        int size, scale;
        const char* says;
    } cases[] = {{100, 4, "size 100"}, {4, 4, "size 4"}, {2048, 4, "size 2048"}, {64, 0, "scale 0"}};
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        int sink = engine::Log::AddSink([&](const engine::LogLine& l) {
            if (l.level == engine::LogLevel::Error) errors.push_back(l.text);
        });
        auto m = engine::Material::FromJson(
            engine::Json{{"pattern", {{"kind", "wood"}, {"size", c.size}, {"scale", c.scale}}}}, "test");
        m->name = "Plank";
        EXPECT_EQ(m->ResolveTexture(), 0u);
        EXPECT_EQ(m->ResolveTexture(), 0u);  // tried once
        engine::Log::RemoveSink(sink);
        ASSERT_EQ(errors.size(), 1u) << c.says;
        EXPECT_NE(errors[0].find("material Plank"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.says), std::string::npos) << errors[0];
    }
}

TEST(ProceduralTexture, AMaterialsPatternBecomesATiledTextureOfItsSize) {
    auto m = engine::Material::FromJson(
        engine::Json{{"pattern", {{"kind", "grass"}, {"size", 32}}}, {"uvScale", 0.25}}, "test");
    engine::TextureHandle t = m->ResolveTexture();
    ASSERT_NE(t, 0u);
    int w = 0, h = 0;
    ASSERT_TRUE(engine::Canvas2D::TextureSize(t, w, h));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    EXPECT_TRUE(engine::Canvas2D::Tiled(t));
    EXPECT_FLOAT_EQ(m->uvScale, 0.25f);
    engine::Canvas2D::DestroyTexture(t);
}

}  // namespace
}  // namespace proceduraltexturetest

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace proceduraltexturetest {
namespace {

// A renderer makes its texture before its first frame, headless too: not in the frame where it
// first comes into view (a ride would stall and allocate there).
TEST(ProceduralTexture, ARendererMakesItsTextureBeforeItsFirstFrame) {
    engine::Engine e;
    e.AddSystem(engine::CreateRenderSystem(engine::RenderMode::Headless, 64, 64));
    auto* go = engine::GameObject::Create("Patterned");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    auto m = engine::Material::FromJson(engine::Json{{"pattern", {{"kind", "dirt"}, {"size", 16}}}}, "test");
    r->SetSharedMaterial(m);
    EXPECT_EQ(m->texture, 0u);
    e.RunFrames(1, 1.0 / 60);
    EXPECT_NE(m->texture, 0u);
    engine::Canvas2D::DestroyTexture(m->texture);
}

}  // namespace
}  // namespace proceduraltexturetest
