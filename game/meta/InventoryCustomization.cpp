/*
 * Keeps the equipment on show in step with the looks stored in SaveManager. Awake builds the table
 * of lists that the other steps walk through, and Start settles the basic looks before showing
 * anything. Later changes go through UpdateElement, which writes the store and switches the
 * objects together. The choice itself is not copied here; it is read from the store each time.
 */
#include "game/meta/InventoryCustomization.h"

#include "game/core/SaveManager.h"

void InventoryCustomization::Awake()
{
    SingletonMB<InventoryCustomization>::Awake();
    if (IsDuplicate())
        return;
    // These point at the members, so changes to a list are seen through the table. A duplicate
    // returns before this and its table stays empty.
    m_allCustomizationLists = {&m_gates, &m_scanners, &m_bagScanners};
}

void InventoryCustomization::Start()
{
    if (IsDuplicate())
        return;
    // The checks must come before UpdateAppearance, which reads what they store.
    BasicCheck(m_gates, CustomizationID::GATE_START);
    BasicCheck(m_scanners, CustomizationID::SCANNER_START);
    BasicCheck(m_bagScanners, CustomizationID::BAGSCANNER_START);
    UpdateAppearance();
}

void InventoryCustomization::BasicCheck(const std::vector<CustomizationElement>& list, CustomizationID basic)
{
    // One other owned look is enough to leave the list's stored choice untouched.
    for (const CustomizationElement& element : list)
        if (element.custoID != basic && SaveManager::GetCustomizationUnlockStatus(element.custoID))
            return;
    SaveManager::SetCustomizationUnlocked(basic);
    SaveManager::SetIsCustomizationChosen(basic, true);
}

void InventoryCustomization::UpdateAppearance()
{
    for (const std::vector<CustomizationElement>* list : m_allCustomizationLists)
        for (const CustomizationElement& element : *list) {
            const bool worn = SaveManager::GetIsCustomizationChosen(element.custoID);
            for (const Ref<GameObject>& object : element.itemObjects)
                if (GameObject* o = object.get())
                    o->SetActive(worn);
        }
}

void InventoryCustomization::UpdateElement(CustomizationID id)
{
    // Only the first list that holds the id is changed, so putting on a gate does not take off a
    // scanner.
    for (std::vector<CustomizationElement>* list : m_allCustomizationLists) {
        bool holds = false;
        for (const CustomizationElement& element : *list)
            holds = holds || element.custoID == id;
        if (!holds)
            continue;
        // Stored before the loop so that listeners can already find the new look. If the old look
        // is first and the new one third, the event is raised for the old one's objects when it is
        // already cleared; without this line GetActiveScanner would find nothing worn at that
        // moment.
        SaveManager::SetIsCustomizationChosen(id, true);
        for (const CustomizationElement& element : *list) {
            const bool chosen = element.custoID == id;
            // Stored per item, not per object, so an item without objects cannot stay worn
            // beside the new one.
            SaveManager::SetIsCustomizationChosen(element.custoID, chosen);
            for (const Ref<GameObject>& object : element.itemObjects) {
                if (GameObject* o = object.get())
                    o->SetActive(chosen);
                // Raised for null references too: an item with three entries raises it three
                // times, an item with none not at all.
                OnItemChange.Raise();
            }
        }
        return;
    }
}

GameObject* InventoryCustomization::GetActiveScanner() const
{
    // The search ends at the first worn scanner, even when it has no objects and the answer is
    // null.
    for (const CustomizationElement& element : m_scanners)
        if (SaveManager::GetIsCustomizationChosen(element.custoID))
            return element.itemObjects.empty() ? nullptr : element.itemObjects.front().get();
    return nullptr;
}

CustomizationID InventoryCustomization::WornItem(const std::vector<CustomizationElement>& list)
{
    for (const CustomizationElement& element : list)
        if (SaveManager::GetIsCustomizationChosen(element.custoID))
            return element.custoID;
    return CustomizationID::UNKNOWN;
}
