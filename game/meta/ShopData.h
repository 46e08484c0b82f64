#pragma once
// The shop catalogue: eight lists of items, in on-screen order. The five outfit lists are
// sold in the item shop; the three equipment lists are shown by the equipment shop and won
// through the unlock progression.
//
// Loaded from data/shop.json (format in docs/content.md, "shop.json"); a bad file throws
// ContentError naming the file, the JSON pointer and what was expected. Every item sits in
// the list of its own kind (its number's band: facial hair 0xx, glasses 1xx, hats 2xx,
// badges 3xx, suits 4xx, gates 5xx, scanners 6xx, bag scanners 7xx) and is listed once.
//
// CanCustomizationBeBought answers the main menu's shop badge: some outfit item (badges,
// hats, glasses, facial hair, suits, in that order; never the equipment lists) has a price
// above 0, is not owned, and costs no more than the money.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CustomizationCategory.h"
#include "game/meta/ShopElement.h"

class ShopData {
public:
    static constexpr const char* kFileName = "shop.json";

    std::vector<ShopElement> badges;
    std::vector<ShopElement> hats;
    std::vector<ShopElement> glasses;
    std::vector<ShopElement> facialHair;
    std::vector<ShopElement> suits;
    std::vector<ShopElement> scanners;
    std::vector<ShopElement> gates;
    std::vector<ShopElement> bagScanners;

    // Against the flow controller's money (0 when there is no flow controller).
    bool CanCustomizationBeBought() const;
    bool CanCustomizationBeBought(float money) const;

    // The list of a category; every category has one.
    const std::vector<ShopElement>& List(CustomizationCategory category) const;
    // The element of an item in any list, or null.
    const ShopElement* Find(CustomizationID id) const;
    // The category whose list an item belongs in, by its number's band; false for an id of
    // no band (UNKNOWN).
    static bool CategoryOf(CustomizationID id, CustomizationCategory& category);

    // Reads `<dataFolder>/shop.json` under the content folder.
    static ShopData Load(const std::string& dataFolder = "data");
    // Reads the text of such a file; `origin` names it in errors.
    static ShopData Parse(std::string_view text, const std::string& origin);
    // The catalogue of the current content folder, loaded on first use and kept (loaded
    // again when the content folder changes). Throws ContentError like Load.
    static std::shared_ptr<const ShopData> Shared();
};
