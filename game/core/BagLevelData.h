#pragma once
// The level asset of a bag scan level: the bags in belt order and the level's rules.
// A bag must be rejected when it holds an article whose id is in m_idsToReject or whose
// family is in m_familiesToReject, or, when m_maxNumberOfArticles > 0, more articles
// than that; any other bag must be approved.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "game/core/LevelData.h"
#include "game/core/ProductFamily.h"
#include "game/core/ProductId.h"

class LevelKindRegistry;

class BagLevelData : public LevelData {
public:
    static constexpr int kIntType = LevelKind::Bag;
    static constexpr std::string_view kClassName = "BagLevelData";

    int GetIntType() const override { return kIntType; }
    std::string_view ClassName() const override { return kClassName; }

    // Bag template names in belt order, resolved by the scene assembly (content names them
    // from the bag catalogue, data/bags.json). An empty name is a gap in the row.
    std::vector<std::string> objectsToScan;
    std::vector<std::string> m_objectives;     // translation ids of the objective lines
    std::vector<SpritePtr> m_objectiveSprites; // one icon per objective line, same order
    int m_maxNumberOfArticles = 0;             // 0 or less: no maximum
    std::vector<ProductId> m_idsToReject;
    std::vector<ProductFamily> m_familiesToReject;
    Color color; // authored; nothing reads it
};

// Adds the "BagLevelData" kind (code 1) and its content loader to `registry`.
void RegisterBagLevelKind(LevelKindRegistry& registry);
