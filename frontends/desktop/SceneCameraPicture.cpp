/*
 * Takes down how a draw item looks, from its transform and material to its mesh or sprite, so that
 * a kept picture can be checked against the present scene.
 */
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "frontends/desktop/SceneRendererInternal.h"
#include "frontends/desktop/TextureCache.h"

using namespace SceneDraw;

SceneRenderer::ItemLook SceneRenderer::PictureItem(const DrawItem& item)
{
    const MaterialView mat(item.material);
    ItemLook entry;
    entry.renderer = item.renderer;
    entry.model = item.model;
    entry.hasMaterial = item.material != nullptr;
    entry.material = mat;
    if (item.mesh) {
        entry.mesh = item.mesh->mesh();
        entry.texture = mat.texture ? m_textures.ForTexture(mat.texture) : 0u;
        // A camera's texture can keep its name while its picture changes, so the name alone
        // wouldn't show it; the serial rises whenever RenderCamera has drawn into it.
        if (const auto* rt = dynamic_cast<const RenderTexture*>(mat.texture))
            entry.textureSerial = m_textures.Target(*rt).serial;
    } else if (item.sprite) {
        const SpriteRenderer& sr = *item.sprite;
        entry.sprite = sr.sprite();
        entry.size = sr.size();
        entry.color = sr.color();
        entry.flipX = sr.flipX();
        entry.flipY = sr.flipY();
        entry.texture = m_textures.ForSprite(sr.sprite().get());
    }
    return entry;
}
