/*
 * Builds the strip as a canvas object with one image child, then sizes it from the screen's dpi
 * and safe area. Create has to run first: Place, Show and Hide go through the two refs it fills
 * and do nothing while those are empty. Place takes its numbers from LayoutFor, which touches no
 * objects, and leaves visibility alone, so moving the strip neither shows nor hides it.
 */
#include "game/toolkit/advertising/BannerBackdrop.h"

#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace QuorvelGames {
std::optional<BannerBackdrop::Layout> BannerBackdrop::LayoutFor(BannerPosition position, float height)
{
    const ScreenRect safe = Screen::safeArea();
    float anchor = 0.0f;
    float notch = 0.0f;
    switch (position) {
    case BannerPosition::BottomLeft:
    case BannerPosition::BottomCenter:
    case BannerPosition::BottomRight:
        anchor = 0.0f;
        notch = safe.y;
        break;
    case BannerPosition::TopLeft:
    case BannerPosition::TopCenter:
    case BannerPosition::TopRight:
        anchor = 1.0f;
        // The safe area is measured from the bottom, so the top notch is what remains above it.
        // With a screen 2000 high, safe.y 60 and safe.height 1840 it is 100; at 320 dpi a 50-point
        // banner adds 100, giving a strip of 200 pixels at the top, or 160 at the bottom.
        notch = static_cast<float>(Screen::height()) - safe.height - safe.y;
        break;
    case BannerPosition::Centered:
    default: return std::nullopt;
    }
    // `height` density-independent points (160 per inch) in pixels, over the notch.
    return Layout{{0.0f, anchor}, {1.0f, anchor}, {0.5f, anchor}, notch + Screen::dpi() / 160.0f * height};
}

void BannerBackdrop::Create()
{
    if (m_canvas && m_rect)
        return;
    Scene* scene = Scene::Current();
    if (!scene)
        return;
    GameObject* root = scene->CreateObject("BannerBackgroundCanvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetScaleMode(CanvasScaleMode::ConstantPixelSize);
    canvas->SetScaleFactor(1.0f);
    GameObject* child = root->CreateChild("BannerBackground");
    child->AddComponent<RawImage>();
    RectTransform* rect = RectTransform::Of(child);
    // Zero horizontal offsets leave no side margins once Place stretches the anchors from 0 to 1;
    // the vertical offsets are kept.
    rect->SetOffsetMin({0.0f, rect->offsetMin().y});
    rect->SetOffsetMax({0.0f, rect->offsetMax().y});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // Both refs must be set before Place and Hide, which would otherwise find nothing to work on.
    m_canvas = root;
    m_rect = rect;
    Place(BannerPosition::BottomCenter, kBannerHeight);
    Hide();
}

void BannerBackdrop::Place(BannerPosition position, float height)
{
    const auto layout = LayoutFor(position, height);
    RectTransform* rect = m_rect.get();
    if (!layout || !rect)
        return;
    rect->SetAnchorMin(layout->anchorMin);
    rect->SetAnchorMax(layout->anchorMax);
    rect->SetPivot(layout->pivot);
    // Comes after the anchors because the size is worked out against the current ones.
    rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, layout->height);
}

void BannerBackdrop::Show()
{
    if (GameObject* canvas = m_canvas.get())
        canvas->SetActive(true);
}

void BannerBackdrop::Hide()
{
    if (GameObject* canvas = m_canvas.get())
        canvas->SetActive(false);
}

bool BannerBackdrop::IsVisible() const
{
    const GameObject* canvas = m_canvas.get();
    return canvas && canvas->activeSelf();
}
} // namespace QuorvelGames
