#pragma once
// The officer as the game shows him or her, built from primitives, and the outfit that
// dresses any officer model.
//
//   BuildOfficerBody  the body, facing +z, feet at the root: "Rig" with LegLeft, LegRight,
//                     ArmLeft, ArmRight (each a "Segment" sleeve and an "End"), "Torso" (the
//                     chest of each gender, "TorsoMale" / "TorsoFemale" with their shirt,
//                     tie and belt, and the female "Skirt") and "Head" (face, eyes, and the
//                     hair of each gender, "HairMale" / "HairFemale")
//   DressOfficer      every wearable of the item shop, each its own object named after its
//                     CustomizationID under the head (hats, glasses, facial hair) or the
//                     torso (badges), a female copy named <ID>_F where the item sits
//                     differently on her, the three suits' materials, and the
//                     PlayerCustomization on the model's root that shows what is worn
//
// Another officer model (the passenger level's diving officer) is dressed the same way: fill
// an OfficerBody with its own head, torso, gender parts and suit renderers (or build it with
// BuildOfficerBody) and call DressOfficer. The head's and torso's local space must match the
// one here: face centre at the head's origin (radius 0.17, facing +z), chest centre at the
// torso's origin, chest front at z = kChestFrontMale / kChestFrontFemale.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

class GameObject;
class PlayerCustomization;
class Renderer;

namespace OfficerLayout {
inline constexpr float kChestFrontMale = 0.15f;
inline constexpr float kChestFrontFemale = 0.135f;
inline constexpr float kShoulderY = 0.31f; // top of the chest, in the torso's space
} // namespace OfficerLayout

struct OfficerBody {
    GameObject* root = nullptr; // the model's root; DressOfficer puts PlayerCustomization here
    GameObject* rig = nullptr;  // parent of the animated parts
    GameObject* head = nullptr;
    GameObject* torso = nullptr;
    GameObject* legLeft = nullptr;
    GameObject* legRight = nullptr;
    GameObject* armLeft = nullptr;
    GameObject* armRight = nullptr;
    std::vector<GameObject*> maleParts;   // shown only on the male officer
    std::vector<GameObject*> femaleParts; // shown only on the female officer
    std::vector<Renderer*> suitRenderers; // painted with the worn suit
    std::vector<Renderer*> tieRenderers;  // painted with the worn suit's tie
};

// Builds the body under `parent` as the child `name`, placed in it.
OfficerBody BuildOfficerBody(GameObject* parent, const std::string& name, const glm::vec3& position,
                             const glm::vec3& euler = glm::vec3(0.0f));

// Builds the wearables on `body` and adds the PlayerCustomization that wears them.
PlayerCustomization* DressOfficer(const OfficerBody& body);
