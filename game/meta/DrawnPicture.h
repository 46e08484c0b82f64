#pragma once
// Content names its pictures without a size (a sprite's natural size is then 100 x 100), and
// the renderer draws a picture that has no image file at its sprite's natural size: such a
// picture shown in a large image would be blown up, blurry and out of proportion. DrawnAt
// answers the same picture at the size it is drawn (an image's rect, in canvas units); a
// sprite with an image file, or none, is answered as it is.
#include <glm/vec2.hpp>

#include "engine/render/Sprite.h"

class Image;

namespace DrawnPicture {
SpritePtr DrawnAt(const SpritePtr& sprite, glm::vec2 size);
// Shows `sprite` in `image` at the image's size.
void Show(Image& image, const SpritePtr& sprite);
} // namespace DrawnPicture
