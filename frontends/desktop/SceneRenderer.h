#pragma once
// Draws the 3D part of a scene: every live camera of its RenderSystem, those with a target
// render texture first (the X-ray picture other materials show), then the screen cameras,
// each in depth order. Pictures are kept between frames and drawn again only where they
// changed (README: Rendering choices).
//
// Per camera: clear (a gradient sky, a solid colour, depth only or nothing), then opaque
// meshes (frustum-culled, grouped by material), then the transparent queue back to front by
// sorting order: transparent meshes, sprites and particle billboards.
//
// Shading: one directional light (the first enabled one; a soft default from above when the
// scene has none) with wrapped diffuse, a hemisphere ambient, a little specular and rim, and
// the material's emission. When that light asks for shadows, a shadow map fitted to the
// main camera's near view is drawn first and sampled with a soft filter by receivers.
// Material shaders (Material.cpp's table): Standard, Standard (Transparent), Unlit/Color,
// Unlit/Texture, Unlit/Transparent, Particles/Additive, Particles/Alpha Blended,
// Sprites/Default, XRay (a rim glow over a flat tint, additive), Skybox/Gradient (top and
// bottom colours along the mesh's height); any other name draws as Standard.
#include <cstdint>
#include <cstring>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"
#include "frontends/desktop/GLShader.h"

class Camera;
struct Color;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class PassProfile;
class QuadBatch;
class Renderer;
class Scene;
class SpriteRenderer;
class TextureCache;

class SceneRenderer {
public:
    struct Stats {
        int cameras = 0;
        int meshes = 0;
        int sprites = 0;
        int particles = 0;
        int drawCalls = 0;
        bool shadows = false;
    };

    SceneRenderer(TextureCache& textures, QuadBatch& batch);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init(std::string& error);
    // Draws the scene's cameras; screen cameras go to `screenFramebuffer` (width x height).
    // Without any screen camera the screen is cleared to the default sky.
    void Render(Scene& scene, int width, int height, unsigned screenFramebuffer);
    const Stats& stats() const { return m_stats; }

