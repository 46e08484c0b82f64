#pragma once
// Batched textured triangles with a colour per vertex: the UI, sprites, particles and the
// overlays. Triangles are appended in drawing order; a change of texture or blend starts a
// new draw, so order is kept exactly. Colours are straight alpha; textures premultiplied.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "frontends/desktop/GLShader.h"

enum class BlendMode { Alpha, Additive, Opaque };

class QuadBatch {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
        bool operator==(const Vertex&) const = default;
    };

    bool Init(std::string& error);
    ~QuadBatch();

    // Starts a pass with its matrix (screen pixels to clip, or view-projection for 3D).
    void Begin(const glm::mat4& matrix, bool depthTest = false);
    // 0, or the texture named by SetPlainTexture, draws untextured (cheaper).
    void SetTexture(unsigned texture);
    void SetPlainTexture(unsigned white) { m_white = white; }
    void SetBlend(BlendMode mode);
    // Multiplies the colour (2 for the particle shaders' convention).
    void SetColorScale(float scale);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
    // Corners in order around the quad.
    void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color, glm::vec2 uvMin = {0, 0}, glm::vec2 uvMax = {1, 1});
    void End();

    int drawCalls() const { return m_drawCalls; }
    void ResetStats() { m_drawCalls = 0; }
    // While set, every draw adds the pixels it may touch (x0, y0, x1, y1 in its viewport, ends
    // excluded) to `footprint`: a few rectangles that together cover them.
    void TrackFootprint(std::vector<glm::ivec4>* footprint) { m_footprint = footprint; }

    // While recording, draws are gathered instead of drawn: Replay draws them as they would
    // have been, SameAsKept tells whether they are the ones kept by the last KeepRecording
    // (the same triangles, textures, blending and matrices, in the same order).
    void StartRecording();
    void StopRecording() { m_recording = false; }
    bool SameAsKept() const { return m_keptValid && m_draws == m_keptDraws && m_recorded == m_keptVertices; }
    // The textures the recorded draws sample.
    template <typename F>
    bool AnyTexture(F&& test) const
    {
        for (const Draw& d : m_draws)
            if (test(d.texture))
                return true;
        return false;
    }
    void Replay();
    // The recording becomes the one kept (or, forgotten, matches nothing).
    void KeepRecording();
    void ForgetRecording() { m_keptValid = false; }

    struct Draw {
        glm::mat4 matrix{1.0f};
        BlendMode blend = BlendMode::Alpha;
        float colorScale = 1.0f;
        unsigned texture = 0;
        bool depthTest = false;
        glm::ivec4 viewport{0};
        std::size_t first = 0, count = 0;
        bool operator==(const Draw&) const = default;
    };

private:
    void Flush();
    void ApplyState();
    void Submit(const std::vector<Vertex>& vertices, std::size_t first, std::size_t count, const glm::ivec4& viewport);
    void NoteFootprint(const std::vector<Vertex>& vertices, std::size_t first, std::size_t count,
                       const glm::mat4& matrix, const glm::ivec4& viewport);
    void UseProgram();
    bool Plain() const { return m_texture == 0 || m_texture == m_white; }

    GLShader m_textured;
    GLShader m_plain;
    unsigned m_white = 0;
    unsigned m_vao = 0, m_vbo = 0;
    std::vector<Vertex> m_vertices;
    unsigned m_texture = 0;
    BlendMode m_blend = BlendMode::Alpha;
    float m_colorScale = 1.0f;
    glm::mat4 m_matrix{1.0f};
    int m_drawCalls = 0;
    std::vector<glm::ivec4>* m_footprint = nullptr;
    bool m_depthTest = false;
    bool m_recording = false, m_keptValid = false;
    std::vector<Draw> m_draws, m_keptDraws;
    std::vector<Vertex> m_recorded, m_keptVertices;
};
