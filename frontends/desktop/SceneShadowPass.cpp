#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "frontends/desktop/SceneRendererInternal.h"

using namespace SceneDraw;

namespace {
// Gives `texture` a square depth image of `size` pixels sampled with `filter` and makes it the
// only attachment of `framebuffer`; both stay bound. False when this GPU cannot draw into it.
bool AttachDepthTarget(unsigned texture, unsigned framebuffer, int size, GLint filter)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
} // namespace

void SceneRenderer::RenderShadowMap(Scene& scene, const Camera& camera, LightSetup& light)
{
    if (m_shadowAllocated != m_shadowSize) {
        if (!m_shadowTexture) {
            glGenTextures(1, &m_shadowTexture);
            glGenFramebuffers(1, &m_shadowFramebuffer);
        }
        const bool complete = AttachDepthTarget(m_shadowTexture, m_shadowFramebuffer, m_shadowSize, GL_LINEAR);
        // Outside the map everything is lit: the border is the far plane.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!complete) {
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
        m_shadowCasters.push_back({mr->mesh(), lightMatrix * model, r});
    }
    // Drawn again only when a caster moved, came or went, or the light's view changed: while
    // the scene stands still (a bag waiting for the player) the map from before is the same.
    m_shadowChangedAll = false;
    m_shadowChanged.clear();
    m_shadowChangedNearest.clear();
    if (!m_shadowDrawn || m_shadowCasters != m_shadowCastersDrawn) {
        const bool sameLight = m_shadowDrawn && std::memcmp(&lightMatrix, &m_shadowViewProj, sizeof lightMatrix) == 0;
        NoteShadowChange();
        if (!sameLight)
            m_shadowChangedAll = true;
        if (!m_cacheShadows || !sameLight || !DrawShadowChanges()) {
            // The light's view moved (or nothing is kept): every caster again.
            m_staticShadowValid = false;
            glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
            glClear(GL_DEPTH_BUFFER_BIT);
            for (const ShadowCaster& c : m_shadowCasters)
                DrawShadowCaster(c);
        }
        m_shadowCastersDrawn.swap(m_shadowCasters);
        m_shadowDrawn = true;
    }
    const int casters = static_cast<int>(m_shadowCastersDrawn.size());
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Clip space [-1, 1] to texture space [0, 1].
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    m_shadowMatrix = bias * lightMatrix;
    m_shadowViewProj = lightMatrix;
    m_shadowReady = casters > 0;
    m_stats.shadows = m_shadowReady;
}

void SceneRenderer::DrawShadowCaster(const ShadowCaster& c)
{
    const GpuMesh* gpu = Upload(c.mesh);
    glUniformMatrix4fv(m_depthShader.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(c.mvp));
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->count, GL_UNSIGNED_INT, nullptr);
    ++m_stats.drawCalls;
}

