#pragma once
// The pointer event handed to the handlers of engine/input/PointerHandlers.h.
#include <glm/vec2.hpp>
#include <optional>

#include "engine/input/PointerRaycaster.h"

class GameObject;

struct PointerEventData {
    int pointerId = 0;                               // the finger id
    glm::vec2 position{0.0f};                        // current screen position
    glm::vec2 delta{0.0f};                           // movement since the previous frame
    glm::vec2 pressPosition{0.0f};                   // where the press began
    int clickCount = 1;                              // the touch's tap count
    GameObject* pointerPress = nullptr;              // the object that received the press, if any
    std::optional<PointerHit> pointerCurrentRaycast; // what is under the pointer now
};
