/*
 * Reads the shop catalogue from JSON and answers lookups and the affordability question on it.
 * Load and Parse both end in Read, which walks the kLists table and checks each item's band and
 * uniqueness before adding it to its list. List and Find go through the same table, so a new list
 * needs a row there as well as a member. Shared keeps the catalogue of the current content folder.
 */
#include "game/meta/ShopData.h"

#include <filesystem>
#include <set>

#include "engine/resources/ContentError.h"
#include "engine/resources/Resources.h"
#include "game/core/ContentJson.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"

using ContentJson::JsonReader;

namespace {
// The pointer to member lets one loop fill or search the right list of whichever ShopData it is
// applied to.
struct ListSpec {
    const char* key;
    CustomizationCategory category;
    std::vector<ShopElement> ShopData::*list;
};

// The eight lists in file (and catalogue) order.
constexpr ListSpec kLists[] = {
    {"badges", CustomizationCategory::BADGES, &ShopData::badges},
    {"hats", CustomizationCategory::HATS, &ShopData::hats},
    {"glasses", CustomizationCategory::GLASSES, &ShopData::glasses},
    {"facialHair", CustomizationCategory::FACIALHAIR, &ShopData::facialHair},
    {"suits", CustomizationCategory::SUITS, &ShopData::suits},
    {"scanners", CustomizationCategory::SCANNERS, &ShopData::scanners},
    {"gates", CustomizationCategory::GATES, &ShopData::gates},
    {"bagScanners", CustomizationCategory::BAGSCANNERS, &ShopData::bagScanners},
};

ShopElement ReadElement(const JsonReader& r, CustomizationCategory listCategory)
{
    ContentJson::RequireObject(r, "a shop item", {"custoId", "price", "iconNoBanner", "iconBanner", "isUnlocked"});
    ShopElement e;
    const JsonReader id = r.At("custoId");
    e.custoId = ContentJson::ReadEnum<CustomizationID>(id, "CustomizationID");
    // The number decides which list an item may sit in: an id numbered 215 passes under "hats" and
    // fails under "badges", because 215 / 100 = 2 is the hats band.
    CustomizationCategory band{};
    if (!ShopData::CategoryOf(e.custoId, band) || band != listCategory)
        id.Fail("expected an item of the " + EnumName(listCategory) + " band (\"" + EnumName(e.custoId) +
                "\" belongs elsewhere)");
    e.price = ContentJson::ReadFloat(r, "price", ContentJson::NumberRange::AtLeast(0));
    e.iconNoBanner = ContentJson::ReadSprite(r.At("iconNoBanner"));
    e.iconBanner = ContentJson::ReadSprite(r.At("iconBanner"));
    e.isUnlocked = ContentJson::ReadBool(r, "isUnlocked", false);
    return e;
}

ShopData Read(const nlohmann::json& json, const std::string& origin)
{
    const JsonReader root(json, origin);
    ContentJson::RequireObject(
        root, "the shop catalogue",
        {"badges", "hats", "glasses", "facialHair", "suits", "scanners", "gates", "bagScanners"});
    ShopData data;
    std::set<CustomizationID> seen;
    for (const ListSpec& spec : kLists) {
        const JsonReader list = root.At(spec.key);
        const std::size_t n = list.Size();
        for (std::size_t i = 0; i < n; ++i) {
            ShopElement e = ReadElement(list.At(i), spec.category);
            // insert reports false for an id already present. As the band check ties each id to
            // one list, this catches an item repeated within its own list.
            if (!seen.insert(e.custoId).second)
                list.At(i).At("custoId").Fail("expected an item listed once (\"" + EnumName(e.custoId) +
                                              "\" is already in the catalogue)");
            (data.*spec.list).push_back(std::move(e));
        }
    }
    return data;
}
} // namespace

bool ShopData::CategoryOf(CustomizationID id, CustomizationCategory& category)
{
    const int value = static_cast<int>(id);
    // UNKNOWN is refused by name, whatever its number; the range check keeps value / 100 within
    // the eight entries of kBands. On false, category is left untouched.
    if (id == CustomizationID::UNKNOWN || value < 0 || value >= 800)
        return false;
    static constexpr CustomizationCategory kBands[] = {
        CustomizationCategory::FACIALHAIR, CustomizationCategory::GLASSES,     CustomizationCategory::HATS,
        CustomizationCategory::BADGES,     CustomizationCategory::SUITS,       CustomizationCategory::GATES,
        CustomizationCategory::SCANNERS,   CustomizationCategory::BAGSCANNERS,
    };
    // Integer division picks the band: 640 / 100 = 6 gives SCANNERS, 599 / 100 = 5 gives GATES.
    category = kBands[value / 100];
    return true;
}

const std::vector<ShopElement>& ShopData::List(CustomizationCategory category) const
{
    for (const ListSpec& spec : kLists)
        if (spec.category == category)
            return this->*spec.list;
    return badges; // every category has a list; kept for an out-of-range value
}

// The pointer leads into the catalogue's own vector, so it is good only while this ShopData lives
// and its lists are unchanged.
const ShopElement* ShopData::Find(CustomizationID id) const
{
    for (const ListSpec& spec : kLists)
        for (const ShopElement& e : this->*spec.list)
            if (e.custoId == id)
                return &e;
    return nullptr;
}

bool ShopData::CanCustomizationBeBought() const
{
    const GameManager* gm = GameManager::Instance();
    // With no GameManager the money is 0, and as only prices above 0 count, the answer is then
    // false.
    return CanCustomizationBeBought(gm ? gm->GetMoney() : 0.0f);
}

bool ShopData::CanCustomizationBeBought(float money) const
{
    // Items priced 0 are skipped, as they are not paid for with coins. With 150 coins, an unowned
    // item at 150 counts and one at 151 does not.
    for (const std::vector<ShopElement>* list : {&badges, &hats, &glasses, &facialHair, &suits})
        for (const ShopElement& e : *list)
            if (e.price > 0.0f && !SaveManager::GetCustomizationUnlockStatus(e.custoId) && e.price <= money)
                return true;
    return false;
}

ShopData ShopData::Parse(std::string_view text, const std::string& origin)
{
    return Read(Resources::ParseJson(text, origin), origin);
}

ShopData ShopData::Load(const std::string& dataFolder)
{
    const std::string origin = dataFolder + "/" + kFileName;
    std::optional<nlohmann::json> json = Resources::LoadContentJson(origin);
    if (!json)
        throw ContentError(origin, "", "expected the shop catalogue (the file does not exist)");
    return Read(*json, origin);
}

std::shared_ptr<const ShopData> ShopData::Shared()
{
    static std::shared_ptr<const ShopData> cached;
    static std::filesystem::path cachedRoot;
    if (!cached || cachedRoot != Resources::ContentRoot()) {
        // Load runs before either static is assigned, so if it throws, the old pair stays and the
        // next call tries again. After a folder change, callers still holding the previous
        // catalogue keep it alive through their shared_ptr.
        cached = std::make_shared<const ShopData>(Load());
        cachedRoot = Resources::ContentRoot();
    }
    return cached;
}
