#include "game/scene/SceneryParts.h"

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
