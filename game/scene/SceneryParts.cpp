#include "game/scene/SceneryParts.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace SceneryParts {
MaterialPtr Paint(const Color& color, std::string name)
{
    MaterialPtr material = Material::Create("Standard", std::move(name));
    material->SetColor(color);
    return material;
}

MaterialPtr Glow(const Color& color, std::string name)
{
    MaterialPtr material = Material::Create("Unlit/Color", std::move(name));
    material->SetColor(color);
    return material;
}

namespace {
// The sides a whole circle of `radius` needs so that none strays more than a quarter pixel from
// it, at most `most`.
int SidesNeeded(float radius, float pixelsPerUnit, int most)
{
    constexpr float kStray = 0.25f; // pixels between a side's middle and the true circle
    const float onScreen = radius * pixelsPerUnit;
    if (!(onScreen > kStray))
        return 1;
    // A side spanning angle a strays by r (1 - cos(a / 2)) from the circle.
    const float needed = std::ceil(3.14159265f / std::acos(1.0f - kStray / onScreen));
    return static_cast<int>(std::min(needed, static_cast<float>(most)));
}
} // namespace

int RoundSegments(float radius, float pixelsPerUnit)
{
    constexpr int kFull = 24; // the primitives' own
    const int n = SidesNeeded(radius, pixelsPerUnit, kFull);
    return std::clamp((n + 3) / 4 * 4, 8, kFull); // a multiple of 4: the same seen from each side
}

int RoundingSegments(float radius, float pixelsPerUnit)
{
    constexpr int kFull = 4; // the rounded box's own, for a quarter circle
    return std::clamp((SidesNeeded(radius, pixelsPerUnit, 4 * kFull) + 3) / 4, 1, kFull);
}

MeshPtr Block(const glm::vec3& size, float radius, float pixelsPerUnit)
{
    // The box clamps the radius to half its smallest side; the rounding drawn is that one.
    const float drawn = std::min(radius, 0.5f * std::min({size.x, size.y, size.z}));
    return Mesh::RoundedBox(size, radius, RoundingSegments(drawn, pixelsPerUnit));
}

namespace {
// The rings between the poles: two thirds of the segments around, as 24 and 16.
int Rings(int segments) { return 2 * ((segments + 2) / 3); }
} // namespace

MeshPtr Ball(float radius, float pixelsPerUnit)
{
    const int n = RoundSegments(radius, pixelsPerUnit);
    return Mesh::Sphere(radius, n, Rings(n));
}

MeshPtr Pill(float radius, float height, float pixelsPerUnit)
{
    const int n = RoundSegments(radius, pixelsPerUnit);
    return Mesh::Capsule(radius, height, n, Rings(n) / 2);
}

MeshPtr Rod(float radius, float height, float pixelsPerUnit)
{
    return Mesh::Cylinder(radius, height, RoundSegments(radius, pixelsPerUnit));
}

GameObject* Group(GameObject* parent, std::string name, const glm::vec3& position, const glm::vec3& euler)
{
    GameObject* object = parent->CreateChild(std::move(name));
    object->transform()->SetLocalPosition(position);
    object->transform()->SetLocalEulerAngles(euler);
    return object;
}

GameObject* Part(GameObject* parent, std::string name, MeshPtr mesh, MaterialPtr material, const glm::vec3& position,
                 const glm::vec3& euler, const glm::vec3& scale)
{
    GameObject* object = Group(parent, std::move(name), position, euler);
    object->transform()->SetLocalScale(scale);
    auto* renderer = object->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->SetSharedMaterial(std::move(material));
    return object;
}
} // namespace SceneryParts
