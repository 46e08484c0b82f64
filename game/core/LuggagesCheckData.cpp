/*
 * Looks up entries of the suitcase colour list and checks symbol names. The lookups hand out
 * pointers into colorData, which stay valid only as long as that vector is not changed. Has() is
 * the exact test for a colour, while GetColorData() falls back to another entry when the colour is
 * missing.
 */
#include "game/core/LuggagesCheckData.h"

#include "engine/core/Random.h"

// Compares the text, not the pointers, and is case-sensitive: "star" is known, "Star" is not.
bool LuggagesCheckData::IsKnownSymbol(const std::string& symbol)
{
    for (const char* s : kSymbols)
        if (symbol == s)
            return true;
    return false;
}

// A non-null result does not prove that the colour is listed, because of the fallback to the first
// entry. Compare colorName, or call Has(), when that matters.
const CheckColorData* LuggagesCheckData::GetColorData(LuggagesColors color) const
{
    for (const CheckColorData& entry : colorData)
        if (entry.colorName == color)
            return &entry;
    return colorData.empty() ? nullptr : &colorData.front();
}

const CheckColorData* LuggagesCheckData::GetRandomColor() const
{
    // Returning before the draw matters: with an empty list there is no valid index, not even 0.
    if (colorData.empty())
        return nullptr;
    // The integer range excludes its upper end, so the size can be passed as it is: 7 entries give
    // an index from 0 to 6.
    return &colorData[static_cast<std::size_t>(Random::Range(0, static_cast<int>(colorData.size())))];
}

bool LuggagesCheckData::Has(LuggagesColors color) const
{
    for (const CheckColorData& entry : colorData)
        if (entry.colorName == color)
            return true;
    return false;
}

// Builds the name by plain concatenation, so "star" gives "luggage_symbol_star". It does not check
// the symbol; IsKnownSymbol() does that.
std::string LuggageSymbolTexture(const std::string& symbol) { return "luggage_symbol_" + symbol; }
