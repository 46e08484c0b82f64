#pragma once
// The destination cities. The name is part of a save key (name + "Visited"), so names and
// values never change. NONE means "no destination" (for example a check-in level without
// a destination rule) and never names a city of the destination list.
#include <cstdint>

#include "engine/core/EnumNames.h"

enum class Destination : int32_t {
    NY = 0,
    PARIS = 1,
    GIZA = 2,
    RIO_DE_JANEIRO = 3,
    BEIJING = 4,
    TOKYO = 5,
    NEWDELHI = 6,
    MOSCOW = 7,
    NONE = 100,
};

template <>
struct EnumTable<Destination> {
    static constexpr std::pair<Destination, const char*> entries[] = {
        {Destination::NY, "NY"},
        {Destination::PARIS, "PARIS"},
        {Destination::GIZA, "GIZA"},
        {Destination::RIO_DE_JANEIRO, "RIO_DE_JANEIRO"},
        {Destination::BEIJING, "BEIJING"},
        {Destination::TOKYO, "TOKYO"},
        {Destination::NEWDELHI, "NEWDELHI"},
        {Destination::MOSCOW, "MOSCOW"},
        {Destination::NONE, "NONE"},
    };
};
