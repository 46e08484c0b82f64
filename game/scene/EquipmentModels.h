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
//   "Managers":                                   InventoryCustomization
#include <glm/vec3.hpp>

class GameObject;
class InventoryCustomization;
class Scene;

namespace EquipmentLayout {
// In the passenger scenery root's space.
inline constexpr glm::vec3 kBodyScanner{0.0f, 0.0f, 2.0f};
inline constexpr glm::vec3 kGate{-3.4f, 0.0f, 2.0f};
} // namespace EquipmentLayout

struct EquipmentModels {
    InventoryCustomization* inventory = nullptr;
    GameObject* gates = nullptr;       // holder of the gate looks
    GameObject* bodyScanners = nullptr; // holder of the body scanner looks
    GameObject* bagScanners = nullptr;  // holder of the bag scanner looks
};

// Builds the looks into the two scenery roots (either may be null: its looks are then not
// built) and the InventoryCustomization under `managers`. Call inside the scene's build.
EquipmentModels BuildEquipmentModels(GameObject* managers, GameObject* passengerRoot, GameObject* bagRoot);

// The game scene's form: finds "Managers" and the two scenery roots under
// "World/Workplace" by name.
EquipmentModels BuildEquipmentModels(Scene& scene);
