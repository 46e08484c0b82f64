/*
 * Keeps a set of pixel rectangles apart from one another while new ones arrive. Add folds the
 * newcomer into what it overlaps or nearly fills, measuring with Union, and falls back to the
 * cheapest join once the set is full.
 */
#include "frontends/desktop/ScreenRects.h"

#include <algorithm>
#include <limits>

namespace ScreenRects {
glm::ivec4 Union(const glm::ivec4& a, const glm::ivec4& b)
{
    if (Empty(a))
        return b;
    if (Empty(b))
        return a;
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

glm::ivec4 Intersection(const glm::ivec4& a, const glm::ivec4& b)
{
    // Rectangles that lie apart give crossed corners, so test the result with Empty before using
    // Area.
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

void Add(std::vector<glm::ivec4>& rects, glm::ivec4 r, long long slack, std::size_t most)
{
    if (Empty(r))
        return;
    for (std::size_t k = 0; k < rects.size();) {
        const glm::ivec4& o = rects[k];
        const glm::ivec4 u = Union(r, o);
        const bool overlap = r.x < o.z && o.x < r.z && r.y < o.w && o.y < r.w;
        // With slack 0, (0,0,10,10) and (10,0,20,10) still merge: 200 <= 100 + 100.
        if (overlap || Area(u) <= Area(r) + Area(o) + slack) {
            r = u;
            rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(k));
            k = 0; // the grown rectangle may now meet one already passed
        } else {
            ++k;
        }
    }
    if (rects.size() < most) {
        rects.push_back(r);
        return;
    }
    std::size_t best = 0;
    long long growth = std::numeric_limits<long long>::max();
    for (std::size_t k = 0; k < rects.size(); ++k) {
        const long long g = Area(Union(rects[k], r)) - Area(rects[k]);
        if (g < growth) {
            growth = g;
            best = k;
        }
    }
    const glm::ivec4 joined = Union(rects[best], r);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(best));
    // The set is one shorter now, so the recursion ends; `most` must be at least 1.
    Add(rects, joined, slack, most);
}
} // namespace ScreenRects
