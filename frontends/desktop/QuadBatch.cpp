/*
 * Gathers triangles in CPU memory and draws them in the order given, one draw call for each run
 * that shares texture, blend mode and colour scale. Begin sets the matrix and state, the setters
 * flush what is pending before they change anything, and End flushes the rest. While recording, a
 * flush stores the vertices and their state instead of drawing; Replay later sends the stored
 * draws through the same Submit as direct drawing. Init must have succeeded first, and a GL
 * context must be current whenever GL is called.
 */
#include "frontends/desktop/QuadBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontends/desktop/GL.h"
#include "frontends/desktop/ScreenRects.h"

namespace {
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uMatrix * vec4(aPosition, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// Vertex colours are straight, so rgb is multiplied by alpha here to match the premultiplied
// texel. The scale brightens rgb but leaves coverage alone: white at alpha 0.5 with scale 2 gives
// rgb 1.0 and alpha 0.5.
const char* kFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uColorScale;
out vec4 oColor;
void main() {
    vec4 c = vec4(vColor.rgb * uColorScale * vColor.a, vColor.a);
    oColor = texture(uTexture, vUV) * c;
}
)";

// Untextured triangles (plain panels, gradients) skip the texture fetch entirely.
const char* kPlainFragment = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform float uColorScale;
out vec4 oColor;
void main() {
    oColor = vec4(vColor.rgb * uColorScale * vColor.a, vColor.a);
}
)";

// The shaders already output premultiplied colour, hence GL_ONE as the source factor; GL_SRC_ALPHA
// would apply alpha twice. Additive quads still fade with their alpha for the same reason.
void ApplyBlend(BlendMode mode)
{
    switch (mode) {
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        break;
    case BlendMode::Opaque: glDisable(GL_BLEND); break;
    }
}
} // namespace

bool QuadBatch::Init(std::string& error)
{
    // Failing here leaves both GL names at 0, which the destructor takes as nothing to delete.
    if (!m_textured.Build("batch", kVertex, kFragment, error) ||
        !m_plain.Build("plain batch", kVertex, kPlainFragment, error))
        return false;
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glEnableVertexAttribArray(0);
    // The attribute pointer remembers the buffer bound at this moment, so m_vbo must be bound
    // first. Submit later refills the same buffer name, which keeps these pointers valid.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
    m_vertices.reserve(6 * 1024);
    return true;
}

QuadBatch::~QuadBatch()
{
    if (m_vbo)
        glDeleteBuffers(1, &m_vbo);
    if (m_vao)
        glDeleteVertexArrays(1, &m_vao);
}

void QuadBatch::UseProgram()
{
    // Uniform values belong to a program, so the matrix and scale are uploaded again on each
    // switch.
    GLShader& shader = Plain() ? m_plain : m_textured;
    shader.Use();
    glUniformMatrix4fv(shader.Uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(m_matrix));
    glUniform1f(shader.Uniform("uColorScale"), m_colorScale);
    if (!Plain())
        glUniform1i(shader.Uniform("uTexture"), 0);
}

void QuadBatch::Begin(const glm::mat4& matrix, bool depthTest)
{
    // Triangles still pending from an earlier pass are dropped, so that pass must reach End first.
    m_vertices.clear();
    m_matrix = matrix;
    m_depthTest = depthTest;
    if (!m_recording)
        ApplyState();
}

// The program, depth, blending and texture of the batch's current state.
void QuadBatch::ApplyState()
{
    UseProgram();
    glDisable(GL_CULL_FACE);
    if (m_depthTest) {
        glEnable(GL_DEPTH_TEST);
        // Quads are hidden by nearer scene depth but write none themselves. End or Replay turns
        // the mask back on.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    ApplyBlend(m_blend);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
}

void QuadBatch::SetTexture(unsigned texture)
{
    if (texture == m_texture)
        return;
    // Read before m_texture changes, since Plain() depends on it. The flush must also come first,
    // because the pending triangles are drawn with the old texture.
    const bool wasPlain = Plain();
    Flush();
    m_texture = texture;
    if (m_recording)
        return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    if (wasPlain != Plain())
        UseProgram();
}

void QuadBatch::SetBlend(BlendMode mode)
{
    if (mode == m_blend)
        return;
    Flush();
    m_blend = mode;
    if (!m_recording)
        ApplyBlend(mode);
}

void QuadBatch::SetColorScale(float scale)
{
    if (scale == m_colorScale)
        return;
    Flush();
    m_colorScale = scale;
    if (!m_recording)
        UseProgram();
}

void QuadBatch::Triangle(const Vertex& a, const Vertex& b, const Vertex& c)
{
    m_vertices.push_back(a);
    m_vertices.push_back(b);
    m_vertices.push_back(c);
}

void QuadBatch::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d)
{
    // Split along the a-c diagonal into six vertices. Culling is off, so either winding is drawn.
    Triangle(a, b, c);
    Triangle(c, d, a);
}

void QuadBatch::Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin, glm::vec2 uvMax)
{
    Quad({{min.x, min.y, 0}, {uvMin.x, uvMin.y}, color}, {{min.x, max.y, 0}, {uvMin.x, uvMax.y}, color},
         {{max.x, max.y, 0}, {uvMax.x, uvMax.y}, color}, {{max.x, min.y, 0}, {uvMax.x, uvMin.y}, color});
}

