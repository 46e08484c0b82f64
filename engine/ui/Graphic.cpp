/*
 * Gives a drawable its rect transform, canvas and tint, and turns a rectangle into a mesh. The
 * one-argument BuildMesh fetches the current rectangle and hands it to the virtual overload, so
 * subclasses override only that one.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

void Graphic::Awake() { RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const { return gameObject() ? gameObject()->GetComponentInParent<Canvas>() : nullptr; }

Color Graphic::tint() const
{
    if (m_tint && !m_tintOwner.expired())
        return m_tint();
    return Color::White();
}

void Graphic::SetTintSource(std::weak_ptr<void> owner, std::function<Color()> tint)
{
    m_tintOwner = std::move(owner);
    m_tint = std::move(tint);
}

void Graphic::ClearTintSource(const std::weak_ptr<void>& owner)
{
    // Neither pointer orders before the other only when both share an owner, a test that still
    // works once that owner has expired.
    if (m_tintOwner.owner_before(owner) || owner.owner_before(m_tintOwner))
        return;
    m_tintOwner.reset();
    m_tint = nullptr;
}

void Graphic::BuildMesh(UIMesh& mesh, const Rect& rect) const { mesh.AddQuad(rect, Rect(0, 0, 1, 1), m_color); }

void Graphic::BuildMesh(UIMesh& mesh) const { BuildMesh(mesh, rectTransform()->rect()); }
