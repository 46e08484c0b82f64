#pragma once
// The unlock list and what follows it: once every entry has been reached, every
// `miniGamesToGainCoins` finished levels pay `coinsToGain` coins, for ever.
//
// Loaded from data/progression.json (format in docs/content.md, "progression.json"); a bad
// file throws ContentError naming the file, the JSON pointer and what was expected, like
// every other content file. The checks keep the list playable: every entry needs at least
// one level, an item entry names an equipment look of its own kind that nobody owns from
// the start (no *_START look), an item is listed once, a coin entry pays something.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/meta/UnlockData.h"

struct ProgressionData {
    static constexpr const char* kFileName = "progression.json";

    SpritePtr coinsSprite; // picture of a coin reward
    std::vector<UnlockData> objectsToUnlock;
    int miniGamesToGainCoins = 5;
    int coinsToGain = 100;

    // Reads `<dataFolder>/progression.json` under the content folder.
    static ProgressionData Load(const std::string& dataFolder = "data");
    // Reads the text of such a file; `origin` names it in errors.
    static ProgressionData Parse(std::string_view text, const std::string& origin);
};
