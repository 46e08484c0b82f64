#pragma once
// Puts its object where the main camera sees a point of the screen: when it first runs it
// casts a ray from the main camera through (screenPosition.x × screen width,
// screenPosition.y × screen height), unlimited in length, against the one physics layer
// m_raycastLayer, and moves the object to the hit point. No hit leaves it where it is.
#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

class PlaceFromScreenPosition : public Component {
public:
    int m_raycastLayer = 0;               // a physics layer index, 0 to 31
    glm::vec2 screenPosition{0.5f, 0.5f}; // fractions of the screen size, from the bottom left

    void Start() override;
};
