/*
 * Runs a frame of the scene and owns the GL objects it needs: shader variants, uploaded meshes and
 * shadow maps. Render finds the light, draws the shadow map, then the cameras with target textures
 * and last the screen cameras, each step using results of those before. Shaders and meshes are
 * made when first drawn and then looked up again; meshes are dropped once they go unused. Init has
 * to succeed first, and everything here, the destructor included, needs the GL context to be
 * current.
 */
#include "frontends/desktop/SceneRenderer.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "frontends/desktop/PassProfile.h"
#include "frontends/desktop/SceneRendererInternal.h"
#include "frontends/desktop/SceneShaders.h"
#include "frontends/desktop/TextureCache.h"

using namespace SceneDraw;

SceneRenderer::SceneRenderer(TextureCache& textures, QuadBatch& batch) : m_textures(textures), m_batch(batch) {}

SceneRenderer::~SceneRenderer()
{
    if (m_partDrawn)
        glDeleteSync(static_cast<GLsync>(m_partDrawn));
    m_meshes.clear();
    if (m_shadowFramebuffer)
        glDeleteFramebuffers(1, &m_shadowFramebuffer);
    if (m_shadowTexture)
        glDeleteTextures(1, &m_shadowTexture);
    if (m_staticShadowFramebuffer)
        glDeleteFramebuffers(1, &m_staticShadowFramebuffer);
    if (m_staticShadowTexture)
        glDeleteTextures(1, &m_staticShadowTexture);
}

bool SceneRenderer::Init(std::string& error)
{
    // The plain variant must build; the others are made when first drawn.
    return MeshShader(kVariantUnlit, error) &&
           m_depthShader.Build("shadow depth", SceneShaders::kDepthVertex, SceneShaders::kDepthFragment, error);
}

// Returns the program for a variant, building it on first use, or null with the reason in error. A
// failed build isn't stored. The soft shadow setting is read only while building, so a program
// already in the map keeps the setting it was built with.
GLShader* SceneRenderer::MeshShader(int variant, std::string& error)
{
    auto it = m_meshShaders.find(variant);
    if (it != m_meshShaders.end())
        return it->second.get();
    // GLSL wants the version line before anything else, so the defines follow it and the shared
    // source comes last.
    std::string defines = "#version 330 core\n";
    switch (variant & kVariantModeMask) {
    case kVariantLit: defines += "#define MODE_LIT 1\n"; break;
    case kVariantUnlit: defines += "#define MODE_UNLIT 1\n"; break;
    case kVariantXRay: defines += "#define MODE_XRAY 1\n"; break;
    case kVariantGradient: defines += "#define MODE_GRADIENT 1\n"; break;
    }
    if (variant & kVariantTextured)
        defines += "#define TEXTURED 1\n";
    if (variant & kVariantShadowed)
        defines += m_softShadows ? "#define SHADOWED 1\n#define SOFT_SHADOWS 1\n" : "#define SHADOWED 1\n";
    auto shader = std::make_unique<GLShader>();
    if (!shader->Build("mesh variant " + std::to_string(variant), (defines + SceneShaders::kMeshVertex).c_str(),
                       (defines + SceneShaders::kMeshFragment).c_str(), error))
        return nullptr;
    shader->Use();
    // A program remembers its sampler units, so setting them once here is enough; DrawMesh binds
    // the material's texture to unit 0 and the shadow map to unit 1.
    glUniform1i(shader->Uniform("uTexture"), 0);
    glUniform1i(shader->Uniform("uShadowMap"), 1);
    return m_meshShaders.emplace(variant, std::move(shader)).first->second.get();
}

SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<const Mesh>& mesh)
{
    if (!mesh || mesh->triangles().empty())
        return nullptr;
    auto& slot = m_meshes[mesh.get()];
    // The map is keyed by address, and a new mesh can land where a deleted one was. The weak
    // pointer tells them apart, and the stale entry is then replaced.
    if (slot && slot->source.lock() == mesh) {
        slot->lastUsed = m_frame;
        return slot.get();
    }
    slot = std::make_unique<GpuMesh>();
    slot->source = mesh;
    slot->lastUsed = m_frame;
    std::vector<float> data;
    data.reserve(mesh->vertexCount() * 8);
    for (std::size_t i = 0; i < mesh->vertexCount(); ++i) {
        const glm::vec3& p = mesh->vertices()[i];
        // Meshes may have fewer normals or texture coordinates than vertices; the rest get an
        // upward normal and 0,0.
        const glm::vec3 n = i < mesh->normals().size() ? mesh->normals()[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh->uv().size() ? mesh->uv()[i] : glm::vec2(0.0f);
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glGenVertexArrays(1, &slot->vao);
    glGenBuffers(1, &slot->vbo);
    glGenBuffers(1, &slot->ibo);
    glBindVertexArray(slot->vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles().size() * sizeof(uint32_t)),
                 mesh->triangles().data(), GL_STATIC_DRAW);
    // Eight floats make 32 bytes a vertex: position at 0, normal at 12, texture coordinates at 24.
    // The order must match the insert above.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // The vertex array remembers its index buffer, so it is unbound before other code can bind
    // another one into it.
    glBindVertexArray(0);
    slot->count = static_cast<GLsizei>(mesh->triangles().size());
    return slot.get();
}

void SceneRenderer::SweepMeshes()
{
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        // Render sweeps every 300 frames, so a mesh outlives the limit a little: last drawn in
        // frame 250, it stays at 600 (350 frames idle) and goes at 900 (650).
        if (it->second->source.expired() || m_frame - it->second->lastUsed > 600)
            it = m_meshes.erase(it);
        else
            ++it;
    }
}

