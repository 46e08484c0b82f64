/*
 * Reads the unlock list from JSON and checks it while building the ProgressionData. Load and Parse
 * differ only in where the text comes from: both end in Read, which takes the values of the whole
 * list and then passes each entry to ReadEntry. The first broken rule stops the reading with an
 * error tied to the JSON value concerned, so callers never get a partly filled list.
 */
#include "game/meta/ProgressionData.h"

#include <set>

#include "engine/resources/ContentError.h"
#include "engine/resources/JsonAsset.h"
#include "game/core/ContentJson.h"

using namespace ContentJson;

// The hundreds of the enum value give the kind of equipment: 612 / 100 is 6, a Scanner look.
// Values outside 500 to 799 are no equipment and give an empty result.
std::optional<UnlockType> UnlockTypeOfItem(CustomizationID id)
{
    const int value = static_cast<int>(id);
    if (id == CustomizationID::UNKNOWN)
        return std::nullopt;
    switch (value / 100) {
    case 5: return UnlockType::Gate;
    case 6: return UnlockType::Scanner;
    case 7: return UnlockType::BagScanner;
    default: return std::nullopt;
    }
}

namespace {
bool IsBasicLook(CustomizationID id)
{
    return id == CustomizationID::GATE_START || id == CustomizationID::SCANNER_START ||
           id == CustomizationID::BAGSCANNER_START;
}

// `seen` is shared by all entries of one list, so a repeated item is caught wherever it stands.
UnlockData ReadEntry(const JsonReader& entry, std::set<CustomizationID>& seen)
{
    RequireObject(entry, "an unlock entry",
                  {"name", "type", "itemID", "itemSprite", "coinsToGain", "miniGamesToUnlock"});
    UnlockData data;
    data.name = ReadString(entry, "name");
    data.type = ReadEnum<UnlockType>(entry.At("type"), "UnlockType");
    data.miniGamesToUnlock = ReadInt(entry, "miniGamesToUnlock", NumberRange::AtLeast(1));
    // Coin entries leave here, before the item checks: their itemID keeps its default, their
    // sprite is optional, and several of them may stand in one list.
    if (data.type == UnlockType::Coin) {
        if (entry.Has("itemID"))
            entry.At("itemID").Fail("expected no itemID on a Coin entry (coins unlock no item)");
        data.coinsToGain = ReadInt(entry, "coinsToGain", NumberRange::AtLeast(1));
        if (entry.Has("itemSprite"))
            data.itemSprite = ReadSprite(entry.At("itemSprite"));
        return data;
    }
    if (entry.Has("coinsToGain"))
        entry.At("coinsToGain").Fail("expected no coinsToGain on an item entry (only Coin entries pay coins)");
    const JsonReader item = entry.At("itemID");
    data.itemID = ReadEnum<CustomizationID>(item, "CustomizationID");
    const std::optional<UnlockType> kind = UnlockTypeOfItem(data.itemID);
    // An empty optional differs from every UnlockType, so this one test rejects both a look of
    // another kind and an item that is no equipment at all. The message tells the two cases apart.
    if (kind != data.type)
        item.Fail("expected a " + EnumName(data.type) + " look for a " + EnumName(data.type) + " entry (\"" +
                  EnumName(data.itemID) + "\" is " + (kind ? "a " + EnumName(*kind) + " look" : "no equipment look") +
                  ")");
    if (IsBasicLook(data.itemID))
        item.Fail("expected a look the player does not own from the start (\"" + EnumName(data.itemID) +
                  "\" is given to every new player)");
    // insert reports false in `second` when the item was already in the set.
    if (!seen.insert(data.itemID).second)
        item.Fail("expected an item not listed before (\"" + EnumName(data.itemID) + "\" is already in the list)");
    data.itemSprite = ReadSprite(entry.At("itemSprite"));
    return data;
}

ProgressionData Read(const nlohmann::json& json, const std::string& origin)
{
    const JsonReader root(json, origin);
    RequireObject(root, "the unlock list", {"coinsSprite", "objectsToUnlock", "miniGamesToGainCoins", "coinsToGain"});
    ProgressionData data;
    data.coinsSprite = ReadSprite(root.At("coinsSprite"));
    data.miniGamesToGainCoins = ReadInt(root, "miniGamesToGainCoins", NumberRange::AtLeast(1));
    data.coinsToGain = ReadInt(root, "coinsToGain", NumberRange::AtLeast(1));
    const JsonReader list = root.At("objectsToUnlock");
    const std::size_t n = list.Size();
    if (n == 0)
        list.Fail("expected at least one unlock entry");
    // Lives as long as the loop, since the duplicate check spans the entries.
    std::set<CustomizationID> seen;
    data.objectsToUnlock.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        data.objectsToUnlock.push_back(ReadEntry(list.At(i), seen));
    return data;
}
} // namespace

ProgressionData ProgressionData::Parse(std::string_view text, const std::string& origin)
{
    return Read(Resources::ParseJson(text, origin), origin);
}

ProgressionData ProgressionData::Load(const std::string& dataFolder)
{
    const std::string origin = dataFolder + "/" + kFileName;
    std::optional<nlohmann::json> json = Resources::LoadContentJson(origin);
    // A file that does not exist comes back as an empty optional; it is turned into an error here
    // because the game has no built-in list to fall back on.
    if (!json)
        throw ContentError(origin, "", "expected the unlock list (the file does not exist)");
    return Read(*json, origin);
}
