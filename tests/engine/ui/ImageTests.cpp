/*
 * Checks the geometry that images and raw images generate, by building their meshes directly and
 * comparing bounds, area, triangle counts and texture coordinates. One 200 x 100 image serves each
 * test; it starts as a filled image, and the sprite test switches its type as it goes.
 */
#include <cmath>
#include <limits>
#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "tests/engine/ui/UIFixture.h"

namespace {
class ImageTest : public UIFixture {
public:
    void SetUp() override
    {
        UIFixture::SetUp();
        image = MakeImage(MakeCanvas("Canvas")->gameObject(), "Fill", {0.5f, 0.5f}, {0, 0}, {200, 100});
        image->SetType(Image::Type::Filled);
    }
    // Builds into an empty mesh on each call, so triangles from earlier settings cannot add to the
    // area or the count.
    UIMesh Mesh() const
    {
        UIMesh mesh;
        image->BuildMesh(mesh);
        return mesh;
    }
    Image* image = nullptr;
};

const Rect kRect{-100, -50, 200, 100}; // the image's local rect: 200 x 100 around its pivot
} // namespace

TEST_F(ImageTest, FillAmountIsClampedToZeroToOne)
{
    // NaN compares false with any bound and could slip through a plain clamp, so it is required to
    // become 0. Infinity clamps to 1 like any other large value.
    const std::pair<float, float> cases[] = {{0.3f, 0.3f},
                                             {1.5f, 1.0f},
                                             {-0.25f, 0.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& [given, stored] : cases) {
        image->SetFillAmount(given);
        EXPECT_EQ(image->fillAmount(), stored) << "given " << given;
    }
    // The last case left the amount at 1, so zero is set explicitly before the mesh is checked.
    image->SetFillAmount(0);
    EXPECT_TRUE(Mesh().Empty()) << "nothing is drawn at zero";
}

TEST_F(ImageTest, FilledMeshCoversTheFilledPart)
{
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        Rect bounds;
        // Bounds alone cannot tell some shapes apart: the radial eighth and the counter-clockwise
        // quarter both fill {0, -50, 100, 50}, but cover 0.125 and 0.25 of the rectangle.
        float areaShare;
    };
    using M = Image::FillMethod;
    // Vertical 0.4 from the top is 0.4 * 100 = 40 high, so it starts at 50 - 40 = 10. The radial
    // eighth ends exactly at a corner: its triangle has area 100 * 50 / 2 = 2500, which is 0.125
    // of 20000. Its sweep therefore follows the rectangle's proportions, not true 45 degrees.
    const Case cases[] = {
        {"horizontal from the left", M::Horizontal, 0, true, 0.25f, {-100, -50, 50, 100}, 0.25f},
        {"horizontal from the right", M::Horizontal, 1, true, 0.25f, {50, -50, 50, 100}, 0.25f},
        {"vertical from the top", M::Vertical, 1, true, 0.4f, {-100, 10, 200, 40}, 0.4f},
        {"an origin out of range is clamped", M::Vertical, 7, true, 0.4f, {-100, 10, 200, 40}, 0.4f},
        // Clockwise from the bottom: bottom, then the left side, then the top.
        {"radial half clockwise from the bottom", M::Radial360, 0, true, 0.5f, {-100, -50, 100, 100}, 0.5f},
        {"radial quarter clockwise from the bottom", M::Radial360, 0, true, 0.25f, {-100, -50, 100, 50}, 0.25f},
        {"radial quarter counter-clockwise from the bottom", M::Radial360, 0, false, 0.25f, {0, -50, 100, 50}, 0.25f},
        {"radial half clockwise from the top", M::Radial360, 2, true, 0.5f, {0, -50, 100, 100}, 0.5f},
        {"radial eighth from the right", M::Radial360, 1, true, 0.125f, {0, -50, 100, 50}, 0.125f},
        {"radial full", M::Radial360, 0, true, 1.0f, kRect, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same image serves all cases, so each one sets all four values and inherits none.
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillClockwise(c.clockwise);
        image->SetFillAmount(c.amount);
        const UIMesh mesh = Mesh();
        ExpectRectNear(mesh.Bounds(), c.bounds, 1e-3f);
        EXPECT_NEAR(mesh.Area(), c.areaShare * kRect.width * kRect.height, 0.5f);
    }
}

TEST_F(ImageTest, SpriteGeometry)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {100, 100};
    sprite->rect = {0.5f, 0.0f, 0.5f, 1.0f}; // right half of an atlas
    sprite->border = {10, 10, 10, 10};
    image->SetSprite(sprite);

    // Keeping the aspect of a square sprite in a 200 x 100 rect: 100 x 100, centred.
    image->SetType(Image::Type::Simple);
    image->SetPreserveAspect(true);
    UIMesh mesh = Mesh();
    ExpectRectNear(mesh.Bounds(), {-50, -50, 100, 100});
    // The sprite begins at u = 0.5 in its atlas, so the left edge of the mesh must start there and
    // not at 0.
    EXPECT_FLOAT_EQ(mesh.vertices[0].uv.x, 0.5f);

    // Sliced: nine patches whose corners keep 10 px; the centre can be left out.
    image->SetType(Image::Type::Sliced);
    mesh = Mesh();
    // Nine patches of two triangles each. Preserving the aspect is still switched on, yet a sliced
    // image is expected to cover the full 200 x 100.
    EXPECT_EQ(mesh.TriangleCount(), 18u);
    EXPECT_NEAR(mesh.Area(), 200 * 100, 0.5f);
    image->SetFillCenter(false);
    mesh = Mesh();
    EXPECT_EQ(mesh.TriangleCount(), 16u);
    // Borders of 10 on each side leave a centre of 180 x 80 = 14400, so the frame keeps 20000 -
    // 14400 = 5600.
    EXPECT_NEAR(mesh.Area(), 200 * 100 - 180 * 80, 0.5f);

    image->SetNativeSize();
    // The native size is the sprite's own 100 x 100, replacing the 200 x 100 given in SetUp.
    EXPECT_EQ(image->rectTransform()->sizeDelta(), glm::vec2(100, 100));

    // A raw image draws its UV rectangle of the texture.
    auto* raw = image->gameObject()->parent()->CreateChild("Raw")->AddComponent<RawImage>();
    raw->SetUVRect({0, 0, 0.5f, 0.25f});
    UIMesh rawMesh;
    raw->BuildMesh(rawMesh);
    ASSERT_EQ(rawMesh.vertices.size(), 4u);
    // Vertex 2 carries the far corner of the UV rectangle: 0 + 0.5 and 0 + 0.25.
    EXPECT_EQ(rawMesh.vertices[2].uv, glm::vec2(0.5f, 0.25f));
}
