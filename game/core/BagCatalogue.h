#pragma once
// The bag catalogue (data/bags.json): every bag a bag level can put on the belt, by name,
// with the look of its case and the articles packed in it. Bag levels name their bags from
// here; the scene assembly builds one bag template per entry (visible model, X-ray copy and
// one Article per packed object), so a level's rules can be checked against what its bags
// really hold.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ProductFamily.h"
#include "game/core/ProductId.h"

// One packed object: the Article component's identity and category.
struct ArticleData {
    ProductId id = ProductId::BANANA;
    ProductFamily family = ProductFamily::FRUITS;
    bool operator==(const ArticleData&) const = default;
};

struct BagTemplateData {
    std::string name;               // template name, unique in the catalogue
    std::string model = "suitcase"; // look of the case, chosen by the scene assembly
    std::vector<ArticleData> articles;
};

class BagCatalogue {
public:
    std::vector<BagTemplateData> bags;

    // The entry named `name`, or nullptr.
    const BagTemplateData* Find(std::string_view name) const;
};

// The family an object of `id` belongs to by its band (3xx FRUITS, 4xx ANIMALS, ...), used
// when a content file does not give an article's family; none for the miscellaneous band
// (20xx), whose objects must always be given a family.
std::optional<ProductFamily> DefaultProductFamily(ProductId id);
