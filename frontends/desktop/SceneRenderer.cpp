#include "frontends/desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "frontends/desktop/GL.h"
#include "frontends/desktop/QuadBatch.h"
#include "frontends/desktop/TextureCache.h"

namespace {
// --- shaders -------------------------------------------------------------------------------
// One source, compiled per variant (MODE_LIT, MODE_UNLIT, MODE_XRAY, MODE_GRADIENT, with
// TEXTURED and SHADOWED where they apply). Lighting is per vertex: the scenery is made of
// low-poly primitives lit by one directional light, and Mesa's software rasteriser (the
// reference machine has no GPU) pays for every instruction per pixel. The fragment stage
// only adds the shadowed direct light and the texture.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;       // scale xy, offset zw
uniform mat4 uShadowMatrix;
uniform vec4 uColor;       // straight alpha
uniform vec3 uEmission;
uniform vec3 uLightDir;    // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uEye;
uniform float uGloss;
uniform int uTwoSided;
uniform vec4 uRimColor;
uniform float uRimPower;
uniform vec4 uTopColor;
uniform vec4 uBottomColor;
uniform vec2 uHeightRange;
out vec4 vBase;            // premultiplied: ambient, rim and emission (or the whole colour)
out vec3 vDirect;          // the directional light's share, shadowed per pixel
#ifdef TEXTURED
out vec2 vUV;
#endif
#ifdef SHADOWED
out vec4 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
#ifdef TEXTURED
    vUV = aUV * uTexST.xy + uTexST.zw;
#endif
#ifdef SHADOWED
    vShadow = uShadowMatrix * world;
#endif
    vDirect = vec3(0.0);
#if defined(MODE_LIT) || defined(MODE_XRAY)
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec3 v = normalize(uEye - world.xyz);
    if (uTwoSided != 0 && dot(n, v) < 0.0) n = -n;
#endif
#if defined(MODE_LIT)
    float ndl = dot(n, uLightDir);
    float wrapped = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.12;
    vec3 h = normalize(uLightDir + v);
    float spec = pow(max(dot(n, h), 0.0), mix(8.0, 80.0, uGloss)) * uGloss * 0.3 * step(0.0, ndl);
    vec3 albedo = uColor.rgb * uColor.a;
    vBase = vec4(albedo * ambient + (uAmbientSky * rim + uEmission) * uColor.a, uColor.a);
    vDirect = albedo * uLightColor * wrapped + uLightColor * spec * uColor.a;
#elif defined(MODE_XRAY)
    float rim = pow(1.0 - abs(dot(n, v)), uRimPower);
    vBase = vec4(uColor.rgb * uColor.a * 0.6 + uRimColor.rgb * uRimColor.a * rim, clamp(uColor.a * 0.5 + rim, 0.0, 1.0));
#elif defined(MODE_GRADIENT)
    float t = clamp((aPosition.y - uHeightRange.x) / max(uHeightRange.y - uHeightRange.x, 1e-4), 0.0, 1.0);
    vec4 c = mix(uBottomColor, uTopColor, t);
    vBase = vec4(c.rgb * c.a, c.a);
#else
    vBase = vec4(uColor.rgb * uColor.a, uColor.a);
#endif
}
)";

const char* kMeshFragment = R"(
in vec4 vBase;
in vec3 vDirect;
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTexture;
#endif
#ifdef SHADOWED
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowBias;
uniform float uShadowTexel;
#endif
out vec4 oColor;
void main() {
    vec4 c = vBase;
#ifdef MODE_LIT
    float lit = 1.0;
#ifdef SHADOWED
    // Bilinear comparisons (2 x 2 texels each); outside the map the border reads as lit.
    vec3 p = vShadow.xyz / vShadow.w;
    float ref = min(p.z - uShadowBias, 1.0);
#ifdef SOFT_SHADOWS
    vec2 o = vec2(uShadowTexel * 0.75);
    float s = texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), ref)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), ref)) +
              texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), ref)) + texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), ref));
    lit = mix(1.0, s * 0.25, uShadowStrength);
#else
    lit = mix(1.0, texture(uShadowMap, vec3(p.xy, ref)), uShadowStrength);
#endif
#endif
    c.rgb += vDirect * lit;
#endif
#ifdef TEXTURED
    c *= texture(uTexture, vUV);
