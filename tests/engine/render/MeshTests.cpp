/*
 * Checks the generated meshes and the world bounds a renderer derives from them. One parameterised
 * test takes a table of shapes and applies the same geometric rules to each: expected size,
 * centring on the origin, winding that agrees with the normals, and unit normals. Separate tests
 * cover facing, the correction of bad parameters with a log line for each, and bounds that follow
 * position, rotation and scale.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {
// One row of the shape table. The maker is a plain function pointer, so the lambdas given for it
// cannot capture anything.
struct PrimitiveCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // hold only characters GoogleTest accepts, such as letters and digits.
    const char* name;
    MeshPtr (*make)();
    glm::vec3 size;
    // Turns on the check for outward normals. It is false for the flat shapes, which enclose no
    // volume and so have no outside.
    bool convex;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PrimitiveCase. Failures then show the shape's name instead of raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }
} // namespace

class MeshPrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Bounds are the documented sizes, every triangle faces the way its normals point, and the
// normals of the closed convex shapes point away from the centre.
TEST_P(MeshPrimitiveTest, BoundsWindingAndNormals)
{
    const PrimitiveCase& c = GetParam();
    MeshPtr mesh = c.make();
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->triangleCount(), 0u);
    const Bounds& b = mesh->bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.size()[i], c.size[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(b.center[i], 0.0f, 1e-4f) << "axis " << i;
    }
    // These are assertions rather than expectations because the loops below index the normals by
    // vertex number, and a shorter array would be read out of bounds.
    ASSERT_EQ(mesh->normals().size(), mesh->vertexCount());
    ASSERT_EQ(mesh->uv().size(), mesh->vertexCount());
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        // The cross product of two edges points to the side given by the winding order. It is
        // compared with the sum of the three corner normals, since on a curved shape they differ
        // from one another. The strict comparison also rejects triangles of zero area, whose cross
        // product is zero.
        const glm::vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        ASSERT_GT(glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0.0f) << "triangle " << i / 3;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(glm::length(n[i]), 1.0f, 1e-4f);
        if (c.convex) {
            // The centre of a convex shape lies inside it, so an outward normal never points back
            // towards it. The small negative limit leaves room for rounding.
            ASSERT_GE(glm::dot(n[i], v[i] - b.center), -1e-4f) << "vertex " << i;
        }
    }
    EXPECT_EQ(c.make(), mesh) << "generated once and cached";
}

INSTANTIATE_TEST_SUITE_P(
    Primitives, MeshPrimitiveTest,
    ::testing::Values(PrimitiveCase{"Cube", [] { return Mesh::Primitive(PrimitiveType::Cube); }, {1, 1, 1}, true},
                      PrimitiveCase{"Box",
                                    [] {
                                        // Three different sides, so an exchange of two axes shows
                                        // up in the bounds.
                                        return Mesh::Box({2, 0.5f, 3});
                                    },
                                    {2, 0.5f, 3},
                                    true},
                      PrimitiveCase{"RoundedBox",
                                    [] {
                                        return Mesh::RoundedBox({1.2f, 0.8f, 0.4f}, 0.1f, 3);
                                    },
                                    {1.2f, 0.8f, 0.4f},
                                    true},
                      PrimitiveCase{"Sphere", [] { return Mesh::Primitive(PrimitiveType::Sphere); }, {1, 1, 1}, true},
                      PrimitiveCase{"Capsule", [] { return Mesh::Primitive(PrimitiveType::Capsule); }, {1, 2, 1}, true},
                      PrimitiveCase{"ThinCapsule", [] { return Mesh::Capsule(0.2f, 3.0f); }, {0.4f, 3, 0.4f}, true},
                      PrimitiveCase{
                          "Cylinder", [] { return Mesh::Primitive(PrimitiveType::Cylinder); }, {1, 2, 1}, true},
                      PrimitiveCase{"Quad", [] { return Mesh::Primitive(PrimitiveType::Quad); }, {1, 1, 0}, false},
                      PrimitiveCase{"Plane", [] { return Mesh::Primitive(PrimitiveType::Plane); }, {10, 0, 10}, false},
                      PrimitiveCase{"Combined",
                                    [] {
                                        // Combine is called once and the result kept, because the
                                        // test calls the maker twice and expects the same pointer.
                                        // The second box is mirrored in X: its bounds stay 1 by 1
                                        // by 1, but mirroring reverses the winding, so the
                                        // triangles must be turned back for the face check to
                                        // pass.
                                        static MeshPtr m = Mesh::Combine(
                                            "Suitcase",
                                            {{Mesh::Box({1, 1, 1}), glm::mat4(1.0f)},
                                             {Mesh::Box({1, 1, 1}), glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1))}});
                                        return m;
                                    },
                                    {1, 1, 1},
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshPrimitives, FacingAndBadParameters)
{
    // The quad faces -Z (a default camera), the plane +Y.
    EXPECT_EQ(Mesh::Quad()->normals()[0], glm::vec3(0, 0, -1));
    EXPECT_EQ(Mesh::Plane()->normals()[0], glm::vec3(0, 1, 0));

    std::size_t cursor = Log::TotalWritten();
    // A radius of 2 on a side of 1 is cut to 0.5, so the box keeps its size. Below, a side of -2
    // counts as 2. Each call adds one of the two expected log lines.
    MeshPtr clamped = Mesh::RoundedBox({1, 1, 1}, 2.0f);
    EXPECT_NEAR(clamped->bounds().size().x, 1.0f, 1e-4f) << "the radius is clamped to half the smallest side";
    MeshPtr negative = Mesh::Box({-2, 1, 1});
    EXPECT_NEAR(negative->bounds().size().x, 2.0f, 1e-5f);
    EXPECT_EQ(Log::TakeSince(cursor).size(), 2u) << "each bad parameter is reported";
}

TEST(MeshRendererBounds, FollowTheTransform)
{
    Time::Reset();
    Scene scene;
    GameObject* object = scene.CreateObject("Bag");
    object->transform()->SetPosition({5, 1, 0});
    object->transform()->SetEulerAngles({0, 90, 0});
    object->transform()->SetLocalScale({2, 1, 1});
    auto* renderer = object->AddComponent<MeshRenderer>();
    // The box of 1, 1, 3 becomes 2, 1, 3 by the scale, and the quarter turn swaps X and Z, giving
    // 3, 1, 2. The centre is simply the object's position, as the mesh is centred on its origin.
    renderer->SetMesh(Mesh::Box({1, 1, 3}));
    const Bounds b = renderer->bounds();
    EXPECT_NEAR(b.center.x, 5.0f, 1e-5f);
    EXPECT_NEAR(b.center.y, 1.0f, 1e-5f);
    // Scaled 2 along local X, then turned a quarter about Y: local X lies along world Z.
    EXPECT_NEAR(b.size().x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.size().y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
}
