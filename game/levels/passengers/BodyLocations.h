#pragma once
// The places on a passenger's body where hidden objects are attached. Only HEAD to HIPS
// take objects (the article catalogue has no lists for the legs).
#include <cstdint>

#include "engine/core/EnumNames.h"

enum class BodyLocations : int32_t {
    HEAD = 0,
    TORSO = 1,
    LEFTARM = 2,
    LEFTFOREARM = 3,
    RIGHTARM = 4,
    RIGHTFOREARM = 5,
    HIPS = 6,
    LEFTUPPERLEG = 7,
    LEFTLOWERLEG = 8,
    RIGHTUPPERLEG = 9,
    RIGHTLOWERLEG = 10,
    UNASSIGNED = 100,
};

template <>
struct EnumTable<BodyLocations> {
    static constexpr std::pair<BodyLocations, const char*> entries[] = {
        {BodyLocations::HEAD, "HEAD"},
        {BodyLocations::TORSO, "TORSO"},
        {BodyLocations::LEFTARM, "LEFTARM"},
        {BodyLocations::LEFTFOREARM, "LEFTFOREARM"},
        {BodyLocations::RIGHTARM, "RIGHTARM"},
        {BodyLocations::RIGHTFOREARM, "RIGHTFOREARM"},
        {BodyLocations::HIPS, "HIPS"},
        {BodyLocations::LEFTUPPERLEG, "LEFTUPPERLEG"},
        {BodyLocations::LEFTLOWERLEG, "LEFTLOWERLEG"},
        {BodyLocations::RIGHTUPPERLEG, "RIGHTUPPERLEG"},
        {BodyLocations::RIGHTLOWERLEG, "RIGHTLOWERLEG"},
        {BodyLocations::UNASSIGNED, "UNASSIGNED"},
    };
};
