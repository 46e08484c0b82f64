/*
 * Finds an article's renderer at creation and changes its materials on request, doing nothing when
 * no renderer was found.
 */
#include "game/levels/bags/Article.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

void Article::Awake() { m_renderer = gameObject()->GetComponentInChildren<Renderer>(true); }

void Article::UpdateMaterials(const MaterialPtr& material)
{
    Renderer* renderer = m_renderer.get();
    if (!renderer || !material)
        return;
    // The list has one entry per existing slot, so a renderer with three slots gets the same
    // material three times.
    renderer->SetSharedMaterials(
        std::vector<MaterialPtr>(static_cast<std::size_t>(renderer->materialCount()), material));
}

void Article::ResetMaterialsTransparency()
{
    Renderer* renderer = m_renderer.get();
    if (!renderer)
        return;
    for (const MaterialPtr& material : renderer->materials())
        if (material && material->HasProperty("_Color"))
            material->SetColor(material->color().WithAlpha(1.0f));
}
