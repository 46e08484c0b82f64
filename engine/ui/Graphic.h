#pragma once
// Base of everything drawn on a canvas: colour, whether it takes pointer hits, its mesh.
//
// The drawn colour is color() times tint(); the tint belongs to a selectable (a button's
// colour transition) that targets this graphic, so game code setting the colour and the
// button's transition never fight. Canvas-group alpha is applied on top by the renderer
// (UISystem::DrawList gives it per graphic).
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIMesh.h"

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    const Color& color() const { return m_color; }
    virtual void SetColor(const Color& color) { m_color = color; }
    // Convenience for fades: only the alpha of the colour.
    void SetAlpha(float alpha) { SetColor(m_color.WithAlpha(alpha)); }

    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool value) { m_raycastTarget = value; }

    // The object's rect transform (added when missing).
    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object, or null.
    Canvas* canvas() const;

    Color tint() const;
    // Installed by a selectable; forgotten once `owner` expires. Clearing only removes the
    // source that `owner` installed.
    void SetTintSource(std::weak_ptr<void> owner, std::function<Color()> tint);
    void ClearTintSource(const std::weak_ptr<void>& owner);

    // The graphic's triangles for its local rectangle `rect`. The base draws a plain quad.
    virtual void BuildMesh(UIMesh& mesh, const Rect& rect) const;
    // Same, with the graphic's current rectangle.
    void BuildMesh(UIMesh& mesh) const;
    // Makes sure the object has a rect transform from the start. Subclasses that override
    // Awake call this one.
    void Awake() override;

    // Whether a hit at `local` (inside the rectangle) counts; the base takes every point.
    virtual bool IsRaycastLocationValid(glm::vec2 /*local*/) const { return true; }

private:
    Color m_color = Color::White();
    bool m_raycastTarget = true;
    std::weak_ptr<void> m_tintOwner;
    std::function<Color()> m_tint;
};