void QuadBatch::NoteFootprint(const std::vector<Vertex>& vertices, std::size_t first, std::size_t count,
                              const glm::mat4& matrix, const glm::ivec4& viewport)
{
    const int vp[4] = {viewport.x, viewport.y, viewport.z, viewport.w};
    const glm::ivec4 whole{vp[0], vp[1], vp[0] + vp[2], vp[1] + vp[3]};
    for (std::size_t i = first; i + 2 < first + count; i += 3) {
        glm::vec2 lo(1e30f), hi(-1e30f);
        bool behind = false;
        for (std::size_t k = i; k < i + 3; ++k) {
            const glm::vec4 clip = matrix * glm::vec4(vertices[k].position, 1.0f);
            // At or behind the eye the divide by w would blow up or mirror the point, so the
            // triangle is counted as touching the whole viewport.
            if (clip.w <= 1e-6f) {
                behind = true;
                break;
            }
            // Keeps far-off corners within integer range yet still outside the view: in a viewport
            // 800 wide starting at 0, 2 maps to 1200 and is cut to 800 below.
            const glm::vec2 ndc = glm::clamp(glm::vec2(clip) / clip.w, glm::vec2(-2.0f), glm::vec2(2.0f));
            lo = glm::min(lo, ndc);
            hi = glm::max(hi, ndc);
        }
        glm::ivec4 r = whole;
        if (!behind) {
            // A pixel to spare on each side for the rasteriser's rounding.
            const auto px = [](float ndc, int origin, int size) {
                return origin + (ndc * 0.5f + 0.5f) * static_cast<float>(size);
            };
            // For example, -0.5 to 0.5 across 800 pixels is 200 to 600, stored as 199 to 601.
            r = {static_cast<int>(std::floor(px(lo.x, vp[0], vp[2]))) - 1,
                 static_cast<int>(std::floor(px(lo.y, vp[1], vp[3]))) - 1,
                 static_cast<int>(std::ceil(px(hi.x, vp[0], vp[2]))) + 1,
                 static_cast<int>(std::ceil(px(hi.y, vp[1], vp[3]))) + 1};
            r = {std::max(r.x, whole.x), std::max(r.y, whole.y), std::min(r.z, whole.z), std::min(r.w, whole.w)};
        }
        // Footprints that meet, or cost little more copied back as one, are merged.
        constexpr long long kSlack = 32 * 32;
        constexpr std::size_t kMostRects = 12;
        // A triangle wholly off screen ends up with its low edge past its high edge and adds
        // nothing.
        if (r.x < r.z && r.y < r.w)
            ScreenRects::Add(*m_footprint, r, kSlack, kMostRects);
    }
}

void QuadBatch::Flush()
{
    if (m_vertices.empty())
        return;
    glm::ivec4 viewport{0};
    // The viewport is read at flush time, not when triangles are added, so flush with End before
    // changing it.
    if (m_footprint || m_recording)
        glGetIntegerv(GL_VIEWPORT, &viewport.x);
    if (m_recording) {
        // Must precede the insert: the size before it is this draw's first vertex. Draws of 6 and
        // 12 vertices start at 0 and 6.
        m_draws.push_back(
            {m_matrix, m_blend, m_colorScale, m_texture, m_depthTest, viewport, m_recorded.size(), m_vertices.size()});
        m_recorded.insert(m_recorded.end(), m_vertices.begin(), m_vertices.end());
        m_vertices.clear();
        return;
    }
    Submit(m_vertices, 0, m_vertices.size(), viewport);
    m_vertices.clear();
}

// Draws `count` of `vertices` from `first` with the current matrix and texture.
void QuadBatch::Submit(const std::vector<Vertex>& vertices, std::size_t first, std::size_t count,
                       const glm::ivec4& viewport)
{
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // Only this draw's range is uploaded, which is why glDrawArrays starts at 0 whatever `first`
    // is. Fresh storage each time avoids waiting for draws still using the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices.data() + first,
                 GL_STREAM_DRAW);
    // A texture created while the quads were gathered (a picture drawn for the first time)
    // has taken the binding: the quads are drawn with their own texture again.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    glBindVertexArray(0);
    if (m_footprint)
        NoteFootprint(vertices, first, count, m_matrix, viewport);
    ++m_drawCalls;
}

void QuadBatch::End()
{
    Flush();
    if (!m_recording)
        glDepthMask(GL_TRUE);
}

void QuadBatch::StartRecording()
{
    // The kept recording is left alone so that SameAsKept can compare the new one with it.
    m_recording = true;
    m_draws.clear();
    m_recorded.clear();
}

void QuadBatch::Replay()
{
    // Each draw with the state it was recorded with, as Begin and the setters would give it.
    for (const Draw& d : m_draws) {
        // Set directly, because the setters would flush. The last draw's state and viewport stay
        // in force afterwards.
        m_matrix = d.matrix;
        m_colorScale = d.colorScale;
        m_texture = d.texture;
        m_blend = d.blend;
        m_depthTest = d.depthTest;
        ApplyState();
        glViewport(d.viewport.x, d.viewport.y, d.viewport.z, d.viewport.w);
        Submit(m_recorded, d.first, d.count, d.viewport);
    }
    glDepthMask(GL_TRUE);
}

void QuadBatch::KeepRecording()
{
    // Swapping avoids a copy and reuses the old kept storage. The current recording is empty
    // afterwards, so Replay has to come before this.
    m_draws.swap(m_keptDraws);
    m_recorded.swap(m_keptVertices);
    m_draws.clear();
    m_recorded.clear();
    m_keptValid = true;
}