    // Shadow map size in texels (0 turns shadows off).
    void SetShadowMapSize(int size) { m_shadowSize = size; }
    // Keep the still casters' shadows in a map of their own and draw only the moving ones
    // over it (on by default; the picture is the same either way).
    void SetCacheShadows(bool cache) { m_cacheShadows = cache; }
    // Four filtered taps per pixel instead of one: smoother edges, for GPUs. Set before the
    // first frame (shaders are built with it).
    void SetSoftShadows(bool soft) { m_softShadows = soft; }
    // Where the time of the shadow map, texture cameras and screen cameras is counted.
    void SetProfile(PassProfile* profile) { m_profile = profile; }
    // Keep the screen cameras' picture between frames and draw again only where it changed
    // (on by default; not for a multisampled screen, which a picture cannot be copied into).
    void SetKeepScreen(bool keep) { m_keepScreen = keep; }
    // For the next frame only: the screen still holds the picture kept from the last frame
    // except within `overdrawn` (what was drawn over it since, as x0, y0, x1, y1), so only
    // those rectangles need the kept colours copied back in. Null: it holds nothing of it.
    void SetScreenHeld(const std::vector<glm::ivec4>* overdrawn)
    {
        m_screenHeld = overdrawn;
        m_heldPending = false;
    }
    // After a frame given `overdrawn`: true when the kept colours still have to be copied into
    // those rectangles (CopyHeldBack), which the frame left to whoever draws over them next. A
    // caller that draws there just what it drew the frame before, and where no changed part of
    // the picture was drawn (HeldUntouched), need copy nothing: the screen shows it already.
    bool HeldCopyPending() const { return m_heldPending; }
    bool HeldUntouched() const;
    void CopyHeldBack(unsigned framebuffer);
    // The screen holds the kept picture whole (the last frame drew into it and kept it).
    bool ScreenKept() const;
    // Keep the texture cameras' pictures the same way (on by default).
    // Hands a camera's meshes to the driver in parts that wait for the part before (for a
    // software rasteriser, which holds what it was given until it has drawn it).
    void SetHandOverInParts(bool on) { m_handOverInParts = on; }
    void SetKeepTextures(bool keep) { m_keepTextures = keep; }

private:
    struct GpuMesh;
    struct LightSetup;
    struct ItemLook;
    struct DrawItem {
        Renderer* renderer = nullptr;
        MeshRenderer* mesh = nullptr;
        SpriteRenderer* sprite = nullptr;
        ParticleSystem* particles = nullptr;
        const Material* material = nullptr;
        glm::mat4 model{1.0f};
        Bounds bounds;      // in the world
        glm::ivec4 rect{0}; // target pixels it may touch: x0, y0, x1, y1 (ends excluded)
        float distance = 0;
        int order = 0;
        int queue = 2000;
        int slot = 0;          // material slot of a mesh
        bool shadowed = false; // samples the shadow map
    };
    // One camera's view of the frame: its viewport in the target, matrices and sorted queues.
    struct CameraView {
        Camera* camera = nullptr;
        glm::ivec4 viewport{0}; // x, y, width, height
        glm::mat4 viewProj{1.0f};
        glm::vec3 eye{0.0f};
        std::vector<DrawItem> opaque, transparent;
    };

    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    // What `camera` shows of the scene in a target of this size, culled and sorted.
    void CollectCamera(Camera& camera, Scene& scene, int targetWidth, int targetHeight, bool screen, CameraView& out);
    // A texture camera; false when its texture already held this frame's picture.
    // `targetGeneration` tells a texture target's storage apart from an earlier one's.
    bool RenderCamera(Camera& camera, Scene& scene, const LightSetup& light, int targetWidth, int targetHeight,
                      unsigned framebuffer, unsigned targetGeneration);
    // Draws a collected view within `area` (target pixels x0, y0, x1, y1), leaving the rest of
    // the target as it was.
    void DrawCamera(const CameraView& view, const LightSetup& light, unsigned framebuffer, const glm::ivec4& area);
    // True when a texture camera's texture already holds the picture `view` would draw;
    // otherwise records that picture (when it can be kept) for the next frame.
    // What a drawn item looks like, for telling one frame's picture from another's.
    ItemLook PictureItem(const DrawItem& item);
    bool KeepsPicture(const CameraView& view, const LightSetup& light, unsigned framebuffer, unsigned targetGeneration);
    // The screen cameras, drawn into the kept screen picture where it changed, then copied to
    // `framebuffer`; false when the picture cannot be kept (the caller draws them directly).
    bool RenderScreenKept(const LightSetup& light, int width, int height, unsigned framebuffer);
    struct KeptPicture;
    // Where the picture of `views` (`count` cameras) in a target of this size differs from the
    // one kept (rectangles x0, y0, x1, y1), and records this frame's as the kept one.
    // Fills `damage` with rectangles that overlap none of the others (none: nothing changed).
    void Damage(KeptPicture& picture, const CameraView* views, int count, const LightSetup& light, int width,
                int height, std::vector<glm::ivec4>& damage);
    void DrawSky(const Color& background, bool behindScene);
    void DrawMesh(const DrawItem& item, const glm::mat4& viewProj, const glm::vec3& eye, const LightSetup& light);
    void DrawSprite(SpriteRenderer& sprite, const glm::mat4& viewProj);
    void DrawParticles(ParticleSystem& system, const Camera& camera, const glm::mat4& viewProj);
    LightSetup FindLight(Scene& scene);
    void RenderShadowMap(Scene& scene, const Camera& camera, LightSetup& light);
    // Records where in the light's view the casters being drawn differ from those the map holds.
    void NoteShadowChange();
    // The pixels of `viewport` (x0, y0, x1, y1) where a receiver within `world` may look
    // different because the shadow map changed within `changed` (one of m_shadowChanged, with
    // its nearest changed depth): the part of its bounds whose lookups reach it, seen through
    // `viewProj`; empty when none.
    glm::ivec4 ShadowChangeRect(const Bounds& world, const glm::mat4& viewProj, const glm::ivec4& viewport,
                                const glm::vec4& changed, float nearest) const;
    void SweepMeshes();

