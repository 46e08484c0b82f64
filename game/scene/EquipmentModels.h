#pragma once
// The equipment looks of the airport and the InventoryCustomization that dresses them:
// every look of every gate, body scanner and bag scanner is its own model built from
// primitives, named after its CustomizationID; only the worn look of each kind is shown.
//
//   passenger scenery ("ScanPassengersScenery"):  Equipment/Gates/GATE_START .. GATE_WOOD
//                                                 (the walk-through arch, left of the
//                                                 scanner), Equipment/BodyScanners/
//                                                 SCANNER_START .. SCANNER_WOOD (the booth
//                                                 passengers step into; GetActiveScanner
//                                                 answers the worn one's root)
//   bag scenery ("ScanLuggagesScenery"):          BagScannerLooks/BAGSCANNER_START ..
//                                                 BAGSCANNER_WOOD (the frames and crest
//                                                 dressing the X-ray tunnel)
//   home hall ("HomeScenery"):                    Showroom/BodyScanners|Gates|BagScanners/
//                                                 <look> (a second object of every look:
//                                                 the copies the equipment shop films,
//                                                 along the hall's left wall)
//   "Managers":                                   InventoryCustomization
#include <glm/vec3.hpp>

class GameObject;
class InventoryCustomization;
class Scene;

namespace EquipmentLayout {
// In the passenger scenery root's space.
inline constexpr glm::vec3 kBodyScanner{0.0f, 0.0f, 2.0f};
inline constexpr glm::vec3 kGate{-3.4f, 0.0f, 2.0f};
// In the home hall's space (the showroom, facing +x).
inline constexpr glm::vec3 kShowroomScanner{-8.0f, 0.0f, -2.5f};
inline constexpr glm::vec3 kShowroomGate{-8.0f, 0.0f, 4.5f};
inline constexpr glm::vec3 kShowroomBagScanner{-8.0f, 0.0f, -7.0f};
} // namespace EquipmentLayout

struct EquipmentModels {
    InventoryCustomization* inventory = nullptr;
    GameObject* gates = nullptr;        // holder of the gate looks
    GameObject* bodyScanners = nullptr; // holder of the body scanner looks
    GameObject* bagScanners = nullptr;  // holder of the bag scanner looks
    GameObject* showroom = nullptr;     // the hall's copies (the scene's form only)
};

// Builds the looks into the two scenery roots (either may be null: its looks are then not
// built) and the InventoryCustomization under `managers`. Call inside the scene's build.
EquipmentModels BuildEquipmentModels(GameObject* managers, GameObject* passengerRoot, GameObject* bagRoot);

// Builds the showroom copies of every look into the hall and adds them to the inventory's
// lists, after the level objects (so GetActiveScanner still answers the level's scanner).
GameObject* BuildEquipmentShowroom(GameObject* hall, InventoryCustomization& inventory);

// The game scene's form: finds "Managers" and the two scenery roots under
// "World/Workplace" by name, and the home hall ("World/HomeScenery") for the showroom.
EquipmentModels BuildEquipmentModels(Scene& scene);
