/*
 * Looks bags up by name and derives a product's family from its numeric id.
 */
#include "game/core/BagCatalogue.h"

// The result points into `bags`, so adding a bag can invalidate it.
const BagTemplateData* BagCatalogue::Find(std::string_view name) const
{
    for (const BagTemplateData& bag : bags)
        if (bag.name == name)
            return &bag;
    return nullptr;
}

std::optional<ProductFamily> DefaultProductFamily(ProductId id)
{
    // Integer division leaves the band: 1203 / 100 is 12, TOILETERY. Bands outside 3 to 18, such
    // as 20xx, give no family.
    switch (static_cast<int>(id) / 100) {
    case 3: return ProductFamily::FRUITS;
    case 4: return ProductFamily::ANIMALS;
    case 5: return ProductFamily::CLOTHES;
    case 6: return ProductFamily::ELECTRONIC;
    case 7: return ProductFamily::FOOD;
    case 8: return ProductFamily::DRINKS;
    case 9: return ProductFamily::MUSIC;
    case 10: return ProductFamily::PLANTS;
    case 11: return ProductFamily::SPORTS;
    case 12: return ProductFamily::TOILETERY;
    case 13: return ProductFamily::TOOLS;
    case 14: return ProductFamily::TOYS;
    case 15: return ProductFamily::JEWELRY;
    case 16: return ProductFamily::DISHES;
    case 17: return ProductFamily::WEAPONS;
    case 18: return ProductFamily::VIP;
    default: return std::nullopt;
    }
}
