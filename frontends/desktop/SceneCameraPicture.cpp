#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "frontends/desktop/SceneRendererInternal.h"
#include "frontends/desktop/TextureCache.h"

using namespace SceneDraw;

// A texture camera whose picture is made of the same things as the one its texture holds
// (a bag waiting in the scanner) keeps it. Particles are always drawn again.
bool SceneRenderer::KeepsPicture(const Camera& camera, const LightSetup& light, unsigned framebuffer,
                                 unsigned targetGeneration, const glm::ivec4& viewport, const glm::mat4& viewProj,
                                 const glm::vec3& eye)
{
    const std::vector<DrawItem>& opaque = m_opaque;
    const std::vector<DrawItem>& transparent = m_transparent;
    CameraPicture picture;
    picture.framebuffer = framebuffer;
    picture.generation = targetGeneration;
    picture.viewport = viewport;
    picture.clear = camera.clearFlags();
    picture.background = camera.backgroundColor();
    picture.viewProj = viewProj;
    picture.eye = eye;
    picture.light = light;
    bool keepable = true;
    for (const std::vector<DrawItem>* list : {&opaque, &transparent})
        for (const DrawItem& item : *list) {
            if (item.particles) {
                keepable = false;
                break;
            }
            const MaterialView mat(item.material);
            if (dynamic_cast<const RenderTexture*>(mat.texture))
                keepable = false; // another camera's picture, which may change
            CameraPicture::Item entry;
            entry.renderer = item.renderer;
            entry.model = item.model;
            entry.hasMaterial = item.material != nullptr;
            entry.material = mat;
            if (item.mesh) {
                entry.mesh = item.mesh->mesh();
                entry.texture = mat.texture ? m_textures.ForTexture(mat.texture) : 0u;
            } else {
                const SpriteRenderer& sr = *item.sprite;
                entry.sprite = sr.sprite();
                entry.size = sr.size();
                entry.color = sr.color();
                entry.flipX = sr.flipX();
                entry.flipY = sr.flipY();
                entry.texture = m_textures.ForSprite(sr.sprite().get());
            }
            picture.items.push_back(std::move(entry));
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
