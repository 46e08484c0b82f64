#pragma once
// Triangles a UI graphic hands to the renderer, in the graphic's local space (the rect
// transform's space, origin at the pivot); UVs are inside the texture (0..1).
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"

struct UIVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color;
};

struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle

    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    uint32_t AddVertex(glm::vec2 position, glm::vec2 uv, const Color& color)
    {
        vertices.push_back({position, uv, color});
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // A rectangle with its UV rectangle; nothing for an empty one.
    void AddQuad(const Rect& position, const Rect& uv, const Color& color)
    {
        if (position.width <= 0 || position.height <= 0)
            return;
        const uint32_t a = AddVertex(position.min(), uv.min(), color);
        const uint32_t b = AddVertex({position.x, position.yMax()}, {uv.x, uv.yMax()}, color);
        const uint32_t c = AddVertex(position.max(), uv.max(), color);
        const uint32_t d = AddVertex({position.xMax(), position.y}, {uv.xMax(), uv.y}, color);
        AddTriangle(a, b, c);
        AddTriangle(c, d, a);
    }

    // Total covered area (triangles do not overlap in the meshes the UI builds).
    float Area() const
    {
        float area = 0;
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec2 a = vertices[indices[i]].position;
            const glm::vec2 b = vertices[indices[i + 1]].position;
            const glm::vec2 c = vertices[indices[i + 2]].position;
            const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            area += cross < 0 ? -cross * 0.5f : cross * 0.5f;
        }
        return area;
    }
    Rect Bounds() const
    {
        if (vertices.empty())
            return {};
        glm::vec2 lo = vertices[0].position, hi = lo;
        for (const UIVertex& v : vertices) {
            lo = {lo.x < v.position.x ? lo.x : v.position.x, lo.y < v.position.y ? lo.y : v.position.y};
            hi = {hi.x > v.position.x ? hi.x : v.position.x, hi.y > v.position.y ? hi.y : v.position.y};
        }
        return Rect::MinMax(lo, hi);
    }
};
