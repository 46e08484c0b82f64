/*
 * Works out how many screen pixels one canvas unit covers and keeps the layout in step with it.
 * Each accepted setting ends in Relayout, which climbs to the topmost canvas and refreshes the
 * tree from there. Nested canvases take their scale from that root, so scaling settings stored on
 * them have no effect while they are nested.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

void Canvas::SetScaleMode(CanvasScaleMode mode)
{
    m_scaleMode = mode;
    Relayout();
}

void Canvas::SetReferenceResolution(glm::vec2 resolution)
{
    // Written as a negated comparison so that NaN is refused as well; the finite checks catch
    // infinity.
    if (!(resolution.x > 0 && resolution.y > 0) || !std::isfinite(resolution.x) || !std::isfinite(resolution.y)) {
        Log::Error("Canvas '" + name() + "': reference resolution " + std::to_string(resolution.x) + " x " +
                   std::to_string(resolution.y) + " must be positive; keeping " +
                   std::to_string(m_referenceResolution.x) + " x " + std::to_string(m_referenceResolution.y));
        return;
    }
    m_referenceResolution = resolution;
    Relayout();
}

void Canvas::SetMatchWidthOrHeight(float match)
{
    // NaN or infinity falls back to an even blend, because std::clamp would let NaN through.
    m_match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.5f;
    Relayout();
}

void Canvas::SetScreenMatch(CanvasScreenMatch match)
{
    m_screenMatch = match;
    Relayout();
}

void Canvas::SetScaleFactor(float factor)
{
    if (!(factor > 0) || !std::isfinite(factor)) {
        Log::Error("Canvas '" + name() + "': scale factor " + std::to_string(factor) + " must be positive");
        return;
    }
    m_constantFactor = factor;
    Relayout();
}

float Canvas::scaleFactor() const
{
    if (!isRootCanvas())
        return rootCanvas()->scaleFactor();
    if (m_scaleMode == CanvasScaleMode::ConstantPixelSize)
        return m_constantFactor;
    const glm::vec2 screen = screenSize();
    // A 1080 x 2400 screen against 1080 x 1920 has ratios 1 and 1.25, so Expand gives 1 and the
    // canvas is 1080 x 2400 units.
    if (m_screenMatch == CanvasScreenMatch::Expand)
        return std::min(screen.x / m_referenceResolution.x, screen.y / m_referenceResolution.y);
    // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at a match of 0.5 give 1, where
    // a plain average gives 1.25. The 1080 x 2400 screen gets about 1.118.
    const float logWidth = std::log2(screen.x / m_referenceResolution.x);
    const float logHeight = std::log2(screen.y / m_referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * m_match);
}

glm::vec2 Canvas::screenSize() const
{
    if (const UISystem* ui = gameObject() ? UISystem::Find(gameObject()->scene()) : nullptr)
        return ui->ScreenSize();
    // This is the fixed default, not m_referenceResolution.
    return kReferenceResolution;
}

glm::vec2 Canvas::size() const
{
    if (isRootCanvas())
        return screenSize() / scaleFactor();
    return UILayout::FrameOf(*gameObject()).rect.size();
}

bool Canvas::isRootCanvas() const
{
    // Any Canvas on an ancestor counts, whether enabled or not.
    for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (o->GetComponent<Canvas>())
            return false;
    return true;
}

Canvas* Canvas::rootCanvas() const
{
    // Overwritten by each canvas found on the way up, so the topmost one remains, or this one if
    // there is none.
    Canvas* top = const_cast<Canvas*>(this);
    for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            top = c;
    return top;
}

void Canvas::Awake() { RectTransform::Of(gameObject()); }

void Canvas::OnEnable()
{
    UISystem::For(*scene())->Register(this);
    Relayout();
}

void Canvas::OnDisable()
{
    // Find may return null, in which case there is nothing to unregister from.
    if (UISystem* ui = UISystem::Find(scene()))
        ui->Unregister(this);
}

void Canvas::Relayout()
{
    // Without an object the setters only store their value; OnEnable lays out with it later.
    if (!gameObject())
        return;
    Canvas* root = rootCanvas();
    root->MarkLayoutChanged();
    UILayout::RefreshTree(*root->gameObject());
}
