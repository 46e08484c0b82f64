#pragma once
// The picture of each scannable object: a Twemoji icon from the npm package
// emoji-datasource-twitter (CC-BY 4.0, see CREDITS.md), named as a texture the desktop
// renderer reads: "emoji:<code points>" -> img/twitter/64/<code points>.png, for example
// "emoji:1f34c" for the banana. Weapons are steel silhouettes rendered by the set-up
// (scripts/icons.py), named with the emoji as the fallback the renderer draws when they are
// missing: "Icons/generated/weapons/pistol|emoji:1f52b". Headless never loads the pictures;
// the names are plain data.
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "game/core/ProductId.h"

namespace ProductIcons {
// Prefix of emoji texture names.
constexpr std::string_view kEmojiPrefix = "emoji:";

// The icon's code points in lower-case hex joined by '-' ("1f34c", "2702-fe0f"), or for a
// weapon its full picture name (it holds a '/'); a question mark for an id without a picture.
std::string_view Emoji(ProductId id);
// "emoji:" + Emoji(id), or Emoji(id) itself when it is a full picture name.
std::string TextureName(ProductId id);
// A shared sprite of the icon (64 x 64 pixels), named after the product ("BANANA").
SpritePtr IconSprite(ProductId id);
} // namespace ProductIcons