#endif
    oColor = c;
}
)";

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uMatrix;
void main() { gl_Position = uMatrix * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

constexpr int kOpaqueQueueLimit = 2500; // render queues above are transparent
constexpr float kShadowDistance = 22.0f;
const Color kDefaultBackground{0.19f, 0.3f, 0.47f, 1.0f};

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

enum class ShaderKind { Lit, LitTransparent, Unlit, UnlitTransparent, Additive, AlphaParticle, Sprite, XRay, Gradient };

ShaderKind KindOf(const std::string& shader)
{
    if (shader == "Standard")
        return ShaderKind::Lit;
    if (shader == "Standard (Transparent)")
        return ShaderKind::LitTransparent;
    if (shader == "Unlit/Color" || shader == "Unlit/Texture")
        return ShaderKind::Unlit;
    if (shader == "Unlit/Transparent")
        return ShaderKind::UnlitTransparent;
    if (shader == "Particles/Additive")
        return ShaderKind::Additive;
    if (shader == "Particles/Alpha Blended")
        return ShaderKind::AlphaParticle;
    if (shader == "Sprites/Default")
        return ShaderKind::Sprite;
    if (shader == "XRay")
        return ShaderKind::XRay;
    if (shader == "Skybox/Gradient")
        return ShaderKind::Gradient;
    static std::set<std::string> noted;
    if (noted.insert(shader).second)
        Log::Warning("renderer: no shader '" + shader + "'; drawing it as Standard");
    return ShaderKind::Lit;
}

// What a draw needs from a material, read in one pass over its properties.
struct MaterialView {
    ShaderKind kind = ShaderKind::Lit;
    Color color = Color::White();
    const Texture* texture = nullptr;
    glm::vec2 offset{0.0f}, scale{1.0f};
    Color emission = Color::Black();
    Color tint{0.5f, 0.5f, 0.5f, 0.5f};
    float gloss = 0.5f;
    Color rim = Color::White();
    float rimPower = 2.0f;
    Color top = Color::White(), bottom = Color::White();
    int queue = 2000;

    explicit MaterialView(const Material* m)
    {
        if (!m)
            return;
        kind = KindOf(m->shader());
        queue = m->renderQueue();
        for (const Material::Property& p : m->properties()) {
            const Color c{p.value.x, p.value.y, p.value.z, p.value.w};
            if (p.name == "_Color")
                color = c;
            else if (p.name == "_MainTex") {
                texture = p.texture.get();
                offset = p.offset;
                scale = p.scale;
            } else if (p.name == "_EmissionColor")
                emission = c;
            else if (p.name == "_TintColor")
                tint = c;
            else if (p.name == "_Glossiness")
                gloss = p.value.x;
            else if (p.name == "_RimColor")
                rim = c;
            else if (p.name == "_RimPower")
                rimPower = p.value.x;
            else if (p.name == "_TopColor")
                top = c;
            else if (p.name == "_BottomColor")
                bottom = c;
        }
    }
    bool operator==(const MaterialView&) const = default;
    bool transparent() const
    {
        return queue > kOpaqueQueueLimit || kind == ShaderKind::LitTransparent || kind == ShaderKind::UnlitTransparent ||
               kind == ShaderKind::Additive || kind == ShaderKind::AlphaParticle || kind == ShaderKind::Sprite ||
               kind == ShaderKind::XRay;
    }
};

// Frustum planes from a view-projection matrix (Gribb and Hartmann).
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m)
    {
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    }
    bool Visible(const Bounds& b) const
    {
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            const float r = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
            if (glm::dot(n, b.center) + p.w < -r)
                return false;
        }
        return true;
    }
};

bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)); }
} // namespace

struct SceneRenderer::GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
    unsigned lastUsed = 0;
    ~GpuMesh()
    {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
};

struct SceneRenderer::LightSetup {
    glm::vec3 toLight{0.35f, 0.85f, -0.4f};
    glm::vec3 color{0.56f, 0.54f, 0.5f};
    glm::vec3 ambientSky{0.5f, 0.54f, 0.62f};
    glm::vec3 ambientGround{0.38f, 0.35f, 0.34f};
    bool shadows = false;
    float shadowStrength = 0.6f;
    const Light* light = nullptr;
    bool operator==(const LightSetup&) const = default;
};

