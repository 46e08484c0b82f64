#pragma once
// One finger on the screen, as seen during one frame. Positions are screen pixels with the
// origin at the bottom-left corner.
#include <glm/vec2.hpp>
#include <utility>

#include "engine/core/EnumNames.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

template <>
struct EnumTable<TouchPhase> {
    static constexpr std::pair<TouchPhase, const char*> entries[] = {{TouchPhase::Began, "Began"},
                                                                     {TouchPhase::Moved, "Moved"},
                                                                     {TouchPhase::Stationary, "Stationary"},
                                                                     {TouchPhase::Ended, "Ended"},
                                                                     {TouchPhase::Canceled, "Canceled"}};
};

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Canceled;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f}; // movement since the previous frame
    glm::vec2 pressPosition{0.0f}; // where the finger went down
    int tapCount = 1;              // consecutive quick taps at about the same place
};
