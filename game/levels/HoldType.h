#pragma once
// What the touch input's hold events carry (InputManager::m_holdType).
#include <utility>

#include "engine/core/EnumNames.h"

enum class HoldType {
    ScreenPosition = 0,    // the finger's screen position
    DeltaFromStart = 1,    // from where the press began
    DeltaFromPrevious = 2, // from the previous frame of the press
    VirtualStick = 3,      // a stick in [-1, 1] on each axis around a centre that follows the finger
};

template <>
struct EnumTable<HoldType> {
    static constexpr std::pair<HoldType, const char*> entries[] = {
        {HoldType::ScreenPosition, "ScreenPosition"},
        {HoldType::DeltaFromStart, "DeltaFromStart"},
        {HoldType::DeltaFromPrevious, "DeltaFromPrevious"},
        {HoldType::VirtualStick, "VirtualStick"},
    };
};
