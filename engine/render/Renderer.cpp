/*
 * Manages material slots and registration for renderers, and computes the bounds of meshes and
 * sprites. Each slot pairs a material with a flag telling whether it is this renderer's own copy;
 * assigning clears the flag, while the non-shared getters clone on demand and set it. Enabling
 * adds the renderer to the scene's RenderSystem and disabling takes it out.
 */
#include "engine/render/Renderer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

void Renderer::SetSharedMaterial(MaterialPtr material)
{
    if (m_materials.empty())
        m_materials.emplace_back();
    // Only slot 0 changes; further slots keep their materials and copies.
    m_materials[0] = Slot{std::move(material), false};
}

std::vector<MaterialPtr> Renderer::sharedMaterials() const
{
    std::vector<MaterialPtr> out;
    out.reserve(m_materials.size());
    for (const Slot& s : m_materials)
        out.push_back(s.material);
    return out;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials)
{
    // The new list also sets the slot count, so an empty one makes material() return null.
    m_materials.clear();
    for (MaterialPtr& m : materials)
        m_materials.push_back(Slot{std::move(m), false});
}

namespace {
void MakeInstance(MaterialPtr& material, bool& instance)
{
    // The flag stops a second clone, which would discard changes made to the first.
    if (instance || !material)
        return;
    material = material->Clone(material->name() + " (Instance)");
    instance = true;
}
} // namespace

MaterialPtr Renderer::material()
{
    if (m_materials.empty())
        return nullptr;
    MakeInstance(m_materials[0].material, m_materials[0].instance);
    return m_materials[0].material;
}

std::vector<MaterialPtr> Renderer::materials()
{
    std::vector<MaterialPtr> out;
    out.reserve(m_materials.size());
    for (Slot& s : m_materials) {
        MakeInstance(s.material, s.instance);
        out.push_back(s.material);
    }
    return out;
}

int Renderer::layer() const { return gameObject() ? gameObject()->layer() : 0; }

void Renderer::OnEnable()
{
    if (auto* system = RenderSystem::Of(scene()))
        system->Add(this);
}

void Renderer::OnDisable()
{
    // Looks the system up without Of(), which would add one just to remove from it.
    if (auto* system = scene() ? scene()->GetSystem<RenderSystem>() : nullptr)
        system->Remove(this);
}

// ---------------------------------------------------------------------------------------

Bounds MeshRenderer::localBounds() const { return m_mesh ? m_mesh->bounds() : Bounds(); }

Bounds MeshRenderer::bounds() const
{
    if (!m_mesh)
        return Bounds(transform()->position(), glm::vec3(0.0f));
    return m_mesh->bounds().Transformed(transform()->localToWorldMatrix());
}

// A 250 x 100 pixel sprite measures 2.5 x 1 units.
glm::vec2 SpriteRenderer::size() const { return m_sprite ? m_sprite->size / kPixelsPerUnit : glm::vec2(0.0f); }

Bounds SpriteRenderer::localBounds() const
{
    const glm::vec2 s = size();
    return Bounds(glm::vec3(0.0f), glm::vec3(s.x, s.y, 0.0f));
}

Bounds SpriteRenderer::bounds() const { return localBounds().Transformed(transform()->localToWorldMatrix()); }
