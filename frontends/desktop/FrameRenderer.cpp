#include "frontends/desktop/FrameRenderer.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/ui/FontMetrics.h"
#include "frontends/desktop/AdOverlay.h"
#include "frontends/desktop/FontAtlas.h"
#include "frontends/desktop/GL.h"
#include "frontends/desktop/QuadBatch.h"
#include "frontends/desktop/RateDialogOverlay.h"
#include "frontends/desktop/SceneRenderer.h"
#include "frontends/desktop/TextureCache.h"
#include "frontends/desktop/UIRenderer.h"

FrameRenderer::FrameRenderer() = default;

FrameRenderer::~FrameRenderer()
{
    if (m_msaaFramebuffer) {
        glDeleteFramebuffers(1, &m_msaaFramebuffer);
        glDeleteRenderbuffers(1, &m_msaaColor);
        glDeleteRenderbuffers(1, &m_msaaDepth);
    }
    // Layout must not reach metrics whose font is about to close.
    if (m_font && m_font->ready())
        FontMetrics::Install(nullptr);
}

bool FrameRenderer::Init(std::string& error, std::string& fontError)
{
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    m_software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                 renderer.find("Software") != std::string::npos;
    m_samples = m_software ? 0 : 4;
    if (const char* msaa = std::getenv("AS_MSAA"))
        m_samples = std::clamp(std::atoi(msaa), 0, 16);
    if (m_samples > 0) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        m_samples = std::min(m_samples, static_cast<int>(most));
    }
    m_textures = std::make_unique<TextureCache>();
    if (const char* grace = std::getenv("AS_PICTURE_GRACE"))
        m_textures->SetPictureGrace(static_cast<unsigned>(std::max(0, std::atoi(grace))));
    m_batch = std::make_unique<QuadBatch>();
    if (!m_batch->Init(error))
        return false;
    m_batch->SetPlainTexture(m_textures->White());
    m_font = std::make_unique<FontAtlas>();
    if (m_font->Init(fontError))
        FontMetrics::Install(m_font->Metrics());
    m_scene = std::make_unique<SceneRenderer>(*m_textures, *m_batch);
    if (const char* keep = std::getenv("AS_KEEP_SCREEN"))
        m_keepScreen = std::atoi(keep) != 0;
    // AS_KEEP_WINDOW=0: draw as on a window that does not keep its back buffer.
    if (const char* window = std::getenv("AS_KEEP_WINDOW"); window && std::atoi(window) == 0)
        m_keepProbe = KeepProbe::Loses;
    if (const char* profile = std::getenv("AS_PASS_PROFILE"))
        m_passes.SetEnabled(std::atoi(profile) != 0);
    m_scene->SetProfile(&m_passes);
    if (!m_scene->Init(error))
        return false;
    // A GPU affords a finer, smoother shadow; the software rasteriser one filtered tap.
    m_scene->SetShadowMapSize(m_software ? 1024 : 2048);
    m_scene->SetSoftShadows(!m_software);
    if (const char* soft = std::getenv("AS_SOFT_SHADOWS"))
        m_scene->SetSoftShadows(std::atoi(soft) != 0);
    m_scene->SetKeepTextures(m_keepScreen);
    m_scene->SetHandOverInParts(m_software);
    if (const char* cache = std::getenv("AS_SHADOW_CACHE"))
        m_scene->SetCacheShadows(std::atoi(cache) != 0);
    if (const char* size = std::getenv("AS_SHADOW_MAP"))
        m_scene->SetShadowMapSize(std::clamp(std::atoi(size), 0, 4096));
    m_ui = std::make_unique<UIRenderer>(*m_textures, *m_batch, *m_font);
    m_ads = std::make_unique<AdOverlay>();
    m_rateDialog = std::make_unique<RateDialogOverlay>();
    return true;
}