// Uses the first active directional light in the system's list and ignores the rest. Without one
// the setup keeps its defaults.
SceneRenderer::LightSetup SceneRenderer::FindLight(Scene& scene)
{
    LightSetup setup;
    RenderSystem* rs = scene.GetSystem<RenderSystem>();
    if (!rs)
        return setup;
    for (Light* l : rs->Lights()) {
        if (l->type() != LightType::Directional || !l->isActiveAndEnabled())
            continue;
        setup.light = l;
        // The light shines along its forward axis; shading wants the direction back towards it,
        // hence the minus.
        setup.toLight = -glm::normalize(l->transform()->forward());
        // A light of intensity 1 reads as a soft sun: the ambient carries the rest.
        setup.color = Rgb(l->color()) * (0.56f * l->intensity());
        setup.shadows = l->shadows() != LightShadows::None;
        // Even at full strength a shadow isn't black: a strength of 1 becomes 0.7 for soft shadows
        // and 0.85 for hard ones.
        setup.shadowStrength = l->shadowStrength() * (l->shadows() == LightShadows::Soft ? 0.7f : 0.85f);
        break;
    }
    return setup;
}

void SceneRenderer::Render(Scene& scene, int width, int height, unsigned screenFramebuffer)
{
    ++m_frame;
    m_stats = {};
    if (m_frame % 300 == 0)
        SweepMeshes();
    // GL can give a freed texture's name to a new texture, and kept pictures compare textures by
    // name, so after any release none of them is relied on.
    if (m_textures.Releases() != m_textureReleases) {
        m_textureReleases = m_textures.Releases();
        for (auto& [camera, picture] : m_pictures)
            picture->valid = false;
        if (m_screenPicture)
            m_screenPicture->valid = false;
    }
    RenderSystem* rs = scene.GetSystem<RenderSystem>();
    LightSetup light = FindLight(scene);
    std::vector<Camera*> cameras = rs ? rs->CamerasByDepth() : std::vector<Camera*>{};
    // Shadows are fitted to the main camera (or the first screen camera).
    m_shadowReady = false;
    // Shadow state from the last frame is cleared first; if no map is drawn now, CollectCamera
    // finds m_shadowReady false and no item looks up an old one.
    m_shadowChangedAll = false;
    m_shadowChanged.clear();
    m_shadowChangedNearest.clear();
    if (light.shadows && m_shadowSize > 0) {
        Camera* main = rs ? rs->MainCamera() : nullptr;
        if (!main)
            for (Camera* c : cameras)
                if (!c->targetTexture()) {
                    main = c;
                    break;
                }
        if (main)
            RenderShadowMap(scene, *main, light);
    }
    if (m_profile)
        m_profile->End(PassProfile::kShadowMap);
    // Cameras drawing into textures first, so screen cameras see this frame's pictures.
    for (Camera* c : cameras)
        if (c->isActiveAndEnabled() && c->targetTexture() && m_textures.Wanted(*c->targetTexture())) {
            TextureCache::RenderTarget& t = m_textures.Target(*c->targetTexture());
            // The serial rises only when something was drawn, so surfaces showing an unchanged
            // texture needn't be redrawn.
            if (RenderCamera(*c, scene, light, t.width, t.height, t.framebuffer, t.generation))
                ++t.serial;
            t.drawn = true;
        }
    if (m_profile)
        m_profile->End(PassProfile::kTextureCameras);
    // Screen cameras: all gathered first, then drawn where the picture changed.
    m_screenViewCount = 0;
    for (Camera* c : cameras)
        if (c->isActiveAndEnabled() && !c->targetTexture()) {
            // Views are kept from frame to frame to reuse their lists; only the first
            // m_screenViewCount belong to this frame.
            if (m_screenViews.size() <= static_cast<std::size_t>(m_screenViewCount))
                m_screenViews.emplace_back();
            CollectCamera(*c, scene, width, height, true, m_screenViews[m_screenViewCount++]);
        }
    // When the kept picture can't be used, each view is drawn over its whole viewport, in depth
    // order. The kept picture no longer matches what was drawn, so it is marked invalid.
    if (m_screenViewCount > 0 && !RenderScreenKept(light, width, height, screenFramebuffer)) {
        for (int i = 0; i < m_screenViewCount; ++i) {
            const glm::ivec4 v = m_screenViews[i].viewport;
            ++m_stats.cameras;
            // DrawCamera wants two corners, so the viewport's size is added to its origin.
            DrawCamera(m_screenViews[i], light, screenFramebuffer, {v.x, v.y, v.x + v.z, v.y + v.w});
        }
        if (m_screenPicture)
            m_screenPicture->valid = false;
    }
    // With no screen camera the window still gets a defined picture: black, then the default sky
    // over it.
    if (m_screenViewCount == 0) {
        if (m_screenPicture)
            m_screenPicture->valid = false;
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawSky(kDefaultBackground, false);
    }
    // Callers get the screen framebuffer back with a full viewport and no scissor, whichever path
    // was taken above.
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    if (m_profile)
        m_profile->End(PassProfile::kScene);
}
