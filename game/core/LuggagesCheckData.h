#pragma once
// The suitcase colours of the check-in level, shared with the background suitcases of the
// check-in belt: per colour the colour a suitcase is painted, its pictogram for the colour
// rule, and the symbol printed on suitcases of that colour, so that a player who cannot
// tell the colours apart reads the symbol (the pictogram shows the same symbol).
//
// The colour list is content (data/luggage_colors.json, docs/content.md); the two weight
// pictogram templates are scene values, set by the scene assembly on its own copy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "game/core/LuggagesColors.h"

class Template;

struct CheckColorData {
    LuggagesColors colorName = LuggagesColors::YELLOW;
    Color color;        // the suitcase body's colour
    SpritePtr UiPicto;  // the colour rule's pictogram
    std::string symbol; // the symbol's name (see LuggagesCheckData::kSymbols)
};

struct CheckWeightData {
    // HUD templates of the weight rule, each with a text child "ValueText".
    std::shared_ptr<const Template> UiPictoLessThan;
    std::shared_ptr<const Template> UiPictoMoreThan;
};

class LuggagesCheckData {
public:
    // The symbols a colour may carry; each colour of the list has its own.
    static constexpr const char* kSymbols[] = {"circle", "triangle", "square", "star", "diamond", "cross", "heart"};
    static bool IsKnownSymbol(const std::string& symbol);

    std::vector<CheckColorData> colorData;
    CheckWeightData weightData;

    // The first entry of `color`, else the first entry of the list; null when the list is
    // empty.
    const CheckColorData* GetColorData(LuggagesColors color) const;
    // A uniformly drawn entry; null when the list is empty.
    const CheckColorData* GetRandomColor() const;
    const CheckWeightData& GetWeightData() const { return weightData; }
    // Whether the list has an entry for `color`.
    bool Has(LuggagesColors color) const;
};

// The texture name of a symbol's decal on a suitcase: "luggage_symbol_<symbol>".
std::string LuggageSymbolTexture(const std::string& symbol);
