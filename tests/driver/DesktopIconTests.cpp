// Every scannable object has its own icon, and the icon names files of the installed icon
// packages (checked when scripts/setup.sh has installed and rendered them): a picture name is
// "emoji:<code points>" or a rendered picture with an emoji after '|' to fall back on.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/scene/ProductIcons.h"

namespace {
const std::filesystem::path kSource(AS_SOURCE_DIR);
const std::filesystem::path kIconDir = kSource / "node_modules/emoji-datasource-twitter/img/twitter/64";
const std::filesystem::path kRendered = kSource / "content/resources/Icons/generated";
} // namespace

TEST(DesktopIcons, EveryProductHasAnIconThatExists)
{
    const bool installed = std::filesystem::is_directory(kIconDir);
    const bool rendered = std::filesystem::is_directory(kRendered / "weapons");
    for (const auto& [id, name] : EnumTable<ProductId>::entries) {
        const std::string_view emoji = ProductIcons::Emoji(id);
        EXPECT_NE(emoji, "2753") << name << " has no icon";
        const std::string texture = ProductIcons::TextureName(id);
        std::string fallback = texture;
        if (const std::size_t bar = texture.find('|'); bar != std::string::npos) {
            EXPECT_EQ(texture, std::string(emoji)) << name;
            const std::string picture = texture.substr(0, bar);
            EXPECT_EQ(picture.rfind("Icons/generated/", 0), 0u) << name << ": " << picture;
            if (rendered) {
                EXPECT_TRUE(std::filesystem::exists(kSource / "content/resources" / (picture + ".png")))
                    << name << ": " << picture;
            }
            fallback = texture.substr(bar + 1);
        } else {
            EXPECT_EQ(texture, "emoji:" + std::string(emoji));
        }
        ASSERT_EQ(fallback.rfind("emoji:", 0), 0u) << name << " needs an emoji to fall back on: " << texture;
        const SpritePtr sprite = ProductIcons::IconSprite(id);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->name, name);
        EXPECT_EQ(sprite->texture, texture);
        EXPECT_EQ(sprite, ProductIcons::IconSprite(id)) << "sprites are shared";
        if (installed) {
            EXPECT_TRUE(std::filesystem::exists(kIconDir / (fallback.substr(6) + ".png"))) << name << ": " << fallback;
        }
    }
    if (!installed)
        GTEST_SKIP() << "the icon package is not installed (scripts/setup.sh); names were checked, files were not";
}
