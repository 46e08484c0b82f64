#pragma once
// One picture of the game: the scene's cameras, its UI canvases, then the simulated ad on
// top, into the window's framebuffer. Owns the GPU side of everything it draws (textures,
// meshes, the glyph atlas), so it lives as long as the GL context.
//
// Anti-aliasing: on a GPU the frame is drawn into a 4x multisampled buffer and resolved into
// the window; on Mesa's software rasterisers (llvmpipe, softpipe), where every sample costs
// CPU, straight into the window. AS_MSAA=N in the environment asks for N samples (0: none).
// AS_SHADOW_MAP=N sets the shadow map's size (0: no shadows; 2048 on a GPU, 1024 in
// software), AS_SOFT_SHADOWS=0/1 the four-tap filter (on for GPUs), AS_PASS_PROFILE=1 the
// CPU time of each pass (see PassProfile), AS_KEEP_SCREEN=0 draws every frame whole instead of
// only where the 3D picture changed (the texture cameras' pictures too), AS_KEEP_WINDOW=0
// copies the kept picture into the whole window each frame even where the window has kept it.
#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "frontends/desktop/PassProfile.h"

class AdOverlay;
class FontAtlas;
class QuadBatch;
class Scene;
class SceneRenderer;
class TextureCache;
class RateDialogOverlay;
class UIRenderer;

class FrameRenderer {
public:
    FrameRenderer();
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // Needs the GL context current. Text is optional: without the font the rest still draws
    // (`fontError` says why).
    bool Init(std::string& error, std::string& fontError);
    // `world` false when an opaque picture of the UI is known to cover the whole screen: the
    // cameras are not drawn, the frame is cleared and the UI drawn over it.
    void Render(Scene& scene, int width, int height, float dpi, bool world = true);

    // The current framebuffer's pixels, RGBA rows from the top down.
    static std::vector<uint8_t> ReadPixels(int width, int height);

    int samples() const { return m_samples; }
    bool softwareRenderer() const { return m_software; }
    FontAtlas& font() { return *m_font; }
    TextureCache& textures() { return *m_textures; }
    SceneRenderer& scene() { return *m_scene; }
    UIRenderer& ui() { return *m_ui; }
    AdOverlay& ads() { return *m_ads; }
    RateDialogOverlay& rateDialog() { return *m_rateDialog; }
    // CPU time per pass (AS_PASS_PROFILE=1 turns it on).
    PassProfile& passes() { return m_passes; }
    // GL draws of the last frame.
    int drawCalls() const { return m_drawCalls; }
    const TextureCache& textures() const { return *m_textures; }
    // Something else was drawn into the window after the last frame (the developer overlay):
    // the next frame takes nothing of it as the kept picture.
    void WindowDrawnOver()
    {
        m_windowHeld = false;
        if (m_keepProbe == KeepProbe::Written) // the row is no longer the frame's
            m_keepProbe = KeepProbe::Untried;
    }

private:
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<QuadBatch> m_batch;
    std::unique_ptr<FontAtlas> m_font;
    std::unique_ptr<SceneRenderer> m_scene;
    std::unique_ptr<UIRenderer> m_ui;
    std::unique_ptr<AdOverlay> m_ads;
    std::unique_ptr<RateDialogOverlay> m_rateDialog;
    PassProfile m_passes;
    int m_drawCalls = 0;
    int m_samples = 0;
    bool m_software = false;
    bool m_keepScreen = true;
    unsigned m_msaaFramebuffer = 0, m_msaaColor = 0, m_msaaDepth = 0;
    int m_msaaWidth = 0, m_msaaHeight = 0;
    // The window as the last frame left it: the scene's kept picture except where the UI and
    // overlays were drawn over it (m_overdrawn). Used only once the window is known to keep
    // its back buffer from one frame to the next: a row of pixels that differs from the frame
    // before's, read as a frame ends, is read again as the next begins (up to 600 frames are
    // tried for such a row; a screen that never changes there keeps the whole copy).
    std::vector<glm::ivec4> m_overdrawn;
    unsigned m_uiReleases = 0, m_uiMade = 0; // the texture cache's counts as the UI was last drawn
    bool m_windowHeld = false;
    enum class KeepProbe { Untried, Written, Keeps, Loses };
    KeepProbe m_keepProbe = KeepProbe::Untried;
    int m_keepProbeTries = 0;
    int m_probeWidth = 0, m_probeHeight = 0;
    std::vector<uint32_t> m_probeRow;
    bool ProbeRow(int width, int height); // reads the row; true when it is the one recorded
};