bool SceneRenderer::DrawShadowChanges()
{
    // The casters that stand still are kept in a map of their own (the scenery, a bag waiting);
    // where the map changed, it is copied from there and only the others are drawn over it.
    // A depth map holds the nearest caster whatever the order, so the result is the map that
    // drawing every caster would give.
    std::unordered_map<const Renderer*, const ShadowCaster*> before;
    before.reserve(m_shadowCastersDrawn.size());
    for (const ShadowCaster& c : m_shadowCastersDrawn)
        before.emplace(c.renderer, &c);
    std::unordered_map<const Renderer*, const ShadowCaster*> now;
    now.reserve(m_shadowCasters.size());
    for (const ShadowCaster& c : m_shadowCasters)
        now.emplace(c.renderer, &c);
    bool staticHolds = m_staticShadowValid;
    for (const ShadowCaster& c : m_staticShadowCasters) {
        const auto it = now.find(c.renderer);
        if (it == now.end() || !(*it->second == c)) {
            staticHolds = false;
            break;
        }
    }
    // The changed rectangles in texels, a texel to spare for the rasteriser's rounding.
    const float size = static_cast<float>(m_shadowSize);
    const auto texels = [&](const glm::vec4& r) {
        const auto at = [&](float clip) { return (clip * 0.5f + 0.5f) * size; };
        return glm::ivec4(std::max(0, static_cast<int>(std::floor(at(r.x))) - 1),
                          std::max(0, static_cast<int>(std::floor(at(r.y))) - 1),
                          std::min(m_shadowSize, static_cast<int>(std::ceil(at(r.z))) + 1),
                          std::min(m_shadowSize, static_cast<int>(std::ceil(at(r.w))) + 1));
    };
    const auto casterTexels = [&](const ShadowCaster& c) {
        const Bounds b = c.mesh->bounds().Transformed(c.mvp);
        return texels({b.min().x, b.min().y, b.max().x, b.max().y});
    };
    const auto meets = [](const glm::ivec4& a, const glm::ivec4& b) {
        return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
    };
    if (!staticHolds) {
        // Kept from now on: the casters that did not move since the last frame.
        if (!m_staticShadowFramebuffer) {
            glGenTextures(1, &m_staticShadowTexture);
            glGenFramebuffers(1, &m_staticShadowFramebuffer);
        }
        if (m_staticShadowAllocated != m_shadowSize) {
            if (!AttachDepthTarget(m_staticShadowTexture, m_staticShadowFramebuffer, m_shadowSize, GL_NEAREST)) {
                m_cacheShadows = false;
                return false;
            }
            m_staticShadowAllocated = m_shadowSize;
            m_staticShadowValid = false;
        }
        std::vector<ShadowCaster> still;
        for (const ShadowCaster& c : m_shadowCasters) {
            const auto it = before.find(c.renderer);
            if (it != before.end() && *it->second == c)
                still.push_back(c);
        }
        // The map of the still casters changes only where one it holds moved or went: there it
        // is cleared and the casters still standing are drawn again; casters that came to rest
        // are drawn over it. A depth map keeps the nearest whatever the order, so this is the
        // map drawing all of them anew would give.
        std::unordered_map<const Renderer*, const ShadowCaster*> stays;
        stays.reserve(still.size());
        for (const ShadowCaster& c : still)
            stays.emplace(c.renderer, &c);
        std::vector<glm::ivec4> stale;
        bool whole = !m_staticShadowValid;
        std::unordered_map<const Renderer*, const ShadowCaster*> held;
        if (!whole) {
            held.reserve(m_staticShadowCasters.size());
            for (const ShadowCaster& c : m_staticShadowCasters) {
                held.emplace(c.renderer, &c);
                const auto it = stays.find(c.renderer);
                if (it == stays.end() || !(*it->second == c))
                    stale.push_back(casterTexels(c));
            }
            constexpr std::size_t kMostStale = 16; // beyond, one clear of the whole map is cheaper
            whole = stale.size() > kMostStale;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, m_staticShadowFramebuffer);
        if (whole) {
            glClear(GL_DEPTH_BUFFER_BIT);
            for (const ShadowCaster& c : still)
                DrawShadowCaster(c);
        } else {
            glEnable(GL_SCISSOR_TEST);
            for (const glm::ivec4& a : stale) {
                if (a.x >= a.z || a.y >= a.w)
                    continue;
                glScissor(a.x, a.y, a.z - a.x, a.w - a.y);
                glClear(GL_DEPTH_BUFFER_BIT);
                for (const ShadowCaster& c : still)
                    if (meets(casterTexels(c), a))
                        DrawShadowCaster(c);
            }
            glDisable(GL_SCISSOR_TEST);
            for (const ShadowCaster& c : still) {
                const auto it = held.find(c.renderer);
                if (it == held.end() || !(*it->second == c))
                    DrawShadowCaster(c);
            }
        }
        m_staticShadowCasters.swap(still);
        m_staticShadowValid = true;
    }
    std::unordered_map<const Renderer*, const ShadowCaster*> kept;
    kept.reserve(m_staticShadowCasters.size());
    for (const ShadowCaster& c : m_staticShadowCasters)
        kept.emplace(c.renderer, &c);
    std::vector<const ShadowCaster*> moving;
    for (const ShadowCaster& c : m_shadowCasters) {
        const auto it = kept.find(c.renderer);
        if (it == kept.end() || !(*it->second == c))
            moving.push_back(&c);
    }
    std::vector<glm::ivec4> areas;
    if (m_shadowChangedAll)
        areas.push_back({0, 0, m_shadowSize, m_shadowSize});
    else
        for (const glm::vec4& r : m_shadowChanged) {
            const glm::ivec4 t = texels(r);
            if (t.x < t.z && t.y < t.w)
                areas.push_back(t);
        }
    for (const glm::ivec4& a : areas) {
        glDisable(GL_SCISSOR_TEST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_staticShadowFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_shadowFramebuffer);
        glBlitFramebuffer(a.x, a.y, a.z, a.w, a.x, a.y, a.z, a.w, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
        glEnable(GL_SCISSOR_TEST);
        glScissor(a.x, a.y, a.z - a.x, a.w - a.y);
        for (const ShadowCaster* c : moving)
            if (meets(casterTexels(*c), a))
                DrawShadowCaster(*c);
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
}

void SceneRenderer::NoteShadowChange()
{
    if (!m_shadowDrawn) {
        m_shadowChangedAll = true;
        return;
    }
    // Casters that came, went or moved: where they were and where they are now, kept as a few
    // rectangles so that two bags far apart do not mark all the map between them.
    const auto add = [this](const ShadowCaster& c) {
        const Bounds b = c.mesh->bounds().Transformed(c.mvp);
        glm::vec4 r{b.min().x, b.min().y, b.max().x, b.max().y};
        float nearest = b.min().z;
        const auto merged = [](const glm::vec4& a, const glm::vec4& o) {
            return glm::vec4(std::min(a.x, o.x), std::min(a.y, o.y), std::max(a.z, o.z), std::max(a.w, o.w));
        };
        for (std::size_t k = 0; k < m_shadowChanged.size();) {
            const glm::vec4& o = m_shadowChanged[k];
            if (r.x <= o.z && o.x <= r.z && r.y <= o.w && o.y <= r.w) {
                r = merged(r, o);
                nearest = std::min(nearest, m_shadowChangedNearest[k]);
                m_shadowChanged.erase(m_shadowChanged.begin() + static_cast<std::ptrdiff_t>(k));
                m_shadowChangedNearest.erase(m_shadowChangedNearest.begin() + static_cast<std::ptrdiff_t>(k));
                k = 0; // the grown rectangle may now meet one already passed
            } else {
                ++k;
            }
        }
        constexpr std::size_t kMostRects = 8;
        if (m_shadowChanged.size() < kMostRects) {
            m_shadowChanged.push_back(r);
            m_shadowChangedNearest.push_back(nearest);
            return;
        }
        // Too many: the new one joins the rectangle it grows least (which may then overlap
        // another; the receivers' test takes each rectangle on its own, so that is harmless).
        const auto area = [](const glm::vec4& a) { return (a.z - a.x) * (a.w - a.y); };
        std::size_t best = 0;
        float growth = std::numeric_limits<float>::max();
        for (std::size_t k = 0; k < m_shadowChanged.size(); ++k) {
            const float g = area(merged(m_shadowChanged[k], r)) - area(m_shadowChanged[k]);
            if (g < growth) {
                growth = g;
                best = k;
            }
        }
        m_shadowChanged[best] = merged(m_shadowChanged[best], r);
        m_shadowChangedNearest[best] = std::min(m_shadowChangedNearest[best], nearest);
    };
    std::vector<bool> matched(m_shadowCastersDrawn.size(), false);
    std::size_t from = 0; // casters come in the same order from frame to frame
    for (const ShadowCaster& c : m_shadowCasters) {
        bool found = false;
        for (std::size_t k = 0; k < m_shadowCastersDrawn.size() && !found; ++k) {
            const std::size_t j = (from + k) % m_shadowCastersDrawn.size();
            if (!matched[j] && m_shadowCastersDrawn[j] == c) {
                matched[j] = found = true;
                from = j + 1;
            }
        }
        if (!found)
            add(c);
    }
    for (std::size_t j = 0; j < matched.size(); ++j)
        if (!matched[j])
            add(m_shadowCastersDrawn[j]);
}

glm::ivec4 SceneRenderer::ShadowChangeRect(const Bounds& world, const glm::mat4& viewProj, const glm::ivec4& viewport,
                                           const glm::vec4& changed, float nearest) const
{
    const glm::ivec4 whole{viewport.x, viewport.y, viewport.x + viewport.z, viewport.y + viewport.w};
    // Filtered lookups reach a texel or so beyond the point; two texels of margin.
    const float margin = 4.0f / static_cast<float>(std::max(1, m_shadowSize));
    // The receivers' bias (0.0015 of the map's depth, 0.003 in clip space) and as much again.
    constexpr float kDepthMargin = 0.006f;
    // The light's view is orthographic: its clip x and y are affine in the world, so the
    // points whose lookups land in the changed rectangle form a prism along the light. The
    // part of the receiver's box inside it is the box's faces clipped by the prism's four
    // sides; the pixels are where those clipped faces project. A point nearer the light than
    // every changed caster (its lookup's reference below any depth that changed, which is at
    // least the nearest changed caster's: offsets only push depths away) reads the same, so
    // the prism also ends there, the lookup's bias and a margin before it.
    const glm::mat4 t = glm::transpose(m_shadowViewProj);
    const glm::vec3 lo = world.min(), hi = world.max();
    const auto corner = [&](int i) {
        return glm::vec3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    };
    // Corners of each face, in order around it.
    static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    glm::vec2 ndcLo(1e30f), ndcHi(-1e30f);
    bool any = false;
    std::vector<glm::vec3> polygon, clipped;
    {
        const std::array<glm::vec4, 5> sides = {
            t[0] - glm::vec4(0, 0, 0, changed.x - margin), -t[0] + glm::vec4(0, 0, 0, changed.z + margin),
            t[1] - glm::vec4(0, 0, 0, changed.y - margin), -t[1] + glm::vec4(0, 0, 0, changed.w + margin),
            t[2] - glm::vec4(0, 0, 0, nearest - kDepthMargin)};
        for (const auto& face : kFaces) {
            polygon.assign({corner(face[0]), corner(face[1]), corner(face[2]), corner(face[3])});
            for (const glm::vec4& plane : sides) {
                clipped.clear();
                for (std::size_t k = 0; k < polygon.size(); ++k) {
                    const glm::vec3& a = polygon[k];
                    const glm::vec3& b = polygon[(k + 1) % polygon.size()];
                    const float da = glm::dot(glm::vec3(plane), a) + plane.w;
                    const float db = glm::dot(glm::vec3(plane), b) + plane.w;
                    if (da >= 0)
                        clipped.push_back(a);
                    if ((da >= 0) != (db >= 0))
                        clipped.push_back(a + (b - a) * (da / (da - db)));
                }
                polygon.swap(clipped);
                if (polygon.empty())
                    break;
            }
            for (const glm::vec3& p : polygon) {
                const glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
                if (clip.w <= 1e-4f)
                    return whole; // reaches behind the eye
                const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                ndcLo = glm::min(ndcLo, ndc);
                ndcHi = glm::max(ndcHi, ndc);
                any = true;
            }
        }
    }
    if (!any)
        return {0, 0, 0, 0};
    ndcLo = glm::max(ndcLo, glm::vec2(-2.0f));
    ndcHi = glm::min(ndcHi, glm::vec2(2.0f));
    const auto px = [](float ndc, int origin, int size) {
        return origin + (ndc * 0.5f + 0.5f) * static_cast<float>(size);
    };
    // Two pixels to spare: the clipped points carry rounding of their own.
    const glm::ivec4 r{static_cast<int>(std::floor(px(ndcLo.x, viewport.x, viewport.z))) - 2,
                       static_cast<int>(std::floor(px(ndcLo.y, viewport.y, viewport.w))) - 2,
                       static_cast<int>(std::ceil(px(ndcHi.x, viewport.x, viewport.z))) + 2,
                       static_cast<int>(std::ceil(px(ndcHi.y, viewport.y, viewport.w))) + 2};
    return {std::max(r.x, whole.x), std::max(r.y, whole.y), std::min(r.z, whole.z), std::min(r.w, whole.w)};
}
