#pragma once
// Plane sizes. No configuration field holds one: the contract board derives a plane's size
// from the number of levels of the contract.
#include <cstdint>

#include "engine/core/EnumNames.h"

enum class ContractType : int32_t {
    SMALL = 0,
    MEDIUM = 1,
    BIG = 2,
};

template <>
struct EnumTable<ContractType> {
    static constexpr std::pair<ContractType, const char*> entries[] = {
        {ContractType::SMALL, "SMALL"},
        {ContractType::MEDIUM, "MEDIUM"},
        {ContractType::BIG, "BIG"},
    };
};
