#pragma once
// A screen-space overlay canvas: the root of a UI hierarchy drawn over the 3D view.
//
// Its rectangle is the screen in canvas units: the scaler divides the screen by the scale
// factor. With ScaleWithScreenSize (the default) the factor blends, in log space, the width
// ratio and the height ratio to the reference resolution (1080 x 1920) by
// matchWidthOrHeight (0 = width, 1 = height, default 0.5), so a layout authored at the
// reference keeps its proportions on other screens. With the Expand match the factor is the
// smaller of the two ratios instead: the whole reference fits on any screen and the canvas
// grows along the screen's longer side (a tall phone gets a taller canvas, a tablet a wider
// one), so nothing laid out for the reference runs off screen or into its neighbours.
//
// Canvases are drawn and hit-tested by sorting order (higher is in front), then by hierarchy
// order (later is in front). A canvas nested in another is part of it, unless it overrides
// the sorting; such a canvas is drawn and hit-tested with its own order and raycast flag.
// Disabling the Canvas component hides its whole UI and stops its hits.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class CanvasScreenMatch { WidthOrHeight, Expand };

class Canvas : public Component {
public:
    static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool value) { m_overrideSorting = value; }
    // Whether pointer hits are tested on this canvas (its graphic raycaster); a canvas that
    // only shows something, like a full-screen fade, can let every tap through.
    bool raycastEnabled() const { return m_raycastEnabled; }
    void SetRaycastEnabled(bool value) { m_raycastEnabled = value; }

    CanvasScaleMode scaleMode() const { return m_scaleMode; }
    void SetScaleMode(CanvasScaleMode mode);
    glm::vec2 referenceResolution() const { return m_referenceResolution; }
    // Both components must be positive; anything else is refused with an error.
    void SetReferenceResolution(glm::vec2 resolution);
    float matchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float match); // clamped to [0, 1]
    CanvasScreenMatch screenMatch() const { return m_screenMatch; }
    void SetScreenMatch(CanvasScreenMatch match);
    // The factor used with ConstantPixelSize (positive).
    void SetScaleFactor(float factor);

    // Effective scale from canvas units to screen pixels.
    float scaleFactor() const;
    // The screen in pixels, from the scene's UISystem (the reference resolution without one).
    glm::vec2 screenSize() const;
    // The canvas rectangle's size in canvas units.
    glm::vec2 size() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Drawn and sorted on its own: a root canvas or one that overrides the sorting.
    bool isSortingRoot() const { return m_overrideSorting || isRootCanvas(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Relayout();

    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    bool m_raycastEnabled = true;
    CanvasScaleMode m_scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 m_referenceResolution = kReferenceResolution;
    float m_match = 0.5f;
    CanvasScreenMatch m_screenMatch = CanvasScreenMatch::WidthOrHeight;
    float m_constantFactor = 1.0f;
};
