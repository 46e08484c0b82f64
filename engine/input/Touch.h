#pragma once
// One finger on the screen, as seen during one frame. Positions are screen pixels with the
// origin at the bottom-left corner.
#include <glm/vec2.hpp>
#include <utility>

#include "engine/core/EnumNames.h"

#define TOUCH_PHASE_LIST(X)                                                                                            \
    X(Began, 0)                                                                                                        \
    X(Moved, 1)                                                                                                        \
    X(Stationary, 2)                                                                                                   \
    X(Ended, 3)                                                                                                        \
    X(Canceled, 4)
enum class TouchPhase { TOUCH_PHASE_LIST(ENUM_MEMBER) };

NAMED_ENUM(TouchPhase, TOUCH_PHASE_LIST);
#undef TOUCH_PHASE_LIST

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Canceled;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // movement since the previous frame
    glm::vec2 pressPosition{0.0f}; // where the finger went down
    int tapCount = 1;              // consecutive quick taps at about the same place
};
