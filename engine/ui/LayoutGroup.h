#pragma once
// Places the active children of its object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup, top to bottom), in sibling order, inside the padding, `spacing`
// apart, the block aligned by childAlignment. Children keep their own sizes unless the group
// controls them: on the cross axis a controlled child fills the inner area; on the main
// axis, with childForceExpand, the children share it equally. The group drives its
// children's anchors and positions; it runs whenever its object or anything below it changes.
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextLayout.h"

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Component {
public:
    const RectOffset& padding() const { return m_padding; }
    void SetPadding(const RectOffset& padding)
    {
        m_padding = padding;
        MarkLayoutChanged();
    }
    float spacing() const { return m_spacing; }
    void SetSpacing(float spacing)
    {
        m_spacing = spacing;
        MarkLayoutChanged();
    }
    TextAnchor childAlignment() const { return m_alignment; }
    void SetChildAlignment(TextAnchor alignment)
    {
        m_alignment = alignment;
        MarkLayoutChanged();
    }
    bool childControlWidth() const { return m_controlWidth; }
    bool childControlHeight() const { return m_controlHeight; }
    void SetChildControlSize(bool width, bool height)
    {
        m_controlWidth = width;
        m_controlHeight = height;
        MarkLayoutChanged();
    }
    bool childForceExpand() const { return m_forceExpand; }
    void SetChildForceExpand(bool value)
    {
        m_forceExpand = value;
        MarkLayoutChanged();
    }

    // Lays out the children now (the UI does it by itself after any change).
    void Apply();
    // Engine side: places the children inside the group's local rectangle.
    void Arrange(const Rect& rect);

protected:
    explicit LayoutGroup(bool horizontal) : m_horizontal(horizontal) {}

private:
    bool m_horizontal;
    RectOffset m_padding;
    float m_spacing = 0;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_forceExpand = false;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(false) {}
};
