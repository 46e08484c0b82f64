#pragma once
// The category of a scannable object; bag levels forbid whole categories by it.
#include <cstdint>

#include "engine/core/EnumNames.h"

enum class ProductFamily : int32_t {
    FRUITS = 201,
    CLOTHES = 202,
    ANIMALS = 203,
    ELECTRONIC = 204,
    FOOD = 205,
    DRINKS = 206,
    MUSIC = 207,
    PLANTS = 208,
    SPORTS = 209,
    TOILETERY = 210,
    TOOLS = 211,
    TOYS = 212,
    JEWELRY = 213,
    DISHES = 214,
    WEAPONS = 215,
    VIP = 216,
};

template <>
struct EnumTable<ProductFamily> {
    static constexpr std::pair<ProductFamily, const char*> entries[] = {
        {ProductFamily::FRUITS, "FRUITS"},
        {ProductFamily::CLOTHES, "CLOTHES"},
        {ProductFamily::ANIMALS, "ANIMALS"},
        {ProductFamily::ELECTRONIC, "ELECTRONIC"},
        {ProductFamily::FOOD, "FOOD"},
        {ProductFamily::DRINKS, "DRINKS"},
        {ProductFamily::MUSIC, "MUSIC"},
        {ProductFamily::PLANTS, "PLANTS"},
        {ProductFamily::SPORTS, "SPORTS"},
        {ProductFamily::TOILETERY, "TOILETERY"},
        {ProductFamily::TOOLS, "TOOLS"},
        {ProductFamily::TOYS, "TOYS"},
        {ProductFamily::JEWELRY, "JEWELRY"},
        {ProductFamily::DISHES, "DISHES"},
        {ProductFamily::WEAPONS, "WEAPONS"},
        {ProductFamily::VIP, "VIP"},
    };
};
