#pragma once
// What the scene renderer's passes share: how a material reads to the shaders, the frustum
// test, and the renderer's private types (uploaded meshes, the light, a kept camera picture).
// For the renderer's own .cpp files only.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "frontends/desktop/GL.h"
#include "frontends/desktop/SceneRenderer.h"

class ParticleSystem;
class Texture;

namespace SceneDraw {
constexpr int kOpaqueQueueLimit = 2500; // render queues above are transparent
constexpr float kShadowDistance = 22.0f;
inline const Color kDefaultBackground{0.19f, 0.3f, 0.47f, 1.0f};

inline glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }
inline glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

enum class ShaderKind { Lit, LitTransparent, Unlit, UnlitTransparent, Additive, AlphaParticle, Sprite, XRay, Gradient };

// The shader family of a material's shader name; an unknown name draws as Standard (noted
// once in the log).
ShaderKind KindOf(const std::string& shader);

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

    explicit MaterialView(const Material* m);
    bool operator==(const MaterialView&) const = default;
    bool transparent() const;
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

inline bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)); }

// Shaders lit by the light (and so the ones that may sample the shadow map).
inline bool LitShader(ShaderKind kind) { return kind == ShaderKind::Lit || kind == ShaderKind::LitTransparent; }

// The pixels of `viewport` (x, y, width, height) that `bounds` may cover, as x0, y0, x1, y1
// (ends excluded) with a pixel to spare; the whole viewport when it reaches behind the eye.
glm::ivec4 ScreenRect(const Bounds& bounds, const glm::mat4& viewProj, const glm::ivec4& viewport);
// Where a particle system's billboards may reach, in the world.
Bounds ParticleBounds(const ParticleSystem& system);
} // namespace SceneDraw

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

// What one drawn item looks like: a mesh (or a sprite), where, and as the shaders see it.
struct SceneRenderer::ItemLook {
    const Renderer* renderer = nullptr;
    std::shared_ptr<const Mesh> mesh; // held, so the address stays this mesh's
    glm::mat4 model{1.0f};
    bool hasMaterial = false;
    SceneDraw::MaterialView material{nullptr};
    unsigned texture = 0;       // the GL texture it samples
    unsigned textureSerial = 0; // a render texture's picture (TextureCache::RenderTarget::serial)
    // A sprite instead of a mesh: what DrawSprite reads.
    SpritePtr sprite;
    glm::vec2 size{0.0f};
    Color color;
    bool flipX = false, flipY = false;
    bool operator==(const ItemLook& o) const
    {
        return renderer == o.renderer && mesh == o.mesh && std::memcmp(&model, &o.model, sizeof model) == 0 &&
               hasMaterial == o.hasMaterial && material == o.material && texture == o.texture &&
               textureSerial == o.textureSerial && sprite == o.sprite && size == o.size && color == o.color &&
               flipX == o.flipX && flipY == o.flipY;
    }
};

// A picture kept from the last frame (in a texture camera's own texture, or for the screen in a
// framebuffer of the renderer's) and what it was drawn from: the cameras and, for each, its
// items by renderer (or particle system) and material slot with the pixels they covered.
struct SceneRenderer::KeptPicture {
    struct CameraKey {
        const Camera* camera = nullptr;
        glm::ivec4 viewport{0};
        CameraClearFlags clear = CameraClearFlags::Skybox;
        Color background;
        glm::mat4 viewProj{1.0f};
        glm::vec3 eye{0.0f};
        bool operator==(const CameraKey& o) const
        {
            return camera == o.camera && viewport == o.viewport && clear == o.clear && background == o.background &&
                   std::memcmp(&viewProj, &o.viewProj, sizeof viewProj) == 0 &&
                   std::memcmp(&eye, &o.eye, sizeof eye) == 0;
        }
    };
    struct Entry {
        ItemLook look;
        glm::ivec4 rect{0};
        Bounds bounds;
        bool shadowed = false;
        bool particles = false;
    };
    using Key = std::pair<const void*, int>;

    unsigned framebuffer = 0, color = 0; // the screen's copy: colour only, depth is drawn again
    unsigned target = 0, generation = 0; // a texture camera's target and its storage
    int width = 0, height = 0;
    bool valid = false; // holds the picture described below (cameras are recorded even when not)
    LightSetup light;
    bool shadowReady = false;
    glm::mat4 shadowMatrix{1.0f};
    std::vector<CameraKey> cameras;
    std::vector<std::map<Key, Entry>> items; // one map per camera
    KeptPicture() = default;
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;
    ~KeptPicture()
    {
        if (framebuffer) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &color);
        }
    }
};
