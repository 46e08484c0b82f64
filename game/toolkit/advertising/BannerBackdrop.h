#pragma once
// The full-width strip behind the banner: a root object "BannerBackgroundCanvas" (an
// overlay canvas at sorting order 1000, one canvas unit per pixel) with a child
// "BannerBackground" carrying a plain raw image. Placed for a banner position and height,
// it spans the screen width at the top or bottom edge and is as high as the banner plus the
// notch on that edge. Hidden until a banner shows.
#include <glm/vec2.hpp>
#include <optional>

#include "engine/scene/Ref.h"
#include "game/toolkit/BannerPosition.h"

class GameObject;
class RectTransform;

namespace QuorvelGames {
class BannerBackdrop {
public:
    static constexpr int kSortingOrder = 1000;
    static constexpr float kBannerHeight = 50.0f;

    struct Layout {
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
        glm::vec2 pivot;
        float height; // pixels
    };
    // The layout for `position` with a banner `height` in density-independent points, from
    // the screen's dpi and safe area; none for Centered (the backdrop keeps its placement).
    static std::optional<Layout> LayoutFor(BannerPosition position, float height);

    // Makes the objects in the current scene (again, if they were destroyed), placed for
    // BottomCenter and hidden.
    void Create();
    void Place(BannerPosition position, float height);
    void Show();
    void Hide();

    GameObject* CanvasObject() const { return m_canvas.get(); }
    RectTransform* Rect() const { return m_rect.get(); }
    bool IsVisible() const;

private:
    Ref<GameObject> m_canvas;
    Ref<RectTransform> m_rect;
};
} // namespace QuorvelGames
