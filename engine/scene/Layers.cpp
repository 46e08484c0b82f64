/*
 * Keeps one process-wide table of 32 layer names, where a layer's index is also its bit in a mask.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <string>

namespace {
std::array<std::string, 32>& Names()
{
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

namespace Layers {
int NameToLayer(std::string_view name)
{
    auto& n = Names();
    // Unnamed slots never match, not even an empty name; of duplicates the lowest index wins.
    for (int i = 0; i < 32; ++i)
        if (!n[i].empty() && n[i] == name)
            return i;
    return -1;
}

const char* LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer].c_str() : ""; }

void Define(int layer, std::string_view name)
{
    if (layer >= 0 && layer < 32)
        Names()[layer] = std::string(name);
}

uint32_t GetMask(std::initializer_list<std::string_view> names)
{
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Unknown names add no bit; "Default" and "UI" give 1 | 32 = 33.
        if (l >= 0)
            mask |= 1u << l;
    }
    return mask;
}
} // namespace Layers
