#pragma once
// The destination cities. The name is part of a save key (name + "Visited"), so names and
// values never change. NONE means "no destination" (for example a check-in level without
// a destination rule) and never names a city of the destination list.
#include <cstdint>

#include "engine/core/EnumNames.h"

#define DESTINATION_LIST(X)                                                                                            \
    X(NY, 0)                                                                                                           \
    X(PARIS, 1)                                                                                                        \
    X(GIZA, 2)                                                                                                         \
    X(RIO_DE_JANEIRO, 3)                                                                                               \
    X(BEIJING, 4)                                                                                                      \
    X(TOKYO, 5)                                                                                                        \
    X(NEWDELHI, 6)                                                                                                     \
    X(MOSCOW, 7)                                                                                                       \
    X(NONE, 100)
enum class Destination : int32_t { DESTINATION_LIST(ENUM_MEMBER) };

NAMED_ENUM(Destination, DESTINATION_LIST);
#undef DESTINATION_LIST
