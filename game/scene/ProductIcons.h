#pragma once
// The picture of each scannable object: a Twemoji icon from the npm package
// emoji-datasource-twitter (CC-BY 4.0, see CREDITS.md), named as a texture the desktop
// renderer reads: "emoji:<code points>" -> img/twitter/64/<code points>.png, for example
// "emoji:1f34c" for the banana. Headless never loads the pictures; the names are plain data.
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "game/core/ProductId.h"

namespace ProductIcons {
// Prefix of emoji texture names.
constexpr std::string_view kEmojiPrefix = "emoji:";

// The icon's code points in lower-case hex joined by '-' ("1f34c", "2702-fe0f"); a question
// mark for an id without a picture.
std::string_view Emoji(ProductId id);
// "emoji:" + Emoji(id).
std::string TextureName(ProductId id);
// A shared sprite of the icon (64 x 64 pixels), named after the product ("BANANA").
SpritePtr IconSprite(ProductId id);
} // namespace ProductIcons
