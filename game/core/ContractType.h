#pragma once
// Plane sizes. No configuration field holds one: the contract board derives a plane's size
// from the number of levels of the contract.
#include <cstdint>

#include "engine/core/EnumNames.h"

#define CONTRACT_TYPE_LIST(X)                                                                                          \
    X(SMALL, 0)                                                                                                        \
    X(MEDIUM, 1)                                                                                                       \
    X(BIG, 2)
enum class ContractType : int32_t { CONTRACT_TYPE_LIST(ENUM_MEMBER) };

NAMED_ENUM(ContractType, CONTRACT_TYPE_LIST);
#undef CONTRACT_TYPE_LIST