// Everything a texture camera's picture is made of, in drawing order: when a frame's is the
// same as the one its texture holds, the texture already shows this frame's picture.
struct SceneRenderer::CameraPicture {
    struct Item {
        const Renderer* renderer = nullptr;
        std::shared_ptr<const Mesh> mesh; // held, so the address stays this mesh's
        glm::mat4 model{1.0f};
        bool hasMaterial = false;
        MaterialView material{nullptr};
        unsigned texture = 0; // the GL texture it samples
        // A sprite instead of a mesh: what DrawSprite reads.
        SpritePtr sprite;
        glm::vec2 size{0.0f};
        Color color;
        bool flipX = false, flipY = false;
        bool operator==(const Item& o) const
        {
            return renderer == o.renderer && mesh == o.mesh && std::memcmp(&model, &o.model, sizeof model) == 0 &&
                   hasMaterial == o.hasMaterial && material == o.material && texture == o.texture &&
                   sprite == o.sprite && size == o.size && color == o.color && flipX == o.flipX && flipY == o.flipY;
        }
    };
    unsigned framebuffer = 0, generation = 0;
    glm::ivec4 viewport{0};
    CameraClearFlags clear = CameraClearFlags::Skybox;
    Color background;
    glm::mat4 viewProj{1.0f};
    glm::vec3 eye{0.0f};
    LightSetup light;
    std::vector<Item> items;
    bool operator==(const CameraPicture& o) const
    {
        return framebuffer == o.framebuffer && generation == o.generation && viewport == o.viewport && clear == o.clear &&
               background == o.background && std::memcmp(&viewProj, &o.viewProj, sizeof viewProj) == 0 &&
               std::memcmp(&eye, &o.eye, sizeof eye) == 0 && light == o.light && items == o.items;
    }
};

SceneRenderer::SceneRenderer(TextureCache& textures, QuadBatch& batch) : m_textures(textures), m_batch(batch) {}

SceneRenderer::~SceneRenderer()
{
    m_meshes.clear();
    if (m_shadowFramebuffer)
        glDeleteFramebuffers(1, &m_shadowFramebuffer);
    if (m_shadowTexture)
        glDeleteTextures(1, &m_shadowTexture);
}

bool SceneRenderer::Init(std::string& error)
{
    // The plain variant must build; the others are made when first drawn.
    return MeshShader(kVariantUnlit, error) && m_depthShader.Build("shadow depth", kDepthVertex, kDepthFragment, error);
}

GLShader* SceneRenderer::MeshShader(int variant, std::string& error)
{
    auto it = m_meshShaders.find(variant);
    if (it != m_meshShaders.end())
        return it->second.get();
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
    if (!shader->Build("mesh variant " + std::to_string(variant), (defines + kMeshVertex).c_str(),
                       (defines + kMeshFragment).c_str(), error))
        return nullptr;
    shader->Use();
    glUniform1i(shader->Uniform("uTexture"), 0);
    glUniform1i(shader->Uniform("uShadowMap"), 1);
    return m_meshShaders.emplace(variant, std::move(shader)).first->second.get();
}

SceneRenderer::GpuMesh* SceneRenderer::Upload(const std::shared_ptr<const Mesh>& mesh)
{
    if (!mesh || mesh->triangles().empty())
        return nullptr;
    auto& slot = m_meshes[mesh.get()];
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
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    slot->count = static_cast<GLsizei>(mesh->triangles().size());
    return slot.get();
}

