#pragma once
// The rectangle of a UI object inside its parent's rectangle.
//
// Anchors (normalised points of the parent rectangle) give a reference area; sizeDelta is
// the size added to the anchors' span; the pivot is the point of the own rectangle that
// sits at anchoredPosition from the pivot-weighted anchor point. The root canvas' rectangle
// is the screen in canvas units. The transform's localScale and localRotation apply on top;
// screen rectangles are in screen pixels with the origin at the bottom-left corner.
//
// The layout drives the transform: resolving a rect transform writes its local position
// (x, y) into the object's Transform, so transform positions of UI objects are meaningful
// to other code. A local position written by someone else (a tween moving the transform) is
// taken over as the new anchoredPosition at the next resolve. Setters resolve this object
// and everything below it at once; once a frame the UISystem resolves whatever changed since
// its last pass (see Transform::MarkLayoutChanged).
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

class GameObject;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's rect transform, added when it has none.
    static RectTransform* Of(GameObject* object);

    glm::vec2 anchorMin() const { return m_anchorMin; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    glm::vec2 pivot() const { return m_pivot; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    // Edges of the rectangle relative to the anchor corners (stretching layouts).
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Makes the rectangle `size` long along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors and pivot at one point (all three the same), offsets zero: a common set-up.
    void Place(glm::vec2 anchorAndPivot, glm::vec2 anchoredPosition, glm::vec2 size);
    // Every placement value at once, resolved once: the same as SetAnchors, SetPivot,
    // SetSizeDelta and SetAnchoredPosition in turn, for a quarter of the layout work.
    void SetLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta,
                   glm::vec2 anchoredPosition);
    // Anchors to the parent's corners with zero offsets: fills the parent.
    void Stretch();

    // The rectangle in local space (relative to the pivot).
    Rect rect() const;
    glm::mat4 LocalToScreen() const;
    // Bounding rectangle on the screen, in pixels.
    Rect ScreenRect() const;
    // Corners on the screen: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> ScreenCorners() const;
    // The screen point in local space (none when the transform is degenerate).
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    // Resolves this object and everything below it now.
    void Refresh();

    // --- engine side (layout resolution) ----------------------------------------------
    // Writes the local position for the given anchor reference point and returns it.
    glm::vec2 ResolveLocalPosition(glm::vec2 reference) const;
    // Layout groups place their children without a refresh each.
    void SetDrivenLayout(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
    void SetDrivenSize(glm::vec2 sizeDelta);

private:
    void AdoptOutsideMove() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f, 100.0f};
    mutable glm::vec2 m_anchoredPosition{0.0f};
    // What the last resolve wrote, to notice a move made through the Transform.
    mutable bool m_resolved = false;
    friend class UISystem;
    bool m_waitingForBuild = false; // laid out when the open scene build closes
    mutable glm::vec2 m_writtenLocal{0.0f};
    mutable glm::vec2 m_writtenReference{0.0f};
};
