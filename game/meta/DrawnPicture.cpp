/*
 * Gives pictures without an image file the size at which an image shows them, and passes other
 * sprites through.
 */
#include "game/meta/DrawnPicture.h"

#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace DrawnPicture {
SpritePtr DrawnAt(const SpritePtr& sprite, glm::vec2 size)
{
    // Sides below 1 are refused, as 0.4 would round to 0.
    if (!sprite || !sprite->texture.empty() || size.x < 1.0f || size.y < 1.0f)
        return sprite;
    const glm::vec2 rounded(std::round(size.x), std::round(size.y));
    if (sprite->size == rounded)
        return sprite;
    // The sprite is shared, so its copy is resized.
    auto sized = std::make_shared<Sprite>(*sprite);
    sized->size = rounded;
    return sized;
}

void Show(Image& image, const SpritePtr& sprite)
{
    const RectTransform* rect = RectTransform::Of(image.gameObject());
    image.SetSprite(rect ? DrawnAt(sprite, rect->rect().size()) : sprite);
}
} // namespace DrawnPicture
