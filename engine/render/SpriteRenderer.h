#pragma once
// Draws a sprite as a quad in the object's XY plane, facing -Z, centred on the object; its
// world size is the sprite's pixel size divided by `kPixelsPerUnit`.
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

class SpriteRenderer : public Renderer {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    const SpritePtr& sprite() const { return m_sprite; }
    void SetSprite(SpritePtr sprite) { m_sprite = std::move(sprite); }
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool flip) { m_flipX = flip; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool flip) { m_flipY = flip; }

    // Local size in world units (zero without a sprite).
    glm::vec2 size() const;
    Bounds bounds() const override;
    Bounds localBounds() const override;

private:
    SpritePtr m_sprite;
    Color m_color = Color::White();
    bool m_flipX = false;
    bool m_flipY = false;
};
