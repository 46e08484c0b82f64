#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "frontends/desktop/SceneRendererInternal.h"
#include "frontends/desktop/ScreenRects.h"

using namespace SceneDraw;

namespace {
using ScreenRects::Empty;
using ScreenRects::Intersection;

// Each rectangle is drawn on its own (every item reaching it is drawn again), so a few tight
// ones beat one that covers two bags and all between them.
void AddDamage(std::vector<glm::ivec4>& rects, const glm::ivec4& r)
{
    constexpr long long kSlack = 64 * 64; // pixels worth one more round of draws
    constexpr std::size_t kMostRects = 6;
    ScreenRects::Add(rects, r, kSlack, kMostRects);
}

// Copies each of `rects` (clipped to `whole`) from the bound read framebuffer to the bound
// draw framebuffer, in place.
void CopyRects(const std::vector<glm::ivec4>& rects, const glm::ivec4& whole)
{
    for (const glm::ivec4& over : rects) {
        const glm::ivec4 r = Intersection(over, whole);
        if (!Empty(r))
            glBlitFramebuffer(r.x, r.y, r.z, r.w, r.x, r.y, r.z, r.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
}
} // namespace

glm::ivec4 SceneDraw::ScreenRect(const Bounds& bounds, const glm::mat4& viewProj, const glm::ivec4& viewport)
{
    const glm::ivec4 whole{viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w};
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner =
            bounds.center +
            bounds.extents * glm::vec3((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
        const glm::vec4 clip = viewProj * glm::vec4(corner, 1.0f);
        if (clip.w <= 1e-4f)
            return whole; // reaches behind the eye: its projection is unbounded
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        lo = glm::min(lo, ndc);
        hi = glm::max(hi, ndc);
    }
    lo = glm::max(lo, glm::vec2(-2.0f));
    hi = glm::min(hi, glm::vec2(2.0f));
    const auto px = [&](float ndc, int origin, int size) {
        return origin + (ndc * 0.5f + 0.5f) * static_cast<float>(size);
    };
    const glm::ivec4 r{static_cast<int>(std::floor(px(lo.x, viewport.x, viewport.z))) - 1,
                       static_cast<int>(std::floor(px(lo.y, viewport.y, viewport.w))) - 1,
                       static_cast<int>(std::ceil(px(hi.x, viewport.x, viewport.z))) + 1,
                       static_cast<int>(std::ceil(px(hi.y, viewport.y, viewport.w))) + 1};
    return Intersection(r, whole);
}

void SceneRenderer::Damage(KeptPicture& picture, const CameraView* views, int count, const LightSetup& light, int width,
                           int height, std::vector<glm::ivec4>& damage)
{
    const glm::ivec4 whole{0, 0, width, height};
    damage.clear();
    // A new point of view (a camera moving, the light or its shadow map's fit changing)
    // changes every pixel; while it goes on from frame to frame, nothing is worth keeping, so
    // the picture is kept again only from the first frame seen from where the last one was.
    // The shadow map's fit counts only for a picture with shadowed items in it, now or as
    // kept: a texture camera's (never shadowed) stays while the map follows the main camera.
    const auto shadowedNow = [&] {
        for (int i = 0; i < count; ++i)
            for (const std::vector<DrawItem>* list : {&views[i].opaque, &views[i].transparent})
                if (std::any_of(list->begin(), list->end(), [](const DrawItem& item) { return item.shadowed; }))
                    return true;
        return false;
    };
    const auto shadowedKept = [&] {
        for (const auto& held : picture.items)
            for (const auto& [id, entry] : held)
                if (entry.shadowed)
                    return true;
        return false;
    };
    const bool shadowsCount = shadowedNow() || shadowedKept();
    bool moved = !(picture.light == light) || picture.cameras.size() != static_cast<std::size_t>(count) ||
                 (shadowsCount && (picture.shadowReady != m_shadowReady ||
                                   std::memcmp(&picture.shadowMatrix, &m_shadowMatrix, sizeof m_shadowMatrix) != 0));
    picture.cameras.resize(count);
    for (int i = 0; i < count; ++i) {
        const CameraView& view = views[i];
        KeptPicture::CameraKey key;
        key.camera = view.camera;
        key.viewport = view.viewport;
        key.clear = view.camera->clearFlags();
        key.background = view.camera->backgroundColor();
        key.viewProj = view.viewProj;
        key.eye = view.eye;
        if (!(picture.cameras[i] == key))
            moved = true;
        picture.cameras[i] = key;
    }
    picture.light = light;
    picture.shadowReady = m_shadowReady;
    picture.shadowMatrix = m_shadowMatrix;
    if (moved) {
        picture.items.clear();
        picture.valid = false;
        damage.push_back(whole);
        return;
    }
    const bool all = !picture.valid;
    picture.items.resize(count);
    for (int i = 0; i < count; ++i) {
        const CameraView& view = views[i];
        // Each item now against what it was: what changed counts where it was and where it
        // is; a receiver counts where the shadow map under it changed.
        std::map<KeptPicture::Key, KeptPicture::Entry>& held = picture.items[i];
        std::map<KeptPicture::Key, KeptPicture::Entry> now;
        for (const std::vector<DrawItem>* list : {&view.opaque, &view.transparent})
            for (const DrawItem& item : *list) {
                const KeptPicture::Key id{item.renderer ? static_cast<const void*>(item.renderer)
                                                        : static_cast<const void*>(item.particles),
                                          item.slot};
                KeptPicture::Entry entry;
                entry.particles = item.particles != nullptr;
                if (!entry.particles)
                    entry.look = PictureItem(item);
                entry.rect = item.rect;
                entry.bounds = item.bounds;
                entry.shadowed = item.shadowed;
                auto before = held.find(id);
                if (before == held.end()) {
                    AddDamage(damage, entry.rect);
                } else {
                    const KeptPicture::Entry& was = before->second;
                    if (entry.particles || was.shadowed != entry.shadowed || !(was.look == entry.look)) {
                        AddDamage(damage, was.rect);
                        AddDamage(damage, entry.rect);
                    } else if (entry.shadowed && m_shadowChangedAll) {
                        AddDamage(damage, entry.rect);
                    } else if (entry.shadowed) {
                        for (std::size_t c = 0; c < m_shadowChanged.size(); ++c)
                            AddDamage(damage,
                                      Intersection(entry.rect,
                                                   ShadowChangeRect(entry.bounds, view.viewProj, view.viewport,
                                                                    m_shadowChanged[c], m_shadowChangedNearest[c])));
                    }
                    held.erase(before);
                }
                now.emplace(id, std::move(entry));
            }
        for (const auto& [id, gone] : held)
            AddDamage(damage, gone.rect);
        held.swap(now);
    }
    picture.valid = true;
    if (all) {
        damage.assign(1, whole);
        return;
    }
    for (glm::ivec4& r : damage)
        r = Intersection(r, whole);
    std::erase_if(damage, Empty);
}

bool SceneRenderer::HeldUntouched() const
{
    if (!m_heldPending)
        return false;
    for (const glm::ivec4& d : m_damage)
        for (const glm::ivec4& over : *m_heldRects)
            if (!Empty(Intersection(d, over)))
                return false;
    return true;
}

void SceneRenderer::CopyHeldBack(unsigned framebuffer)
{
    if (!m_heldPending)
        return;
    m_heldPending = false;
    const KeptPicture& picture = *m_screenPicture;
    const glm::ivec4 whole{0, 0, picture.width, picture.height};
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    CopyRects(*m_heldRects, whole);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

bool SceneRenderer::ScreenKept() const { return m_keepScreen && m_screenPicture && m_screenPicture->valid; }

bool SceneRenderer::RenderScreenKept(const LightSetup& light, int width, int height, unsigned framebuffer)
{
    const std::vector<glm::ivec4>* held = m_screenHeld;
    m_screenHeld = nullptr;
    m_heldRects = nullptr;
    m_heldPending = false;
    if (!m_keepScreen)
        return false;
    if (!m_screenPicture)
        m_screenPicture = std::make_unique<KeptPicture>();
    KeptPicture& picture = *m_screenPicture;
    if (picture.width != width || picture.height != height) {
        if (!picture.framebuffer) {
            glGenFramebuffers(1, &picture.framebuffer);
            glGenRenderbuffers(1, &picture.color);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, picture.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, picture.color);
        picture.width = width;
        picture.height = height;
        picture.valid = false;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("renderer: no framebuffer to keep the screen's picture in; drawing every frame whole");
            m_keepScreen = false;
            m_screenPicture.reset();
            return false;
        }
    }
    // The cameras draw into the screen itself (a picture drawn elsewhere would be rasterised
    // upside down and differ at the edges): the kept colours first, then what changed on top,
    // then the changed part back into the kept picture.
    const bool had = picture.valid;
    std::vector<glm::ivec4>& damage = m_damage;
    Damage(picture, m_screenViews.data(), m_screenViewCount, light, width, height, damage);
    glDisable(GL_SCISSOR_TEST);
    const glm::ivec4 whole{0, 0, width, height};
    const bool redrawn = damage.size() == 1 && damage[0] == whole;
    if (had && !redrawn) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        // Where the screen still shows last frame's picture, the copy is needed only where
        // something was drawn over it (the UI) and is not drawn again now.
        // The first camera paints every pixel of what changed (its clear colour or its sky
        // over all of the screen), so what the screen shows there before does not count: the
        // copy can wait until the changed parts are drawn and kept, and is taken from the
        // kept picture then (CopyHeldBack).
        const CameraView& first = m_screenViews[0];
        const CameraClearFlags clear = first.camera->clearFlags();
        const bool paintsAll = first.viewport == glm::ivec4(0, 0, width, height) &&
                               (clear == CameraClearFlags::Skybox || clear == CameraClearFlags::SolidColor) &&
                               picture.valid;
        if (held && paintsAll) {
            m_heldRects = held;
            m_heldPending = true;
        } else if (held) {
            CopyRects(*held, whole);
        } else {
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }
    if (damage.empty())
        return true;
    // While the point of view moves, the picture is not kept and need not be copied.
    const bool keep = picture.valid;
    // Rectangles one after the other, each with every camera in depth order; they do not
    // overlap, so each pixel is drawn as a whole frame would draw it.
    for (const glm::ivec4& rect : damage)
        for (int i = 0; i < m_screenViewCount; ++i) {
            const CameraView& view = m_screenViews[i];
            const glm::ivec4 v = view.viewport;
            const glm::ivec4 area = Intersection(rect, {v.x, v.y, v.x + v.z, v.y + v.w});
            if (Empty(area))
                continue;
            ++m_stats.cameras;
            DrawCamera(view, light, framebuffer, area);
        }
    if (!keep)
        return true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, picture.framebuffer);
    for (const glm::ivec4& r : damage)
        glBlitFramebuffer(r.x, r.y, r.z, r.w, r.x, r.y, r.z, r.w, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return true;
}
