#pragma once
// Pixel rectangles on a screen or target as (x0, y0, x1, y1), x1 and y1 exclusive: the changed
// parts of a kept picture and the parts the UI drew over it.
#include <cstddef>
#include <glm/vec4.hpp>
#include <vector>

namespace ScreenRects {
inline bool Empty(const glm::ivec4& r) { return r.x >= r.z || r.y >= r.w; }
inline long long Area(const glm::ivec4& r) { return static_cast<long long>(r.z - r.x) * (r.w - r.y); }
// The smallest rectangle holding both (an empty one adds nothing).
glm::ivec4 Union(const glm::ivec4& a, const glm::ivec4& b);
glm::ivec4 Intersection(const glm::ivec4& a, const glm::ivec4& b);
// Adds `r` to a set of rectangles that overlap none of the others. Rectangles that overlap, or
// that cost at most `slack` pixels more as one, are merged; once there are `most`, the new one
// joins the one it grows least. An empty `r` adds nothing.
void Add(std::vector<glm::ivec4>& rects, glm::ivec4 r, long long slack, std::size_t most);
} // namespace ScreenRects