void SceneRenderer::SweepMeshes()
{
    for (auto it = m_meshes.begin(); it != m_meshes.end();) {
        if (it->second->source.expired() || m_frame - it->second->lastUsed > 600)
            it = m_meshes.erase(it);
        else
            ++it;
    }
}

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
        setup.toLight = -glm::normalize(l->transform()->forward());
        // A light of intensity 1 reads as a soft sun: the ambient carries the rest.
        setup.color = Rgb(l->color()) * (0.56f * l->intensity());
        setup.shadows = l->shadows() != LightShadows::None;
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
    RenderSystem* rs = scene.GetSystem<RenderSystem>();
    LightSetup light = FindLight(scene);
    std::vector<Camera*> cameras = rs ? rs->CamerasByDepth() : std::vector<Camera*>{};
    // Shadows are fitted to the main camera (or the first screen camera).
    m_shadowReady = false;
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
    // Cameras drawing into textures first, so screen cameras see this frame's pictures.
    for (Camera* c : cameras)
        if (c->isActiveAndEnabled() && c->targetTexture() && m_textures.Wanted(*c->targetTexture())) {
            TextureCache::RenderTarget& t = m_textures.Target(*c->targetTexture());
            RenderCamera(*c, scene, light, t.width, t.height, t.framebuffer, false, t.generation);
            t.drawn = true;
        }
    bool anyScreen = false;
    for (Camera* c : cameras)
        if (c->isActiveAndEnabled() && !c->targetTexture()) {
            RenderCamera(*c, scene, light, width, height, screenFramebuffer, true);
            anyScreen = true;
        }
    if (!anyScreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawSky(kDefaultBackground, false);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screenFramebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::DrawSky(const Color& bg, bool behindScene)
{
    Color top, bottom;
    if (std::abs(bg.r - kDefaultBackground.r) < 1e-3f && std::abs(bg.g - kDefaultBackground.g) < 1e-3f &&
        std::abs(bg.b - kDefaultBackground.b) < 1e-3f) {
        top = Color::Hex(0x7CC4F4);
        bottom = Color::Hex(0xE4F3FF);
    } else {
        top = Color::Lerp(bg, Color::Black(), 0.08f);
        bottom = Color::Lerp(bg, Color::White(), 0.55f);
    }
    // At the far plane (z = -1 here is depth 1), so with the depth test it only fills what
    // the opaque pass left empty and covered pixels are never shaded.
    m_batch.Begin(glm::ortho(0.0f, 1.0f, 0.0f, 1.0f), behindScene);
    if (behindScene)
        glDepthFunc(GL_LEQUAL);
    m_batch.SetTexture(m_textures.White());
    m_batch.SetBlend(BlendMode::Opaque);
    const glm::vec4 t = Rgba(top), b = Rgba(bottom);
    m_batch.Quad({{0, 0, -1}, {0, 0}, b}, {{0, 1, -1}, {0, 1}, t}, {{1, 1, -1}, {1, 1}, t}, {{1, 0, -1}, {1, 0}, b});
    m_batch.End();
    m_batch.SetBlend(BlendMode::Alpha);
}

void SceneRenderer::RenderShadowMap(Scene& scene, const Camera& camera, LightSetup& light)
{
    if (m_shadowAllocated != m_shadowSize) {
        if (!m_shadowTexture) {
            glGenTextures(1, &m_shadowTexture);
            glGenFramebuffers(1, &m_shadowFramebuffer);
        }
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_shadowSize, m_shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Outside the map everything is lit: the border is the far plane.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("renderer: no shadow map on this GPU; shadows are off");
            m_shadowSize = 0;
            return;
        }
        m_shadowAllocated = m_shadowSize;
        m_shadowDrawn = false;
    }
    // The camera's view up to the shadow distance, seen from the light.
    const float nearDistance = camera.nearClipPlane();
    const float farDistance = std::max(std::min(camera.farClipPlane(), kShadowDistance), nearDistance + 0.01f);
    const float a = camera.aspect();
    const glm::mat4 nearProj =
        camera.orthographic()
            ? glm::ortho(-camera.orthographicSize() * a, camera.orthographicSize() * a, -camera.orthographicSize(),
                         camera.orthographicSize(), nearDistance, farDistance)
            : glm::perspective(glm::radians(camera.fieldOfView()), a, nearDistance, farDistance);
    const glm::mat4 inv = glm::inverse(nearProj * camera.worldToCameraMatrix());
    const glm::vec3 dir = -light.toLight;
    const glm::vec3 up = std::abs(dir.y) > 0.95f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::vec3 center(0.0f);
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        const glm::vec4 w = inv * ndc;
        corners[i] = glm::vec3(w) / w.w;
        center += corners[i] / 8.0f;
    }
    float radius = 0;
    for (const glm::vec3& c : corners)
        radius = std::max(radius, glm::length(c - center));
    radius = std::ceil(radius * 4.0f) / 4.0f; // steady size while the camera turns
    glm::mat4 view = glm::lookAt(center - dir * (radius + 60.0f), center, up);
    // Snap the centre to whole texels so shadows do not crawl when the camera moves.
    const float texel = 2.0f * radius / m_shadowSize;
    glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
    const glm::vec2 snapped = glm::round(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * view;
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2.0f * radius + 120.0f);
    const glm::mat4 lightMatrix = proj * view;

    glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
    glViewport(0, 0, m_shadowSize, m_shadowSize);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    m_depthShader.Use();
    const Frustum frustum(lightMatrix);
    RenderSystem* rs = scene.GetSystem<RenderSystem>();
    m_shadowCasters.clear();
    for (Renderer* r : rs->Renderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr || !mr->castShadows() || !mr->mesh())
            continue;
        if (light.light && !InMask(light.light->cullingMask(), r->layer()))
            continue;
        const MaterialView mat(r->sharedMaterial().get());
        if (mat.transparent() || mat.kind == ShaderKind::Unlit || mat.kind == ShaderKind::Gradient)
            continue;
        const glm::mat4 model = r->transform()->localToWorldMatrix();
        const Bounds world = mr->mesh()->bounds().Transformed(model);
        // Floors (flat and level) shade nothing a player sees; leaving them out saves
        // filling the whole map.
        if (world.extents.y < 1e-3f)
            continue;
        if (!frustum.Visible(world))
            continue;
        if (!Upload(mr->mesh()))
            continue;
        m_shadowCasters.push_back({mr->mesh(), lightMatrix * model});
    }
    // Drawn again only when a caster moved, came or went, or the light's view changed: while
    // the scene stands still (a bag waiting for the player) the map from before is the same.
    if (!m_shadowDrawn || m_shadowCasters != m_shadowCastersDrawn) {
        glClear(GL_DEPTH_BUFFER_BIT);
        for (const ShadowCaster& c : m_shadowCasters) {
            const GpuMesh* gpu = Upload(c.mesh);
            glUniformMatrix4fv(m_depthShader.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(c.mvp));
            glBindVertexArray(gpu->vao);
            glDrawElements(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr);
            ++m_stats.drawCalls;
        }
        m_shadowCastersDrawn.swap(m_shadowCasters);
        m_shadowDrawn = true;
    }
    const int casters = static_cast<int>(m_shadowCastersDrawn.size());
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Clip space [-1, 1] to texture space [0, 1].
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    m_shadowMatrix = bias * lightMatrix;
    m_shadowViewProj = lightMatrix;
    m_shadowReady = casters > 0;
    m_stats.shadows = m_shadowReady;
}

