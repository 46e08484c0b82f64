// Round parts tessellated by their size on screen: the fewest segments (a multiple of 4) whose
// silhouette strays at most a quarter pixel from the circle, and parts big on screen keep the
// very meshes the primitives make with their defaults.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "game/scene/SceneryParts.h"

namespace {
// How far the middle of a side strays from the circle, in pixels.
float Stray(float pixels, int segments)
{
    return pixels * (1.0f - std::cos(3.14159265f / static_cast<float>(segments)));
}
} // namespace

TEST(RoundParts, FewestSegmentsThatKeepTheSilhouetteWithinAQuarterPixel)
{
    struct Case {
        float radius, pixelsPerUnit;
        int expected; // 0: only the bounds are checked
    };
    const Case cases[] = {
        {0.02f, 160.0f, 8},   // an eye, about 6 pixels across
        {0.055f, 160.0f, 16}, // a hand
        {0.135f, 160.0f, 24}, // a face keeps the full count
        {1.0f, 160.0f, 24},   // scenery
        {0.001f, 160.0f, 8},  // below a pixel
        {0.0f, 160.0f, 8},    // degenerate sizes get the fewest, not a crash
        {-1.0f, 160.0f, 8},   {0.05f, 1e30f, 24}, {0.06f, 100.0f, 0}, {0.08f, 300.0f, 0}, {0.3f, 40.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << " at " << c.pixelsPerUnit << " px/unit");
        const int n = SceneryParts::RoundSegments(c.radius, c.pixelsPerUnit);
        if (c.expected) {
            EXPECT_EQ(n, c.expected);
        }
        EXPECT_GE(n, 8);
        EXPECT_LE(n, 24);
        EXPECT_EQ(n % 4, 0);
        const float pixels = c.radius * c.pixelsPerUnit;
        if (n < 24 && pixels > 0.0f && std::isfinite(pixels)) {
            EXPECT_LE(Stray(pixels, n), 0.25f);
            if (n > 8) {
                EXPECT_GT(Stray(pixels, n - 4), 0.25f) << "four fewer segments would have done";
            }
        }
    }
}

TEST(RoundParts, BigPartsAreThePrimitivesOwnMeshesAndSmallOnesAreLighter)
{
    EXPECT_EQ(SceneryParts::Ball(0.5f, 160.0f), Mesh::Sphere(0.5f));
    EXPECT_EQ(SceneryParts::Pill(0.5f, 2.0f, 160.0f), Mesh::Capsule(0.5f, 2.0f));
    EXPECT_EQ(SceneryParts::Rod(0.5f, 2.0f, 160.0f), Mesh::Cylinder(0.5f, 2.0f));
    EXPECT_EQ(SceneryParts::Block({0.42f, 0.58f, 0.25f}, 0.1f, 160.0f), Mesh::RoundedBox({0.42f, 0.58f, 0.25f}, 0.1f));
    // A rounding of two pixels (a rib of the X-ray body) in two steps; one wider than the box
    // is sized as the box draws it, clamped to half its thinnest side.
    EXPECT_EQ(SceneryParts::RoundingSegments(0.012f, 160.0f), 2);
    EXPECT_EQ(SceneryParts::RoundingSegments(0.001f, 160.0f), 1);
    EXPECT_EQ(SceneryParts::Block({0.3f, 0.02f, 0.3f}, 0.5f, 160.0f), Mesh::RoundedBox({0.3f, 0.02f, 0.3f}, 0.01f, 2));

    struct Small {
        MeshPtr sized, full;
    };
    const Small small[] = {
        {SceneryParts::Ball(0.02f, 160.0f), Mesh::Sphere(0.02f)},
        {SceneryParts::Pill(0.05f, 0.3f, 160.0f), Mesh::Capsule(0.05f, 0.3f)},
        {SceneryParts::Rod(0.02f, 0.4f, 160.0f), Mesh::Cylinder(0.02f, 0.4f)},
        {SceneryParts::Block({0.32f, 0.03f, 0.05f}, 0.012f, 160.0f), Mesh::RoundedBox({0.32f, 0.03f, 0.05f}, 0.012f)},
    };
    for (const Small& s : small) {
        SCOPED_TRACE(s.full->name());
        EXPECT_LE(s.sized->triangleCount(), s.full->triangleCount() / 2);
        // The same extent: only the facets change.
        EXPECT_NEAR(s.sized->bounds().size().y, s.full->bounds().size().y, 1e-4f);
        EXPECT_NEAR(s.sized->bounds().size().x, s.full->bounds().size().x, 1e-4f);
    }
}