void FrameRenderer::Render(Scene& scene, int width, int height, float dpi, bool world)
{
    m_batch->ResetStats();
    m_passes.Start();
    unsigned target = 0;
    if (m_samples > 0) {
        if (m_msaaWidth != width || m_msaaHeight != height || !m_msaaFramebuffer) {
            if (!m_msaaFramebuffer) {
                glGenFramebuffers(1, &m_msaaFramebuffer);
                glGenRenderbuffers(1, &m_msaaColor);
                glGenRenderbuffers(1, &m_msaaDepth);
            }
            glBindRenderbuffer(GL_RENDERBUFFER, m_msaaColor);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_RGBA8, width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, m_msaaDepth);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, m_samples, GL_DEPTH24_STENCIL8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, m_msaaFramebuffer);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_msaaColor);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_msaaDepth);
            m_msaaWidth = width;
            m_msaaHeight = height;
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
                Log::Warning("renderer: no multisampled buffer on this GPU; drawing without anti-aliasing");
                m_samples = 0;
            }
        }
        if (m_samples > 0)
            target = m_msaaFramebuffer;
    }
    // A kept picture is copied into the screen, which a multisampled buffer cannot take.
    m_scene->SetKeepScreen(m_keepScreen && target == 0);
    if (m_keepProbe == KeepProbe::Written) {
        const bool keeps = width == m_probeWidth && height == m_probeHeight && ProbeRow(width, height);
        m_keepProbe = keeps ? KeepProbe::Keeps : KeepProbe::Loses;
        if (keeps)
            Log::Info("renderer: the window keeps its back buffer between frames; the kept picture is copied "
                      "back only where the UI covered it");
        else
            Log::Info("renderer: the window's back buffer is not kept between frames; the kept picture is "
                      "copied in whole each frame");
    }
    const bool held = m_windowHeld && m_keepProbe == KeepProbe::Keeps && target == 0;
    m_scene->SetScreenHeld(held ? &m_overdrawn : nullptr);
    m_windowHeld = false;
    if (world) {
        m_scene->Render(scene, width, height, target);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // The UI and the overlays are gathered first: where the window still shows the last
    // frame's (the same draws over a part of the picture that did not change), nothing is
    // drawn; otherwise the kept picture goes back under the last frame's and they are drawn.
    const unsigned releases = m_textures->Releases(), made = m_textures->PicturesMade();
    m_batch->StartRecording();
    m_ui->Render(scene, width, height);
    m_ads->Draw(scene, *m_ui, width, height, dpi);
    m_rateDialog->Draw(*m_ui, width, height);
    m_batch->StopRecording();
    // A picture made or released may have taken a texture name seen before, and a render
    // texture changes its picture under the same name.
    const bool samePictures = releases == m_textures->Releases() && made == m_textures->PicturesMade() &&
                              releases == m_uiReleases && made == m_uiMade &&
                              !m_batch->AnyTexture([&](unsigned t) { return m_textures->IsTarget(t); });
    m_uiReleases = m_textures->Releases();
    m_uiMade = m_textures->PicturesMade();
    const bool shown = m_scene->HeldCopyPending() && m_scene->HeldUntouched() && samePictures && m_batch->SameAsKept();
    if (!shown) {
        m_scene->CopyHeldBack(target);
        m_overdrawn.clear();
        m_batch->TrackFootprint(&m_overdrawn);
        m_batch->Replay();
        m_batch->TrackFootprint(nullptr);
    }
    m_batch->KeepRecording();
    m_windowHeld = world && target == 0 && m_scene->ScreenKept();
    if (m_windowHeld && m_keepProbe == KeepProbe::Untried) {
        if (ProbeRow(width, height)) {
            m_keepProbe = KeepProbe::Written;
            m_probeWidth = width;
            m_probeHeight = height;
        } else if (++m_keepProbeTries >= 600) {
            m_keepProbe = KeepProbe::Loses;
        }
    }
    if (target) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    m_passes.End(PassProfile::kUi);
    m_textures->EndFrame();
    m_drawCalls = m_scene->stats().drawCalls + m_batch->drawCalls();
}

bool FrameRenderer::ProbeRow(int width, int height)
{
    // The middle row of the window, as the frame left it.
    std::vector<uint32_t> row(static_cast<std::size_t>(width));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, height / 2, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (m_keepProbe == KeepProbe::Untried) {
        // A row of one colour would tell nothing (a cleared buffer could show it too), nor
        // would one the frame before left the same: a driver that swaps between two buffers
        // hands back the frame before last, which must not pass for the last one.
        const bool uniform = std::all_of(row.begin(), row.end(), [&](uint32_t p) { return p == row[0]; });
        const bool changed = !m_probeRow.empty() && row != m_probeRow;
        m_probeRow = std::move(row);
        return !uniform && changed;
    }
    return row == m_probeRow;
}

std::vector<uint8_t> FrameRenderer::ReadPixels(int width, int height)
{
    std::vector<uint8_t> bottomUp(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[(height - 1 - y) * stride], stride, &topDown[y * stride]);
    // The window is opaque: whatever alpha the blending left is not part of the picture.
    for (std::size_t i = 3; i < topDown.size(); i += 4)
        topDown[i] = 255;
    return topDown;
}
