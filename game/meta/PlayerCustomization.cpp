/*
 * Turns the worn flags and the gender of the save store into visible objects and materials on the
 * model. Start applies the basic checks and dresses the model, OnEnable dresses it again later,
 * and UpdateElement and SwitchSex write the store as they change the look. Hats, glasses, facial
 * hair and badges go through m_allCustomizationLists, while suits are handled apart because they
 * repaint renderers instead of showing objects.
 */
#include "game/meta/PlayerCustomization.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/SaveManager.h"

namespace {
// A template because items and suits are different types that share custoID. One owned item other
// than the basic one is enough to leave the store alone; an empty list gets the basic one stored.
template <class List>
void BasicCheck(const List& list, CustomizationID basic)
{
    for (const auto& element : list)
        if (element.custoID != basic && SaveManager::GetCustomizationUnlockStatus(element.custoID))
            return;
    SaveManager::SetCustomizationUnlocked(basic);
    SaveManager::SetIsCustomizationChosen(basic, true);
}

void ShowAll(const std::vector<Ref<GameObject>>& objects, bool show)
{
    for (const Ref<GameObject>& object : objects)
        if (GameObject* o = object.get())
            o->SetActive(show);
}
} // namespace

bool PlayerCustomization::IsMale() { return SaveManager::GetIsMaleCharacter(); }

void PlayerCustomization::Start()
{
    // Must come before UpdateAppearance and UpdateElement, which walk these pointers. They point
    // at members of this component, so later changes to the lists are seen through them.
    m_allCustomizationLists = {&m_hats, &m_glasses, &m_facialHair, &m_badges};
    BasicCheck(m_glasses, CustomizationID::NO_GLASSES);
    BasicCheck(m_facialHair, CustomizationID::NO_FACIAL_HAIR);
    BasicCheck(m_suits, CustomizationID::SUIT_BLACK_BLUETIE);
    UpdateAppearance();
    ShowBodyOfGender();
    if (!IsMale()) {
        // Read before UpdateElement, which clears the worn flag of the beard; in the other order
        // only NO_FACIAL_HAIR would be remembered.
        m_lastMaleBeardEquipped = GetFacialHairEquipped();
        UpdateElement(CustomizationID::NO_FACIAL_HAIR);
    }
    m_started = true;
}

void PlayerCustomization::OnEnable()
{
    if (!m_started)
        return; // Start dresses the model the first time
    UpdateAppearance();
    ShowBodyOfGender();
}

void PlayerCustomization::ShowBodyOfGender()
{
    const bool male = IsMale();
    ShowAll(m_femaleCharacterMesh, !male);
    ShowAll(m_maleCharacterMesh, male);
}

void PlayerCustomization::PaintSuit(const SuitElement& suit)
{
    // A missing body or tie material leaves the matching renderers as they are.
    const MaterialPtr& body = IsMale() ? suit.suitMaterial : suit.femaleSuitMaterial;
    if (body)
        for (const Ref<Renderer>& renderer : m_characterRenderer)
            if (Renderer* r = renderer.get())
                r->SetSharedMaterial(body);
    if (suit.tieMaterial)
        for (const Ref<Renderer>& renderer : m_tieRenderers)
            if (Renderer* r = renderer.get())
                r->SetSharedMaterial(suit.tieMaterial);
}

void PlayerCustomization::UpdateAppearance()
{
    const bool male = IsMale();
    for (const std::vector<Element>* list : m_allCustomizationLists)
        for (const Element& element : *list) {
            const bool worn = SaveManager::GetIsCustomizationChosen(element.custoID);
            // An item without female objects is shared by both genders, so its itemObjects serve
            // the female officer too. Otherwise the set of the other gender is hidden, whether the
            // item is worn or not.
            if (male || element.femaleItemObjects.empty()) {
                ShowAll(element.itemObjects, worn);
                ShowAll(element.femaleItemObjects, false);
            } else {
                ShowAll(element.femaleItemObjects, worn);
                ShowAll(element.itemObjects, false);
            }
        }
    for (const SuitElement& suit : m_suits)
        if (SaveManager::GetIsCustomizationChosen(suit.custoID)) {
            PaintSuit(suit);
            // Stops at the first worn suit, the same one GetSuitEquipped reports.
            break;
        }
}

void PlayerCustomization::UpdateElement(CustomizationID id)
{
    const bool female = !IsMale();
    for (std::vector<Element>* list : m_allCustomizationLists) {
        bool holds = false;
        // The list is searched before anything is written, so a list without the id keeps its worn
        // item.
        for (const Element& element : *list)
            holds = holds || element.custoID == id;
        if (!holds)
            continue;
        SaveManager::SetIsCustomizationChosen(id, true);
        for (const Element& element : *list) {
            const bool chosen = element.custoID == id;
            const bool useFemale = female && !element.femaleItemObjects.empty();
            ShowAll(useFemale ? element.femaleItemObjects : element.itemObjects, chosen);
            // Writing every flag of the list leaves one item worn: choosing B in a list of A, B
            // and C stores false, true, false.
            SaveManager::SetIsCustomizationChosen(element.custoID, chosen);
        }
        return;
    }
    // Not an item of the four lists: a suit. An id that is no suit either (an item this
    // model does not carry) must not take the worn suit off.
    bool isSuit = false;
    for (const SuitElement& suit : m_suits)
        isSuit = isSuit || suit.custoID == id;
    if (!isSuit)
        return;
    for (const SuitElement& suit : m_suits) {
        const bool chosen = suit.custoID == id;
        if (chosen)
            PaintSuit(suit);
        SaveManager::SetIsCustomizationChosen(suit.custoID, chosen);
    }
}

void PlayerCustomization::SwitchSex()
{
    const bool male = !IsMale();
    // Stored first, because UpdateElement, ShowBodyOfGender and UpdateAppearance all read the
    // gender back from the store.
    SaveManager::SetIsMaleCharacter(male);
    if (male) {
        // UNKNOWN when she wore none (a model without facial hair): nothing to restore.
        if (m_lastMaleBeardEquipped != CustomizationID::UNKNOWN)
            UpdateElement(m_lastMaleBeardEquipped);
    } else {
        m_lastMaleBeardEquipped = GetFacialHairEquipped();
        UpdateElement(CustomizationID::NO_FACIAL_HAIR);
    }
    ShowBodyOfGender();
    // UpdateElement touched the facial hair at most; this pass swaps the objects of the other
    // lists and repaints the worn suit with the material of the new gender.
    UpdateAppearance();
}

CustomizationID PlayerCustomization::FirstWorn(const std::vector<Element>& list)
{
    for (const Element& element : list)
        if (SaveManager::GetIsCustomizationChosen(element.custoID))
            return element.custoID;
    return CustomizationID::UNKNOWN;
}

CustomizationID PlayerCustomization::GetSuitEquipped() const
{
    for (const SuitElement& suit : m_suits)
        if (SaveManager::GetIsCustomizationChosen(suit.custoID))
            return suit.custoID;
    return CustomizationID::UNKNOWN;
}
