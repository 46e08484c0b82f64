#pragma once
// Where the desktop finds pictures named in textures and sprites.
//
//   "emoji:<code points>"   the Fluent 3D picture rendered by the set-up (scripts/icons.py,
//                           content/resources/Icons/generated/emoji/1f34c.png, 256 px) when
//                           there is one, else the Twemoji icon <icons>/1f34c.png; a missing
//                           Twemoji file is retried with the "-fe0f" presentation suffix
//   "emoji:<short name>"    the same by the package's short name ("emoji:banana"), looked up
//                           in its emoji.json (read once, on first use)
//   anything else           a resource path under content/resources/, as a ".png" file
//   "A|B"                   the first of several names that resolves ("Icons/generated/
//                           weapons/pistol|emoji:1f52b": the rendered weapon, else the emoji)
//
// <icons> is the npm package's img/twitter/64 folder (AS_ICON_DIR in the environment
// overrides the build's path). Names are checked before they become paths: a code-point name
// holds only hex digits and '-', a short name only [a-z0-9_+-], and resource paths go
// through Resources::Locate (no absolute paths, no "..").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace IconLibrary {
constexpr std::string_view kEmojiPrefix = "emoji:";

std::filesystem::path IconDir();
bool HasIcons();

// The PNG file behind a texture or sprite path, or none (with the reason in `why`).
std::optional<std::filesystem::path> Resolve(std::string_view path, std::string& why);
// The file of one emoji by code points or short name.
std::optional<std::filesystem::path> EmojiFile(std::string_view codeOrName);
} // namespace IconLibrary
