/*
 * Checks the sprites that SpriteLibrary makes from names such as "rounded:16", and the meshes that
 * Image builds from them. Sprites are tested by sampling the alpha of their textures. Images are
 * tested by calling PopulateMesh directly and comparing triangle area, index counts and vertex
 * positions, so no frame has to run.
 */
#include "UiTestFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"

namespace uitest {
namespace {

class SpriteAndImageTest : public UiTest {
protected:
    static int Alpha(const Sprite& s, float fx, float fy) {  // fx, fy: 0..1 from the lower-left
        // A fraction of 1 would land one past the last pixel, so it is clamped. Texture rows run
        // from the top while fy runs from the bottom: with a height of 64, fy = 0 gives row 64,
        // clamped to 63, the lowest row.
        int x = std::min(static_cast<int>(fx * s.texture->width), s.texture->width - 1);
        int y = std::min(static_cast<int>((1 - fy) * s.texture->height), s.texture->height - 1);
        return s.texture->pixel(x, y)[3];
    }
    // Area covered by a mesh's triangles (UI units squared).
    static float Area(const UiMesh& m) {
        float a = 0;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Vector2 p = m.vertices[m.indices[i]].position,
                    q = m.vertices[m.indices[i + 1]].position,
                    r = m.vertices[m.indices[i + 2]].position;
            // Half the cross product of two edges. The absolute value makes the winding order
            // irrelevant, and overlapping triangles count twice, so a mesh that overlaps itself
            // shows up as too large an area.
            a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    Image* MakeImage(Vector2 size) {
        // The box is centred on its own pivot, so mesh x runs from minus half the width to plus
        // half the width. Each call also makes a new canvas.
        Canvas* canvas = MakeCanvas();
        return MakeBox("Image", canvas, {0, 0}, size)->gameObject()->AddComponent<Image>();
    }
};

TEST_F(SpriteAndImageTest, ProceduralSpritesHaveTheirShapes) {
    auto circle = SpriteLibrary::Get("circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(Alpha(*circle, 0.5f, 0.5f), 255);
    EXPECT_EQ(Alpha(*circle, 0.01f, 0.01f), 0);
    EXPECT_EQ(circle->texture->pixel(0, 0)[0], 255);  // white, so the colour tints it

    auto rounded = SpriteLibrary::Get("rounded:16");
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(Alpha(*rounded, 0.5f, 0.5f), 255);
    EXPECT_EQ(Alpha(*rounded, 0, 0), 0);       // the rounded corner
    EXPECT_EQ(Alpha(*rounded, 0.5f, 0), 255);  // the straight edge
    EXPECT_GT(rounded->border.x, 0);
    // The border is stored in texture pixels; dividing by pixelsPerUnit gives UI units, which is
    // what a sliced image's corners measure.
    EXPECT_NEAR(rounded->border.x / rounded->pixelsPerUnit, 16.5f, 0.01f);

    auto frame = SpriteLibrary::Get("frame:16:4");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Alpha(*frame, 0.5f, 0.5f), 0);     // hollow
    EXPECT_EQ(Alpha(*frame, 0.5f, 0.02f), 255);  // the line along the edge
    EXPECT_EQ(Alpha(*frame, 0, 0), 0);           // the rounded corner
    EXPECT_NEAR(frame->border.x / frame->pixelsPerUnit, 16.5f, 0.01f);
    EXPECT_EQ(SpriteLibrary::Get("frame:4:5"), nullptr);  // wider than its corner

    auto pause = SpriteLibrary::Get("icon:pause");
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(Alpha(*pause, 0.5f, 0.5f), 0);  // the gap between the bars
    EXPECT_EQ(Alpha(*pause, 0.33f, 0.5f), 255);
    EXPECT_EQ(Alpha(*pause, 0.67f, 0.5f), 255);

    auto right = SpriteLibrary::Get("arrow:right"), left = SpriteLibrary::Get("arrow:left");
    EXPECT_EQ(Alpha(*right, 0.9f, 0.5f), 255);  // the tip
    EXPECT_EQ(Alpha(*right, 0.1f, 0.5f), 0);
    EXPECT_EQ(Alpha(*left, 0.9f, 0.5f), 0);
    EXPECT_EQ(Alpha(*left, 0.1f, 0.5f), 255);

    // Both lookups must give the same object, not just an equal one.
    EXPECT_EQ(SpriteLibrary::Get("circle"), circle);  // made once
    for (const std::string& icon : SpriteLibrary::IconNames()) {
        auto s = SpriteLibrary::Get("icon:" + icon);
        ASSERT_NE(s, nullptr) << icon;
        int covered = 0;
        // Starts at byte 3 and steps by 4 to visit only the alpha bytes. The limits catch an icon
        // that came out blank or as a solid block: a 64 x 64 texture needs more than 204 and fewer
        // than 3686 covered pixels.
        for (std::size_t i = 3; i < s->texture->rgba.size(); i += 4)
            covered += s->texture->rgba[i] > 128;
        int total = s->texture->width * s->texture->height;
        EXPECT_GT(covered, total / 20) << icon;
        EXPECT_LT(covered, total * 9 / 10) << icon;
    }
}

TEST_F(SpriteAndImageTest, UnknownSpriteNamesAreReportedOnce) {
    LogCapture log;
    EXPECT_EQ(SpriteLibrary::Get("icon:nosuch"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("icon:nosuch"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("rounded:abc"), nullptr);
    EXPECT_EQ(SpriteLibrary::Get("frame:8:x"), nullptr);
    // Four lookups but three different names: the second request for "icon:nosuch" returns null
    // again without another error. The count is taken before the image below asks for that name
    // once more.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "icon:nosuch"));
    // An image with a bad sprite still draws its colour.
    Image* img = MakeImage({100, 50});
    img->SetSprite("icon:nosuch");
    UiMesh mesh;
    img->PopulateMesh(mesh);
    // The full 100 x 50 rectangle, as if no sprite had been set.
    EXPECT_NEAR(Area(mesh), 5000, 1e-2f);
}

TEST_F(SpriteAndImageTest, SlicedImagesKeepTheirCorners) {
    Image* img = MakeImage({300, 100});
    img->SetSprite("rounded:16");
    img->type = Image::Type::Sliced;
    UiMesh mesh;
    img->PopulateMesh(mesh);
    // Three columns by three rows of quads, each with two triangles of three indices.
    EXPECT_EQ(mesh.indices.size(), 9u * 6u);
    EXPECT_NEAR(Area(mesh), 300 * 100, 1e-1f);
    // The lower-left corner piece is 16.5 units square whatever the image size.
    const UiVertex& first = mesh.vertices[0];
    // In the first quad, vertex 2 is diagonally opposite vertex 0, so the differences give the
    // piece's width and height.
    const UiVertex& across = mesh.vertices[2];
    EXPECT_NEAR(across.position.x - first.position.x, 16.5f, 1e-3f);
    EXPECT_NEAR(across.position.y - first.position.y, 16.5f, 1e-3f);
    img->fillCenter = false;
    // Emptied first so that the next count covers the second pass alone. Without the centre quad
    // eight pieces remain.
    mesh.Clear();
    img->PopulateMesh(mesh);
    EXPECT_EQ(mesh.indices.size(), 8u * 6u);
    // The left and right borders together, 2 x 16.5; the image's current width of 300 plays no
    // part.
    EXPECT_FLOAT_EQ(img->preferredWidth(), 33);
}

TEST_F(SpriteAndImageTest, FilledImagesCoverTheirFillAmount) {
    Image* img = MakeImage({200, 100});
    img->type = Image::Type::Filled;
    // The expected area is the fill amount times the full 200 x 100 = 20000, whatever the method
    // or origin. A quarter is 5000, zero must leave no area, and one must cover the whole box even
    // for the radial methods.
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        float area;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, 5000},
        {Image::FillMethod::Horizontal, 1, 0.5f, 10000},
        {Image::FillMethod::Vertical, 0, 0.75f, 15000},
        {Image::FillMethod::Radial360, 0, 0.5f, 10000},
        {Image::FillMethod::Radial360, 2, 0.25f, 5000},
        {Image::FillMethod::Radial360, 0, 1, 20000},
        {Image::FillMethod::Radial360, 0, 0, 0},
        {Image::FillMethod::Radial180, 0, 1, 20000},
        {Image::FillMethod::Radial90, 0, 1, 20000},
    };
    for (const Case& c : cases) {
        // Names the failing row, since all the cases share one check.
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " origin " << c.origin
                                        << " amount " << c.amount);
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->SetFillAmount(c.amount);
        UiMesh mesh;
        img->PopulateMesh(mesh);
        EXPECT_NEAR(Area(mesh), c.area, 1);
    }
    // A horizontal fill from the left ends at the fill fraction.
    img->fillMethod = Image::FillMethod::Horizontal;
    img->fillOrigin = 0;
    img->SetFillAmount(0.25f);
    UiMesh mesh;
    img->PopulateMesh(mesh);
    float maxX = -1e9f;
    for (auto& v : mesh.vertices) maxX = std::max(maxX, v.position.x);
    // The area cannot tell which side is filled, so the right edge is checked too. The box runs
    // from -100 to 100 and a quarter of 200 is 50, which puts the edge at -50.
    EXPECT_NEAR(maxX, -100 + 50, 1e-3f);
}

TEST_F(SpriteAndImageTest, PreserveAspectFitsTheSpriteInside) {
    Image* img = MakeImage({200, 100});
    img->SetSprite("circle");
    img->preserveAspect = true;
    UiMesh mesh;
    img->PopulateMesh(mesh);
    // The circle sprite is square, so the shorter side of the box limits it: 100 x 100 inside 200
    // x 100.
    EXPECT_NEAR(Area(mesh), 100 * 100, 1e-2f);
}

}  // namespace
}  // namespace uitest
