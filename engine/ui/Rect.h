#pragma once
// An axis-aligned rectangle: x, y is the minimum corner (bottom-left with +Y up).
#include <algorithm>
#include <glm/vec2.hpp>

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    static constexpr Rect MinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

    constexpr glm::vec2 min() const { return {x, y}; }
    constexpr glm::vec2 max() const { return {x + width, y + height}; }
    constexpr glm::vec2 size() const { return {width, height}; }
    constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }

    // Minimum edges inclusive, maximum edges exclusive, as the engine family does.
    constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool Overlaps(const Rect& o) const
    {
        return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
    }
    // Point at normalised coordinates (0, 0) = min, (1, 1) = max.
    constexpr glm::vec2 PointAt(glm::vec2 normalized) const
    {
        return {x + width * normalized.x, y + height * normalized.y};
    }

    constexpr bool operator==(const Rect&) const = default;
};
