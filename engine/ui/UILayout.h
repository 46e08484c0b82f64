#pragma once
// Layout resolution shared by RectTransform, the UISystem and the layout groups: the frame
// (local rectangle and local-to-screen matrix) of UI objects, resolved from the root canvas
// down. Objects without a RectTransform inside a UI take their parent's rectangle and apply
// their own transform, so plain grouping objects pass layout through.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <optional>

#include "engine/ui/Rect.h"

class Canvas;
class GameObject;

namespace UILayout {
struct Frame {
    Rect rect;                // in the object's local space
    glm::mat4 toScreen{1.0f}; // local space to screen pixels
};

// The frame of a root canvas: the screen in canvas units, scaled to pixels. Also places the
// canvas object's transform at the screen centre with the scale factor.
Frame CanvasFrame(const Canvas& canvas);
// The frame of `child` inside its parent's frame; resolves the child's RectTransform.
Frame ChildFrame(GameObject& child, const Frame& parent);
// The frame of any object, resolved from its root canvas (or its scene root) down.
Frame FrameOf(GameObject& object);
// Resolves `object` and its subtree, applying layout groups on the way; hidden children
// (not active themselves) and what lies under them are skipped until they show.
void RefreshTree(GameObject& object);
// Resolves only what changed in the subtree of `object` since it was last resolved (the
// marks of Transform::MarkLayoutChanged); the same result as RefreshTree, usually far less
// work. Nothing is done when nothing under it (or on its ancestors) changed. The marks of
// the ancestors are left for the caller to clear once every tree that hangs from them is done.
void RefreshChanged(GameObject& object);
// The screen point in the local space of `toScreen` (its x/y plane); none when degenerate.
std::optional<glm::vec2> ScreenToLocal(const glm::mat4& toScreen, glm::vec2 screen);
// Bounding rectangle of a frame's rect on the screen.
Rect ScreenBounds(const Frame& frame);
// Lets the layout group on `parent`, if any, place its children inside `parentRect`.
void ArrangeChildren(GameObject& parent, const Rect& parentRect);
} // namespace UILayout
