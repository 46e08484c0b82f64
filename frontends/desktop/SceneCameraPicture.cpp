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

// A texture camera whose picture is made of the same things as the one its texture holds
// (a bag waiting in the scanner) keeps it. Particles are always drawn again.
bool SceneRenderer::KeepsPicture(const CameraView& view, const LightSetup& light, unsigned framebuffer,
                                 unsigned targetGeneration)
{
    const Camera& camera = *view.camera;
    CameraPicture picture;
    picture.framebuffer = framebuffer;
    picture.generation = targetGeneration;
    picture.viewport = view.viewport;
    picture.clear = camera.clearFlags();
    picture.background = camera.backgroundColor();
    picture.viewProj = view.viewProj;
    picture.eye = view.eye;
    picture.light = light;
    bool keepable = true;
    for (const std::vector<DrawItem>* list : {&view.opaque, &view.transparent})
        for (const DrawItem& item : *list) {
            if (item.particles) {
                keepable = false;
                break;
            }
            if (dynamic_cast<const RenderTexture*>(MaterialView(item.material).texture))
                keepable = false; // another camera's picture, which may change
            picture.items.push_back(PictureItem(item));
        }
    std::optional<CameraPicture>& held = m_pictures[&camera];
    if (keepable && held && *held == picture)
        return true;
    if (keepable)
        held = std::move(picture);
    else
        held.reset();
    return false;
}
