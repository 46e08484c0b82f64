/*
 * Places the active children in two passes. The first settles each child's size and the total
 * length along the main axis; the second walks a cursor from the aligned start and hands out
 * positions. Arrange writes them through SetDrivenLayout, which does not refresh each child, while
 * Apply only refreshes the group's own rect transform.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void LayoutGroup::Apply()
{
    if (gameObject())
        RectTransform::Of(gameObject())->Refresh();
}

void LayoutGroup::Arrange(const Rect& rect)
{
    std::vector<RectTransform*> items;
    for (const auto& child : gameObject()->children())
        if (child->activeSelf())
            if (RectTransform* rt = child->GetComponent<RectTransform>())
                items.push_back(rt);
    if (items.empty())
        return;

    const Rect inner(rect.x + m_padding.left, rect.y + m_padding.bottom,
                     std::max(0.0f, rect.width - m_padding.left - m_padding.right),
                     std::max(0.0f, rect.height - m_padding.top - m_padding.bottom));
    const int main = m_horizontal ? 0 : 1;
    const int cross = 1 - main;
    const bool controlMain = m_horizontal ? m_controlWidth : m_controlHeight;
    const bool controlCross = m_horizontal ? m_controlHeight : m_controlWidth;
    const float n = static_cast<float>(items.size());

    std::vector<glm::vec2> sizes;
    float total = m_spacing * (n - 1);
    for (RectTransform* rt : items) {
        glm::vec2 size = rt->sizeDelta();
        if (controlCross)
            size[cross] = inner.size()[cross];
        // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each; spacing wider
        // than the area gives 0, not a negative size.
        if (controlMain && m_forceExpand)
            size[main] = std::max(0.0f, (inner.size()[main] - m_spacing * (n - 1)) / n);
        total += size[main];
        sizes.push_back(size);
    }

    // Reads the alignment as a grid in row order: value 5 is column 2, row 1, so alignX is 1 and
    // alignDown 0.5.
    const int column = static_cast<int>(m_alignment) % 3;
    const int row = static_cast<int>(m_alignment) / 3;
    const float alignX = column * 0.5f; // 0 left, 1 right
    const float alignDown = row * 0.5f; // 0 top, 1 bottom

    // Walk left to right, or top to bottom.
    float cursor =
        m_horizontal ? inner.x + (inner.width - total) * alignX : inner.yMax() - (inner.height - total) * alignDown;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const glm::vec2 size = sizes[i];
        glm::vec2 min;
        if (m_horizontal) {
            min.x = cursor;
            min.y = inner.yMax() - (inner.height - size.y) * alignDown - size.y;
            cursor += size.x + m_spacing;
        } else {
            min.x = inner.x + (inner.width - size.x) * alignX;
            min.y = cursor - size.y;
            cursor -= size.y + m_spacing;
        }
        // Anchored at the group's bottom-left corner.
        RectTransform* rt = items[i];
        // The position is that of the child's pivot, measured from the group's corner. With rect.x
        // = -50, min.x = -40, width 100 and pivot 0.5 it is -40 + 50 + 50 = 60.
        rt->SetDrivenLayout(glm::vec2(0.0f), glm::vec2(0.0f), min + rt->pivot() * size - rect.min(), size);
    }
}
