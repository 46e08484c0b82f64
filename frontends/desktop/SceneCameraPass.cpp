/*
 * Turns what a camera sees into sorted draw lists and draws them into an area of a framebuffer.
 * CollectCamera fills a CameraView with the matrices, the viewport and the opaque and transparent
 * items; DrawCamera then draws those whose screen rectangles overlap the given area. RenderCamera
 * joins the two for cameras with a target texture and redraws only what Damage reports as changed.
 * The frame's shadow state has to be settled before screen cameras are collected, because that is
 * when each mesh item learns whether it looks up shadows.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "frontends/desktop/SceneRendererInternal.h"
#include "frontends/desktop/TextureCache.h"

using namespace SceneDraw;

// Rebuilds the view from scratch, so the same CameraView can be passed again each frame. Items get
// shadows only with screen set; RenderCamera passes false, so pictures in textures are drawn
// without them. The scene must have a RenderSystem, which holds for Render because its cameras
// come from one.
void SceneRenderer::CollectCamera(Camera& camera, Scene& scene, int targetWidth, int targetHeight, bool screen,
                                  CameraView& out)
{
    out.camera = &camera;
    // The camera's rect is in fractions of the target: a width of 0.5 on 1280 pixels gives 640.
    // Width and height are at least 1, so the aspect below never divides by zero.
    const glm::vec4 r = camera.rect();
    const int vx = static_cast<int>(std::lround(r.x * targetWidth)),
              vy = static_cast<int>(std::lround(r.y * targetHeight));
    const int vw = std::max(1, static_cast<int>(std::lround(r.z * targetWidth)));
    const int vh = std::max(1, static_cast<int>(std::lround(r.w * targetHeight)));
    out.viewport = {vx, vy, vw, vh};

    // The camera's matrices for its target: aspect from the viewport actually used.
    const glm::mat4 view = camera.worldToCameraMatrix();
    glm::mat4 proj = camera.projectionMatrix();
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    // The camera's own projection is kept while its aspect agrees. A 640 by 720 viewport has an
    // aspect of 0.889, so a camera set to 1.778 gets a new projection with the same vertical
    // extent and its picture isn't squeezed.
    if (std::abs(aspect - camera.aspect()) > 1e-3f)
        proj = camera.orthographic()
                   ? glm::ortho(-camera.orthographicSize() * aspect, camera.orthographicSize() * aspect,
                                -camera.orthographicSize(), camera.orthographicSize(), camera.nearClipPlane(),
                                camera.farClipPlane())
                   : glm::perspective(glm::radians(camera.fieldOfView()), aspect, camera.nearClipPlane(),
                                      camera.farClipPlane());
    const glm::mat4 viewProj = proj * view;
    out.viewProj = viewProj;
    const Frustum frustum(viewProj);
    const glm::vec3 eye = camera.transform()->position();
    out.eye = eye;
    const glm::vec3 forward = camera.transform()->forward();
    const uint32_t mask = camera.cullingMask();
    const bool shadowsHere = screen && m_shadowReady;
    const Frustum shadowFrustum(m_shadowViewProj);

    std::vector<DrawItem>& opaque = out.opaque;
    std::vector<DrawItem>& transparent = out.transparent;
    opaque.clear();
    transparent.clear();
    RenderSystem* rs = scene.GetSystem<RenderSystem>();
    for (Renderer* renderer : rs->Renderers()) {
        if (!InMask(mask, renderer->layer()))
            continue;
        DrawItem item;
        item.renderer = renderer;
        item.model = renderer->transform()->localToWorldMatrix();
        item.order = renderer->sortingOrder();
        Bounds bounds;
        if (auto* mr = dynamic_cast<MeshRenderer*>(renderer)) {
            // Shadows-only renderers have no place in the camera's picture.
            if (!mr->mesh() || renderer->shadowCastingMode() == ShadowCastingMode::ShadowsOnly)
                continue;
            item.mesh = mr;
            bounds = mr->mesh()->bounds().Transformed(item.model);
        } else if (auto* sr = dynamic_cast<SpriteRenderer*>(renderer)) {
            if (!sr->sprite())
                continue;
            item.sprite = sr;
            bounds = sr->localBounds().Transformed(item.model);
        } else {
            continue;
        }
        if (!frustum.Visible(bounds))
            continue;
        item.bounds = bounds;
        item.rect = ScreenRect(bounds, viewProj, out.viewport);
        // Depth along the view direction, not the straight distance to the eye, so objects in a
        // plane parallel to the screen tie whether they stand in the middle or at the edge.
        item.distance = glm::dot(bounds.center - eye, forward);
        if (item.sprite) {
            item.material = renderer->sharedMaterial().get();
            // Sprites sort with this fixed queue whatever their material's queue says, and always
            // go to the transparent list.
            item.queue = 3000;
            transparent.push_back(item);
            continue;
        }
        // Each material slot becomes an item of its own with its own queue, so one renderer can
        // have items in both lists. The minimum of 1 keeps a renderer without materials visible;
        // DrawMesh gives it a grey.
        const int slots = std::max(1, renderer->materialCount());
        for (int s = 0; s < slots; ++s) {
            DrawItem slot = item;
            slot.slot = s;
            slot.material = slots == 1 ? renderer->sharedMaterial().get() : renderer->sharedMaterials()[s].get();
            const MaterialView mat(slot.material);
            slot.queue = mat.queue;
            // Receivers wholly outside the shadowed region (the far backdrop) skip the lookups.
            slot.shadowed =
                shadowsHere && LitShader(mat.kind) && renderer->receiveShadows() && shadowFrustum.Visible(bounds);
            (mat.transparent() ? transparent : opaque).push_back(slot);
        }
    }
    // This list isn't tied to one scene, so systems of other scenes are left out here. Empty
    // systems have to go too, because ParticleBounds would return an inside-out box for them.
    // There is no frustum test; the screen rectangle sorts out what is drawn.
    for (ParticleSystem* ps : ParticleSystem::Live()) {
        if (ps->scene() != &scene || !ps->isActiveAndEnabled() || ps->particleCount() == 0 ||
            !InMask(mask, ps->gameObject()->layer()))
            continue;
        DrawItem item;
        item.particles = ps;
        item.order = ps->renderer().sortingOrder;
        item.material = ps->renderer().material.get();
        item.queue = 3000;
        item.distance = glm::dot(ps->transform()->position() - eye, forward);
        item.rect = ScreenRect(ParticleBounds(*ps), viewProj, out.viewport);
        transparent.push_back(item);
    }

    // Opaque: near to far, so the depth test rejects hidden pixels before they are shaded
    // (what a software rasteriser spends its time on); state changes are cheap next to that.
    // Items at the same distance keep the scene's order, so that faces drawn on one another
    // (a window on its wall) cover each other the same way whatever else comes and goes.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // The queue outranks distance: an item of queue 2000 at distance 50 comes before one of
        // queue 2450 at distance 5.
        if (a.queue != b.queue)
            return a.queue < b.queue;
        return a.distance < b.distance;
    });
    // Transparent: far to near, since blending needs what lies behind to be there already. The
    // sorting order comes first, then the queue: order 1 at distance 10 is drawn over order 0 at
    // distance 2. Ties keep the order of collection here too.
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.queue != b.queue)
            return a.queue < b.queue;
        return a.distance > b.distance;
    });
}

// Brings the picture of a camera with a target texture up to date and returns whether anything was
// drawn. Render raises the target's serial on true, and PictureItem copies that serial into the
// look of meshes showing the texture, so a wrong answer would leave those surfaces stale or redraw
// them for nothing.
bool SceneRenderer::RenderCamera(Camera& camera, Scene& scene, const LightSetup& light, int targetWidth,
                                 int targetHeight, unsigned framebuffer, unsigned targetGeneration)
{
    ++m_stats.cameras;
    CameraView& view = m_textureView;
    CollectCamera(camera, scene, targetWidth, targetHeight, false, view);
    // The texture keeps its picture: only what changed since it was drawn is drawn again (a
    // bag waiting in the scanner, nothing; a bag moving through it, the bag's way).
    std::unique_ptr<KeptPicture>& kept = m_pictures[&camera];
    if (!kept)
        kept = std::make_unique<KeptPicture>();
    // Another framebuffer, generation or size means the pixels drawn earlier can't be relied on,
    // so the kept picture is dropped.
    if (kept->target != framebuffer || kept->generation != targetGeneration || kept->width != targetWidth ||
        kept->height != targetHeight) {
        kept->target = framebuffer;
        kept->generation = targetGeneration;
        kept->width = targetWidth;
        kept->height = targetHeight;
        kept->valid = false;
    }
    if (!m_keepTextures)
        kept->valid = false;
    const glm::ivec4 v = view.viewport;
    Damage(*kept, &view, 1, light, targetWidth, targetHeight, m_damage);
    bool drawn = false;
    for (const glm::ivec4& rect : m_damage) {
        // Damage rectangles hold their two corners while the viewport holds origin and size. A
        // rectangle from 0,0 to 100,100 and a viewport at 50,50 of 200 by 200 meet from 50,50 to
        // 100,100; an empty overlap is skipped.
        const glm::ivec4 area{std::max(rect.x, v.x), std::max(rect.y, v.y), std::min(rect.z, v.x + v.z),
                              std::min(rect.w, v.y + v.w)};
        if (area.x >= area.z || area.y >= area.w)
            continue;
        DrawCamera(view, light, framebuffer, area);
        drawn = true;
    }
    return drawn;
}

// Draws a collected view into the given area, which holds two corners in target pixels and should
// lie within the viewport, as both callers see to. It expects lists already sorted by
// CollectCamera. On return depth writes are on, blending and the scissor are off, and the front
// face is counter-clockwise.
void SceneRenderer::DrawCamera(const CameraView& view, const LightSetup& light, unsigned framebuffer,
                               const glm::ivec4& area)
{
    const Camera& camera = *view.camera;
    const glm::ivec4 v = view.viewport;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(v.x, v.y, v.z, v.w);
    // The scissor has to be on before the clear: glClear obeys it but ignores the viewport, and
    // would otherwise wipe the whole target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.z - area.x, area.w - area.y);
    // glClear leaves the depth buffer alone while depth writes are off, and transparent meshes
    // turn them off.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags()) {
    case CameraClearFlags::Skybox:
        // The sky is drawn after the opaque pass, only where nothing else was.
        glClear(GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClearFlags::SolidColor: {
        const Color c = camera.backgroundColor();
        glClearColor(c.r, c.g, c.b, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    }
    case CameraClearFlags::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    case CameraClearFlags::Nothing: break;
    }
    glDepthMask(GL_TRUE);

    // Only what reaches the area is drawn; the scissor keeps the rest of the target as it is.
    const auto reaches = [&](const DrawItem& item) {
        // Far edges are exclusive, so touching isn't enough: an item ending at x 100 doesn't reach
        // an area starting at 100.
        return item.rect.x < area.z && area.x < item.rect.z && item.rect.y < area.w && area.y < item.rect.w;
    };
    glEnable(GL_DEPTH_TEST);
    // With less-or-equal a later face at exactly the same depth wins, so the stable order of the
    // opaque list decides which of two coincident faces shows.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const DrawItem& item : view.opaque)
        if (reaches(item))
            DrawMesh(item, view.viewProj, view.eye, light);
    if (camera.clearFlags() == CameraClearFlags::Skybox)
        DrawSky(camera.backgroundColor(), true);
    for (const DrawItem& item : view.transparent) {
        if (!reaches(item))
            continue;
        if (item.mesh)
            DrawMesh(item, view.viewProj, view.eye, light);
        else if (item.sprite)
            DrawSprite(*item.sprite, view.viewProj);
        else if (item.particles)
            DrawParticles(*item.particles, camera, view.viewProj);
    }
    // The last item may have left depth writes off and blending on, so the state is put back for
    // whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
}

// Draws one item: the material picks a shader variant, then come the GL state, the uniforms and
// the draw call. Sprites and particles may be drawn between two meshes, so blending, depth writes,
// winding and culling are set again for each one rather than taken from the mesh before. A mesh
// without triangles draws nothing.
void SceneRenderer::DrawMesh(const DrawItem& item, const glm::mat4& viewProj, const glm::vec3& eye,
                             const LightSetup& light)
{
    GpuMesh* gpu = Upload(item.mesh->mesh());
    if (!gpu)
        return;
    const MaterialView mat(item.material);
    // A variant is one mode, read back through kVariantModeMask, with the textured and shadowed
    // flags added to it.
    int variant = kVariantLit;
    glm::vec4 color = Rgba(mat.color);
    switch (mat.kind) {
    case ShaderKind::Unlit:
    case ShaderKind::UnlitTransparent:
    case ShaderKind::Sprite: variant = kVariantUnlit; break;
    case ShaderKind::Additive:
    case ShaderKind::AlphaParticle:
        variant = kVariantUnlit;
        // A tint of 0.5 comes out as 1. Colour may go up to 4 to brighten, but alpha stops at 1
        // because the blend below uses one minus alpha.
        color = glm::min(Rgba(mat.tint) * 2.0f, glm::vec4(4.0f));
        color.a = std::min(color.a, 1.0f);
        break;
    case ShaderKind::XRay: variant = kVariantXRay; break;
    case ShaderKind::Gradient: variant = kVariantGradient; break;
    default: break;
    }
    if (!item.material) // no material: a soft grey rather than the engine family's magenta
        color = {0.8f, 0.8f, 0.82f, 1.0f};
    if (mat.texture && variant != kVariantGradient)
        variant |= kVariantTextured;
    if (item.shadowed)
        variant |= kVariantShadowed;
    std::string error;
    GLShader* shader = MeshShader(variant, error);
    if (!shader) {
        // A variant that fails to build is reported once rather than at each draw, and the mesh
        // falls back to the plain variant that Init insists on.
        static std::set<int> reported;
        if (reported.insert(variant).second)
            Log::Error("renderer: " + error);
        shader = MeshShader(kVariantUnlit, error);
        if (!shader)
            return;
    }
    ++m_stats.meshes;
    shader->Use();
    glEnable(GL_DEPTH_TEST);
    const bool transparent = mat.transparent();
    // Additive and x-ray surfaces are added to what is there; the others are blended with a source
    // factor of one, which takes their colour as already multiplied by alpha. Depth writes are off
    // so that a transparent surface doesn't hide those drawn after it.
    if (transparent) {
        glEnable(GL_BLEND);
        if (mat.kind == ShaderKind::Additive || mat.kind == ShaderKind::XRay)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    // Our meshes wind clockwise seen from the front (the engine family's convention), and
    // the view's z flip keeps what the viewer sees; mirrored transforms turn it around.
    const bool mirrored = glm::determinant(glm::mat3(item.model)) < 0;
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    // Flat quads and planes are seen from both sides; solid primitives cull their backs.
    const Bounds& lb = item.mesh->mesh()->bounds();
    // Measured on the mesh's own bounds, before the model matrix, so a thinly scaled box still
    // counts as solid while a plane with no height is flat at any scale.
    const bool flat = lb.extents.x < 1e-4f || lb.extents.y < 1e-4f || lb.extents.z < 1e-4f;
    if (flat || transparent)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);

    // The inverse transpose keeps normals at right angles to their surface under uneven scale:
    // stretching x by 2 halves the normal's x.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix4fv(shader->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix4fv(shader->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniformMatrix3fv(shader->Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(shader->Uniform("uColor"), 1, glm::value_ptr(color));
    glUniform1i(shader->Uniform("uTwoSided"), flat ? 1 : 0);
    switch (variant & kVariantModeMask) {
    case kVariantLit: {
        const glm::vec3 emission = Rgb(mat.emission);
        glUniform3fv(shader->Uniform("uEmission"), 1, glm::value_ptr(emission));
        glUniform3fv(shader->Uniform("uLightDir"), 1, glm::value_ptr(light.toLight));
        glUniform3fv(shader->Uniform("uLightColor"), 1, glm::value_ptr(light.color));
        glUniform3fv(shader->Uniform("uAmbientSky"), 1, glm::value_ptr(light.ambientSky));
        glUniform3fv(shader->Uniform("uAmbientGround"), 1, glm::value_ptr(light.ambientGround));
        glUniform3fv(shader->Uniform("uEye"), 1, glm::value_ptr(eye));
        glUniform1f(shader->Uniform("uGloss"), std::clamp(mat.gloss, 0.0f, 1.0f));
        break;
    }
    case kVariantXRay: {
        const glm::vec4 rim = Rgba(mat.rim);
        glUniform3fv(shader->Uniform("uEye"), 1, glm::value_ptr(eye));
        glUniform4fv(shader->Uniform("uRimColor"), 1, glm::value_ptr(rim));
        glUniform1f(shader->Uniform("uRimPower"), std::max(0.1f, mat.rimPower));
        break;
    }
    case kVariantGradient: {
        const glm::vec4 top = Rgba(mat.top), bottom = Rgba(mat.bottom);
        glUniform4fv(shader->Uniform("uTopColor"), 1, glm::value_ptr(top));
        glUniform4fv(shader->Uniform("uBottomColor"), 1, glm::value_ptr(bottom));
        // These heights are in the mesh's own space, before the model matrix.
        glUniform2f(shader->Uniform("uHeightRange"), lb.min().y, lb.max().y);
        break;
    }
    default: break;
    }
    if (variant & kVariantTextured) {
        glUniform4f(shader->Uniform("uTexST"), mat.scale.x, mat.scale.y, mat.offset.x, mat.offset.y);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_textures.ForTexture(mat.texture));
    }
    // Unit 1 is the one MeshShader gives to uShadowMap. Unit 0 is made active again so that a
    // later texture bind doesn't replace the shadow map.
    if (variant & kVariantShadowed) {
        glUniformMatrix4fv(shader->Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(m_shadowMatrix));
        glUniform1f(shader->Uniform("uShadowStrength"), light.shadowStrength);
        glUniform1f(shader->Uniform("uShadowBias"), 0.0015f);
        // The width of one shadow map texel in texture coordinates: 1/2048 for a map of 2048.
        glUniform1f(shader->Uniform("uShadowTexel"), 1.0f / static_cast<float>(std::max(1, m_shadowSize)));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++m_stats.drawCalls;
    HandOverPart(gpu->count / 3);
}

// Cuts the frame's mesh work into parts and hands each over as soon as it is large enough. Two
// meshes of 5000 triangles make 10000, which passes 8192, so a part goes out and the count starts
// again from 0 without carrying over the rest. A mesh is never split.
void SceneRenderer::HandOverPart(int triangles)
{
    constexpr int kBinnedChunk = 8192;
    if (!m_handOverInParts)
        return;
    m_binned += triangles;
    if (m_binned < kBinnedChunk)
        return;
    m_binned = 0;
    // The wait is for the part before, not the one just submitted, so one part can be drawn while
    // the next is recorded and no more than that piles up. The fence is deleted before its handle
    // is overwritten.
    if (m_partDrawn) {
        auto drawn = static_cast<GLsync>(m_partDrawn);
        glClientWaitSync(drawn, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(drawn);
    }
    m_partDrawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Without the flush the commands and their fence could sit in the buffer instead of starting
    // now.
    glFlush();
}
