#pragma once
// A sprite: a named picture. `texture` is a resource path of an image (for example an icon
// under content/resources/) or empty for a procedural one that the renderer draws by name.
// Sprites are shared, immutable assets handed around by pointer.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

struct Sprite {
    std::string name;
    std::string texture;          // resource path of the image, or empty
    glm::vec4 rect{0, 0, 1, 1};   // UV rectangle inside the texture (x, y, w, h)
    glm::vec2 size{100, 100};     // natural size in pixels
    glm::vec4 border{0, 0, 0, 0}; // nine-slice border in pixels (left, bottom, right, top)
};

using SpritePtr = std::shared_ptr<const Sprite>;
