#pragma once
// The home scenery: a bright airport hall seen behind the menu, the contract board, the
// shops and the passport. Built from primitives under one root ("HomeScenery"), which the
// flow controller shows and hides as a whole.
//
//   Floor, Walls/Back|Left|Right, Windows/Window0..2 (glowing panes in frames), Desk (the
//   security desk with its screen), Plants/Plant0..3, Benches, DeparturesBoard,
//   OfficerSpot (an anchor behind the desk where the officer stands: placed once, the first
//   time the menu is shown with its camera still, under a point of the screen by
//   PlaceFromScreenPosition, on the floor's collider of the "HomeFloor" layer)
#include <glm/vec3.hpp>

class GameObject;

// The hall's camera framing, in the hall root's space.
namespace HomeLayout {
inline constexpr glm::vec3 kOfficerSpot{0.0f, 0.0f, 3.0f};
inline constexpr glm::vec3 kMenuEye{0.0f, 3.0f, -7.2f};
inline constexpr glm::vec3 kMenuLookAt{0.0f, 1.6f, 3.0f};
inline constexpr glm::vec3 kShopEye{0.0f, 1.8f, -0.2f};
inline constexpr glm::vec3 kShopLookAt{0.0f, 1.05f, 3.0f};
// The floor's physics layer, and the point of the screen (fractions from the bottom left)
// under which the officer stands in the menu: at kOfficerSpot on a 9:16 screen.
inline constexpr int kFloorLayer = 10;
inline constexpr const char* kFloorLayerName = "HomeFloor";
inline constexpr float kOfficerScreenX = 0.5f;
inline constexpr float kOfficerScreenY = 0.37f;
} // namespace HomeLayout

// Builds the hall under `parent` and answers its root.
GameObject* BuildHomeScenery(GameObject* parent);