    TextureCache& m_textures;
    QuadBatch& m_batch;
    PassProfile* m_profile = nullptr;
    static constexpr int kVariantLit = 0, kVariantUnlit = 1, kVariantXRay = 2, kVariantGradient = 3;
    static constexpr int kVariantModeMask = 3, kVariantTextured = 4, kVariantShadowed = 8;
    GLShader* MeshShader(int variant, std::string& error);

    std::unordered_map<int, std::unique_ptr<GLShader>> m_meshShaders;
    GLShader m_depthShader;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> m_meshes;
    unsigned m_frame = 0;
    int m_shadowSize = 1024;
    bool m_softShadows = false;
    unsigned m_shadowFramebuffer = 0, m_shadowTexture = 0;
    int m_shadowAllocated = 0;
    glm::mat4 m_shadowMatrix{1.0f};
    glm::mat4 m_shadowViewProj{1.0f};
    bool m_shadowReady = false;
    // What the shadow map holds: its casters (mesh and light-space matrix) in drawing order.
    // A frame whose casters are the same, bit for bit, keeps the map as it is.
    struct ShadowCaster {
        std::shared_ptr<const Mesh> mesh; // held, so the address stays this mesh's
        glm::mat4 mvp;
        const Renderer* renderer = nullptr;
        bool operator==(const ShadowCaster& o) const
        {
            return mesh == o.mesh && renderer == o.renderer && std::memcmp(&mvp, &o.mvp, sizeof mvp) == 0;
        }
    };
    std::vector<ShadowCaster> m_shadowCasters, m_shadowCastersDrawn;
    void DrawShadowCaster(const ShadowCaster& caster);
    // Brings the map up to this frame's casters where it changed, from the map of the casters
    // that stand still (made again when one of them moved); false when it cannot be kept.
    bool DrawShadowChanges();
    bool m_cacheShadows = true;
    unsigned m_staticShadowFramebuffer = 0, m_staticShadowTexture = 0;
    int m_staticShadowAllocated = 0;
    bool m_staticShadowValid = false;
    std::vector<ShadowCaster> m_staticShadowCasters; // what the still casters' map holds
    // What each texture camera's texture holds.
    std::unordered_map<const Camera*, std::unique_ptr<KeptPicture>> m_pictures;
    bool m_shadowDrawn = false; // the map holds m_shadowCastersDrawn
    // Where this frame's map differs from the last frame's, in the light's clip space: a few
    // rectangles (x0, y0, x1, y1) that overlap none of the others, or everywhere.
    std::vector<glm::vec4> m_shadowChanged;
    std::vector<float> m_shadowChangedNearest; // for each, the nearest changed caster's clip z
    bool m_shadowChangedAll = true;
    Stats m_stats;
    // Views rebuilt each frame (kept to avoid allocations): texture cameras one after the
    // other, the screen cameras all at once.
    CameraView m_textureView;
    std::vector<CameraView> m_screenViews;
    int m_screenViewCount = 0;
    // The screen cameras' picture of the last frame, kept in a framebuffer of its own, and what
    // it was drawn from; a frame draws again only where something changed.
    std::unique_ptr<KeptPicture> m_screenPicture;
    // The texture cache's releases when the kept pictures were last checked: a released
    // texture's name may come back for another picture, so they are drawn whole again.
    unsigned m_textureReleases = 0;
    std::vector<glm::ivec4> m_damage; // this frame's, kept to avoid allocations
    bool m_keepScreen = true;
    const std::vector<glm::ivec4>* m_screenHeld = nullptr;
    const std::vector<glm::ivec4>* m_heldRects = nullptr; // the last frame's `overdrawn`
    bool m_heldPending = false;
    bool m_keepTextures = true;
    // A software rasteriser holds every triangle given since the last flush until it has drawn
    // them; a pass is handed over in parts of about kBinnedChunk triangles, and a part waits
    // until the one before it is drawn, so no more than two parts are held at once.
    void HandOverPart(int triangles);
    bool m_handOverInParts = false;
    int m_binned = 0;
    void* m_partDrawn = nullptr; // the fence after the part before
};