void SceneRenderer::RenderCamera(Camera& camera, Scene& scene, const LightSetup& light, int targetWidth,
                                 int targetHeight, unsigned framebuffer, bool screen, unsigned targetGeneration)
{
    ++m_stats.cameras;
    const glm::vec4 r = camera.rect();
    const int vx = static_cast<int>(std::lround(r.x * targetWidth)), vy = static_cast<int>(std::lround(r.y * targetHeight));
    const int vw = std::max(1, static_cast<int>(std::lround(r.z * targetWidth)));
    const int vh = std::max(1, static_cast<int>(std::lround(r.w * targetHeight)));

    // The camera's matrices for its target: aspect from the viewport actually used.
    const glm::mat4 view = camera.worldToCameraMatrix();
    glm::mat4 proj = camera.projectionMatrix();
    const float aspect = static_cast<float>(vw) / static_cast<float>(vh);
    if (std::abs(aspect - camera.aspect()) > 1e-3f)
        proj = camera.orthographic()
                   ? glm::ortho(-camera.orthographicSize() * aspect, camera.orthographicSize() * aspect,
                                -camera.orthographicSize(), camera.orthographicSize(), camera.nearClipPlane(),
                                camera.farClipPlane())
                   : glm::perspective(glm::radians(camera.fieldOfView()), aspect, camera.nearClipPlane(),
                                      camera.farClipPlane());
    const glm::mat4 viewProj = proj * view;
    const Frustum frustum(viewProj);
    const glm::vec3 eye = camera.transform()->position();
    const glm::vec3 forward = camera.transform()->forward();
    const uint32_t mask = camera.cullingMask();

    std::vector<DrawItem>& opaque = m_opaque;
    std::vector<DrawItem>& transparent = m_transparent;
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
        item.distance = glm::dot(bounds.center - eye, forward);
        if (item.sprite) {
            item.material = renderer->sharedMaterial().get();
            item.queue = 3000;
            transparent.push_back(item);
            continue;
        }
        const int slots = std::max(1, renderer->materialCount());
        for (int s = 0; s < slots; ++s) {
            DrawItem slot = item;
            slot.material = slots == 1 ? renderer->sharedMaterial().get() : renderer->sharedMaterials()[s].get();
            const MaterialView mat(slot.material);
            slot.queue = mat.queue;
            (mat.transparent() ? transparent : opaque).push_back(slot);
        }
    }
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
        transparent.push_back(item);
    }

    // Opaque: near to far, so the depth test rejects hidden pixels before they are shaded
    // (what a software rasteriser spends its time on); state changes are cheap next to that.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        return a.distance < b.distance;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.queue != b.queue)
            return a.queue < b.queue;
        return a.distance > b.distance;
    });

    // A texture camera whose picture is made of the same things as the one its texture holds
    // (a bag waiting in the scanner) keeps it. Particles are always drawn again.
    if (!screen) {
        CameraPicture picture;
        picture.framebuffer = framebuffer;
        picture.generation = targetGeneration;
        picture.viewport = {vx, vy, vw, vh};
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
            return;
        if (keepable)
            held = std::move(picture);
        else
            held.reset();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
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

    const bool shadowsHere = screen && m_shadowReady;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    for (const DrawItem& item : opaque)
        DrawMesh(item, viewProj, eye, light, shadowsHere);
    if (camera.clearFlags() == CameraClearFlags::Skybox)
        DrawSky(camera.backgroundColor(), true);
    for (const DrawItem& item : transparent) {
        if (item.mesh)
            DrawMesh(item, viewProj, eye, light, shadowsHere);
        else if (item.sprite)
            DrawSprite(*item.sprite, viewProj);
        else if (item.particles)
            DrawParticles(*item.particles, camera, viewProj);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glFrontFace(GL_CCW);
}

void SceneRenderer::DrawMesh(const DrawItem& item, const glm::mat4& viewProj, const glm::vec3& eye,
                             const LightSetup& light, bool shadowsHere)
{
    GpuMesh* gpu = Upload(item.mesh->mesh());
    if (!gpu)
        return;
    const MaterialView mat(item.material);
    int variant = kVariantLit;
    glm::vec4 color = Rgba(mat.color);
    switch (mat.kind) {
    case ShaderKind::Unlit:
    case ShaderKind::UnlitTransparent:
    case ShaderKind::Sprite: variant = kVariantUnlit; break;
    case ShaderKind::Additive:
    case ShaderKind::AlphaParticle:
        variant = kVariantUnlit;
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
    // Receivers wholly outside the shadowed region (the far backdrop) skip the lookups.
    if (shadowsHere && (variant & kVariantModeMask) == kVariantLit && item.renderer->receiveShadows() &&
        Frustum(m_shadowViewProj).Visible(item.mesh->mesh()->bounds().Transformed(item.model)))
        variant |= kVariantShadowed;
    std::string error;
    GLShader* shader = MeshShader(variant, error);
    if (!shader) {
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
    const bool flat = lb.extents.x < 1e-4f || lb.extents.y < 1e-4f || lb.extents.z < 1e-4f;
    if (flat || transparent)
        glDisable(GL_CULL_FACE);
    else
        glEnable(GL_CULL_FACE);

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
    if (variant & kVariantShadowed) {
        glUniformMatrix4fv(shader->Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(m_shadowMatrix));
        glUniform1f(shader->Uniform("uShadowStrength"), light.shadowStrength);
        glUniform1f(shader->Uniform("uShadowBias"), 0.0015f);
        glUniform1f(shader->Uniform("uShadowTexel"), 1.0f / static_cast<float>(std::max(1, m_shadowSize)));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        glActiveTexture(GL_TEXTURE0);
    }
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++m_stats.drawCalls;
}

void SceneRenderer::DrawSprite(SpriteRenderer& sprite, const glm::mat4& viewProj)
{
    ++m_stats.sprites;
    const Sprite& s = *sprite.sprite();
    const glm::vec2 size = sprite.size();
    const glm::mat4 model = sprite.transform()->localToWorldMatrix();
    Color tint = sprite.color();
    if (const Material* m = sprite.sharedMaterial().get()) {
        const MaterialView mat(m);
        tint = {tint.r * mat.color.r, tint.g * mat.color.g, tint.b * mat.color.b, tint.a * mat.color.a};
    }
    const glm::vec4 c = Rgba(tint);
    float u0 = s.rect.x, v0 = s.rect.y, u1 = s.rect.x + s.rect.z, v1 = s.rect.y + s.rect.w;
    if (sprite.flipX())
        std::swap(u0, u1);
    if (sprite.flipY())
        std::swap(v0, v1);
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
    const unsigned texture = mat.texture ? m_textures.ForTexture(mat.texture) : m_textures.ForProcedural("particle", 64, 64);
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
            if (system.main().simulationSpace == ParticleSystemSimulationSpace::Local && system.gameObject())
                v = system.transform()->TransformDirection(v);
            const glm::vec3 toEye = glm::normalize(eye - pos);
            const float speed = glm::length(v);
            if (speed > 1e-4f) {
                const glm::vec3 along = v / speed;
                glm::vec3 side = glm::cross(along, toEye);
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
    m_batch.SetColorScale(1.0f);
    m_batch.SetBlend(BlendMode::Alpha);
}
