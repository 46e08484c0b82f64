#pragma once
// Dresses the airport's equipment (gates, body scanners, bag scanners) with the looks the
// save store says are worn: of each list, the objects of the worn item are shown and the
// others hidden.
//
//   creation      registers as the singleton, builds m_allCustomizationLists
//   scene start   the basic checks (a list whose items other than its basic look are all
//                 unowned gets the basic look owned and worn: GATE_START, SCANNER_START,
//                 BAGSCANNER_START), then UpdateAppearance
//   UpdateElement puts one look on: stored as the only worn item of its list, its objects
//                 shown, the others hidden, OnItemChange raised once per object of the list
//                 (the passenger X-ray listens and takes GetActiveScanner again)
#include <vector>

#include "engine/core/Event.h"
#include "game/core/CustomizationID.h"
#include "game/core/SingletonMB.h"
#include "game/meta/CustomizationElement.h"

using OnInventoryEvent = Event<>;

class InventoryCustomization : public SingletonMB<InventoryCustomization> {
public:
    // --- scene values --------------------------------------------------------------------
    std::vector<CustomizationElement> m_gates;
    std::vector<CustomizationElement> m_scanners;
    std::vector<CustomizationElement> m_bagScanners;

    // Gates, scanners, bag scanners, in this order; built at creation.
    std::vector<std::vector<CustomizationElement>*> m_allCustomizationLists;

    OnInventoryEvent OnItemChange;

    void Awake() override;
    void Start() override;

    void UpdateAppearance();
    // An id in none of the lists changes nothing.
    void UpdateElement(CustomizationID id);
    // The first object of the first worn scanner, or null.
    GameObject* GetActiveScanner() const;

    // The first worn item of a list, UNKNOWN when none is worn (for the driver and tests).
    static CustomizationID WornItem(const std::vector<CustomizationElement>& list);

private:
    static void BasicCheck(const std::vector<CustomizationElement>& list, CustomizationID basic);
};
