#pragma once
// Named layers (0..31) and masks. Layer names are registered by the scene assembly.
#include <cstdint>
#include <string_view>

namespace Layers {
int NameToLayer(std::string_view name); // -1 when unknown
const char* LayerToName(int layer);     // "" when unnamed
void Define(int layer, std::string_view name);
uint32_t GetMask(std::initializer_list<std::string_view> names);
constexpr uint32_t kEverything = 0xFFFFFFFFu;
} // namespace Layers
