/*
 * Draws sprites and particles as textured quads through the shared QuadBatch, and measures the
 * space a particle system takes up. Both draw methods open the batch with the camera's
 * view-projection, set texture, blending and colour scale, add their quads and close it. A sprite
 * lies in the plane of its own transform, while particles face the camera, lie flat or stretch
 * along their velocity. CollectCamera turns the box from ParticleBounds into the screen rectangle
 * that decides whether the particles are drawn, so the box has to cover the quads made here.
 */
#include <cmath>

#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "frontends/desktop/QuadBatch.h"
#include "frontends/desktop/SceneRendererInternal.h"
#include "frontends/desktop/TextureCache.h"

using namespace SceneDraw;

void SceneRenderer::DrawSprite(SpriteRenderer& sprite, const glm::mat4& viewProj)
{
    ++m_stats.sprites;
    const Sprite& s = *sprite.sprite();
    const glm::vec2 size = sprite.size();
    const glm::mat4 model = sprite.transform()->localToWorldMatrix();
    Color tint = sprite.color();
    // A material's colour multiplies the sprite's own, channel by channel; without a material the
    // sprite's colour stands alone.
    if (const Material* m = sprite.sharedMaterial().get()) {
        const MaterialView mat(m);
        tint = {tint.r * mat.color.r, tint.g * mat.color.g, tint.b * mat.color.b, tint.a * mat.color.a};
    }
    const glm::vec4 c = Rgba(tint);
    // The rect holds origin and size, so the far edges are sums. Flipping swaps texture edges and
    // leaves the corners where they are.
    float u0 = s.rect.x, v0 = s.rect.y, u1 = s.rect.x + s.rect.z, v1 = s.rect.y + s.rect.w;
    if (sprite.flipX())
        std::swap(u0, u1);
    if (sprite.flipY())
        std::swap(v0, v1);
    // The quad is centred on the transform's origin: a size of 2 by 1 spans -1 to 1 and -0.5 to
    // 0.5 before the model matrix.
    auto corner = [&](float x, float y) { return glm::vec3(model * glm::vec4(x * size.x, y * size.y, 0.0f, 1.0f)); };
    m_batch.Begin(viewProj, true);
    m_batch.SetTexture(m_textures.ForSprite(&s));
    m_batch.SetBlend(BlendMode::Alpha);
    m_batch.SetColorScale(1.0f);
    m_batch.Quad({corner(-0.5f, -0.5f), {u0, v0}, c}, {corner(-0.5f, 0.5f), {u0, v1}, c},
                 {corner(0.5f, 0.5f), {u1, v1}, c}, {corner(0.5f, -0.5f), {u1, v0}, c});
    m_batch.End();
}

void SceneRenderer::DrawParticles(ParticleSystem& system, const Camera& camera, const glm::mat4& viewProj)
{
    const ParticleRendererModule& module = system.renderer();
    const MaterialView mat(module.material.get());
    // These values stand when there is no material. The two particle kinds take their tint with a
    // doubled scale, as DrawMesh doubles it for the same kinds.
    BlendMode blend = BlendMode::Alpha;
    float scale = 1.0f;
    glm::vec4 tint(1.0f);
    if (module.material) {
        if (mat.kind == ShaderKind::Additive) {
            blend = BlendMode::Additive;
            scale = 2.0f;
            tint = Rgba(mat.tint);
        } else if (mat.kind == ShaderKind::AlphaParticle) {
            scale = 2.0f;
            tint = Rgba(mat.tint);
        } else {
            tint = Rgba(mat.color);
        }
    }
    const unsigned texture =
        mat.texture ? m_textures.ForTexture(mat.texture) : m_textures.ForProcedural("particle", 64, 64);
    const glm::vec3 right = camera.transform()->right();
    const glm::vec3 up = camera.transform()->up();
    const glm::vec3 eye = camera.transform()->position();
    m_batch.Begin(viewProj, true);
    m_batch.SetTexture(texture);
    m_batch.SetBlend(blend);
    m_batch.SetColorScale(scale);
    for (const Particle& p : system.particles()) {
        const glm::vec3 pos = system.WorldPosition(p);
        const glm::vec4 c = Rgba(p.color) * tint;
        const float half = p.size * 0.5f;
        glm::vec3 ax, ay;
        switch (module.renderMode) {
        case ParticleSystemRenderMode::HorizontalBillboard:
            ax = {half, 0, 0};
            ay = {0, 0, half};
            break;
        case ParticleSystemRenderMode::StretchedBillboard: {
            glm::vec3 v = p.velocity;
            // Velocity of a locally simulated system has to be turned into world space, because
            // the direction to the eye is in world space.
            if (system.main().simulationSpace == ParticleSystemSimulationSpace::Local && system.gameObject())
                v = system.transform()->TransformDirection(v);
            const glm::vec3 toEye = glm::normalize(eye - pos);
            const float speed = glm::length(v);
            // A particle almost at rest has no direction to stretch along, and dividing by its
            // speed could divide by zero; it falls through to the plain billboard.
            if (speed > 1e-4f) {
                const glm::vec3 along = v / speed;
                glm::vec3 side = glm::cross(along, toEye);
                // Flying straight at the eye or away from it makes the cross product vanish, and
                // normalising that would give no usable axis.
                if (glm::length(side) < 1e-4f)
                    side = right;
                ax = glm::normalize(side) * half;
                ay = along * (half * std::max(1.0f, module.lengthScale));
                break;
            }
            [[fallthrough]];
        }
        case ParticleSystemRenderMode::Billboard:
        default: {
            // Turns the camera's axes within its own plane: at 90 degrees ax points along up and
            // ay along minus right.
            const float a = glm::radians(p.rotation);
            const float cs = std::cos(a), sn = std::sin(a);
            ax = (right * cs + up * sn) * half;
            ay = (up * cs - right * sn) * half;
            break;
        }
        }
        m_batch.Quad({pos - ax - ay, {0, 0}, c}, {pos - ax + ay, {0, 1}, c}, {pos + ax + ay, {1, 1}, c},
                     {pos + ax - ay, {1, 0}, c});
        ++m_stats.particles;
    }
    m_batch.End();
    // The batch is shared, so the scale and blending set for this system are put back.
    m_batch.SetColorScale(1.0f);
    m_batch.SetBlend(BlendMode::Alpha);
}

Bounds SceneDraw::ParticleBounds(const ParticleSystem& system)
{
    // Stretched billboards reach lengthScale times their size along their velocity.
    const float reach = std::max(1.0f, system.renderer().lengthScale);
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const Particle& p : system.particles()) {
        const glm::vec3 pos = system.WorldPosition(p);
        // The whole size is used as the reach, not half of it: a turned square's corner lies about
        // 0.71 sizes from its centre and still falls inside.
        const float r = p.size * reach;
        lo = glm::min(lo, pos - glm::vec3(r));
        hi = glm::max(hi, pos + glm::vec3(r));
    }
    return Bounds::FromMinMax(lo, hi);
}
