// Every scannable object has its own icon, and the icon names files of the installed icon
// package (checked when scripts/setup.sh has installed it).
#include <gtest/gtest.h>

#include <filesystem>

#include "game/scene/ProductIcons.h"

namespace {
const std::filesystem::path kIconDir =
    std::filesystem::path(AS_SOURCE_DIR) / "node_modules/emoji-datasource-twitter/img/twitter/64";
}

TEST(DesktopIcons, EveryProductHasAnIconThatExists)
{
    const bool installed = std::filesystem::is_directory(kIconDir);
    for (const auto& [id, name] : EnumTable<ProductId>::entries) {
        const std::string_view emoji = ProductIcons::Emoji(id);
        EXPECT_NE(emoji, "2753") << name << " has no icon";
        EXPECT_EQ(ProductIcons::TextureName(id), "emoji:" + std::string(emoji));
        const SpritePtr sprite = ProductIcons::IconSprite(id);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->name, name);
        EXPECT_EQ(sprite, ProductIcons::IconSprite(id)) << "sprites are shared";
        if (installed) {
            EXPECT_TRUE(std::filesystem::exists(kIconDir / (std::string(emoji) + ".png"))) << name << ": " << emoji;
        }
    }
    if (!installed)
        GTEST_SKIP() << "the icon package is not installed (scripts/setup.sh); names were checked, files were not";
}
