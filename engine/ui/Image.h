#pragma once
// A sprite drawn in the rect: simple (optionally keeping the sprite's aspect), sliced (nine
// patches from the sprite's border) or filled (a part of it by fillAmount: horizontally,
// vertically or radially around the centre). Without a sprite it is a plain colour quad.
//
// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom,
// 1 right, 2 top, 3 left. An origin outside the method's range is clamped into it.
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const SpritePtr& sprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    Type type() const { return m_type; }
    void SetType(Type type) { m_type = type; }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool value) { m_preserveAspect = value; }
    bool fillCenter() const { return m_fillCenter; }
    void SetFillCenter(bool value) { m_fillCenter = value; }

    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod method) { m_fillMethod = method; }
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool value) { m_fillClockwise = value; }
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount); // clamped to [0, 1]; a non-number reads as 0

    // Sizes the rect to the sprite's natural size.
    void SetNativeSize();
    // The rectangle actually covered inside `rect` (smaller when keeping the aspect).
    Rect DrawRect(const Rect& rect) const;

    using Graphic::BuildMesh;
    void BuildMesh(UIMesh& mesh, const Rect& rect) const override;

private:
    void BuildSliced(UIMesh& mesh, const Rect& rect, const Rect& uv) const;
    void BuildFilled(UIMesh& mesh, const Rect& rect, const Rect& uv) const;

    SpritePtr m_sprite;
    Type m_type = Type::Simple;
    bool m_preserveAspect = false;
    bool m_fillCenter = true;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    bool m_fillClockwise = true;
    float m_fillAmount = 1.0f;
};
