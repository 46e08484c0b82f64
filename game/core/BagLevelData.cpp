/*
 * Reads a bag level from JSON and registers that reader with the level kinds. The registry hands
 * LoadBagLevel to the content loader, which calls it with the level's JSON object and a context
 * holding the bag catalogue. The catalogue must therefore be complete before a bag level is read.
 */
#include "game/core/BagLevelData.h"

#include "game/core/BagCatalogue.h"
#include "game/core/ContentJson.h"
#include "game/core/LevelKindRegistry.h"

namespace {

std::unique_ptr<LevelData> LoadBagLevel(const Resources::JsonReader& json, const LevelLoadContext& context)
{
    using namespace ContentJson;
    // "type" is listed but not read here: the content loader has already used it to pick this
    // function.
    RequireObject(json, "BagLevelData",
                  {"type", "objectsToScan", "m_objectives", "m_objectiveSprites", "m_maxNumberOfArticles",
                   "m_idsToReject", "m_familiesToReject", "color"});
    auto level = std::make_unique<BagLevelData>();

    // Every entry must name a bag: a gap would shift the judged bag behind the one shown.
    const JsonReader bags = json.At("objectsToScan");
    const std::size_t bagCount = bags.Size();
    if (bagCount == 0)
        bags.Fail("expected at least one bag name");
    for (std::size_t i = 0; i < bagCount; ++i) {
        const JsonReader entry = bags.At(i);
        // The string test comes first because get_ref needs a value that really holds a string.
        if (!entry.value().is_string() || entry.value().get_ref<const std::string&>().empty())
            entry.Fail("expected a bag name (gaps are not allowed: every entry must name a bag)");
        const std::string name = entry.String();
        if (!context.bags.Find(name))
            entry.Fail("expected the name of a bag of the bag catalogue data/bags.json (\"" + name + "\" is not one)");
        // The scene's check is optional; without a callback, only the catalogue decides.
        if (context.templateExists && !context.templateExists(name))
            entry.Fail("expected the name of a bag template of the scene (\"" + name + "\" is not one)");
        level->objectsToScan.push_back(name);
    }

    level->m_objectives = ReadStringList(json.At("m_objectives"));
    const JsonReader sprites = json.At("m_objectiveSprites");
    const std::size_t spriteCount = sprites.Size();
    // Icons and lines are paired by index, so both lists need the same length.
    if (spriteCount != level->m_objectives.size())
        sprites.Fail("expected one icon per objective line (" + std::to_string(level->m_objectives.size()) +
                     " objectives, " + std::to_string(spriteCount) + " icons)");
    for (std::size_t i = 0; i < spriteCount; ++i)
        level->m_objectiveSprites.push_back(ReadSprite(sprites.At(i)));

    level->m_maxNumberOfArticles = ReadInt(json, "m_maxNumberOfArticles", 0, NumberRange::AtLeast(0));
    // A missing reject list becomes an empty one, which rejects nothing.
    level->m_idsToReject = json.Has("m_idsToReject") ? ReadEnumList<ProductId>(json.At("m_idsToReject"), "ProductId")
                                                     : std::vector<ProductId>{};
    level->m_familiesToReject = json.Has("m_familiesToReject")
                                    ? ReadEnumList<ProductFamily>(json.At("m_familiesToReject"), "ProductFamily")
                                    : std::vector<ProductFamily>{};
    if (json.Has("color"))
        level->color = ReadColor(json.At("color"));
    return level;
}

} // namespace

void RegisterBagLevelKind(LevelKindRegistry& registry)
{
    // The class name is what a level file writes as its "type".
    registry.Register(std::string(BagLevelData::kClassName), BagLevelData::kIntType, LoadBagLevel);
}
