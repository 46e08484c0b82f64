#pragma once
// What the touch input's hold events carry (InputManager::m_holdType).
#include <utility>

#include "engine/core/EnumNames.h"

#define HOLD_TYPE_LIST(X)                                                                                              \
    X(ScreenPosition, 0)    /* the finger's screen position */                                                         \
    X(DeltaFromStart, 1)    /* from where the press began */                                                           \
    X(DeltaFromPrevious, 2) /* from the previous frame of the press */                                                 \
    X(VirtualStick, 3)      /* a stick in [-1, 1] on each axis around a centre that follows the finger */
enum class HoldType { HOLD_TYPE_LIST(ENUM_MEMBER) };

NAMED_ENUM(HoldType, HOLD_TYPE_LIST);
#undef HOLD_TYPE_LIST
