#pragma once
// Dresses an officer model with the outfit the save store says is worn: hats, glasses,
// facial hair and badges (objects shown or hidden), the suit (the body's material and its
// tie's), and the body of the stored gender ("PlayerGender", true = male).
//
//   scene start     the basic checks (a list whose items other than its basic one are all
//                   unowned gets the basic one owned and worn: NO_GLASSES, NO_FACIAL_HAIR,
//                   SUIT_BLACK_BLUETIE), UpdateAppearance, the body of the stored gender;
//                   a female officer then remembers her worn facial hair and wears
//                   NO_FACIAL_HAIR
//   UpdateElement   puts one item on: stored as the only worn item of its list, its objects
//                   shown and the others of the list hidden; an id of none of the four
//                   lists is a suit (the body and tie repainted); any other id changes
//                   nothing
//   SwitchSex       flips the stored gender; a female officer never shows facial hair, and
//                   the beard she wore as a man comes back when she is switched back
//   re-enabled      a model shown again (the passenger level's officer, when its scenery
//                   comes back) is redressed from the store, since the shop may have
//                   changed the outfit while it was hidden
//
// Any officer model can carry it: its builder fills the lists with the model's own objects
// (game/scene/OfficerModel.h does it for the models built from primitives).
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/CustomizationID.h"
#include "game/meta/CustomizationElement.h"

class GameObject;
class Renderer;

class PlayerCustomization : public Component {
public:
    using Element = CustomizationElement;

    // One suit: the body's material per gender, and the tie that goes with it.
    struct SuitElement {
        CustomizationID custoID = CustomizationID::UNKNOWN;
        MaterialPtr suitMaterial;       // male body
        MaterialPtr femaleSuitMaterial; // female body
        MaterialPtr tieMaterial;        // painted on m_tieRenderers (both genders)
    };

    // --- scene values --------------------------------------------------------------------
    // The two bodies: the objects only the male (or the female) officer shows.
    std::vector<Ref<GameObject>> m_maleCharacterMesh;
    std::vector<Ref<GameObject>> m_femaleCharacterMesh;
    // The body parts the suit paints (both genders' parts; the hidden ones do not matter).
    std::vector<Ref<Renderer>> m_characterRenderer;
    std::vector<Ref<Renderer>> m_tieRenderers;
    std::vector<Element> m_hats;
    std::vector<Element> m_glasses;
    std::vector<Element> m_facialHair;
    std::vector<Element> m_badges;
    std::vector<SuitElement> m_suits;

    // --- run time ------------------------------------------------------------------------
    CustomizationID m_lastMaleBeardEquipped = CustomizationID::NO_FACIAL_HAIR;
    // Hats, glasses, facial hair, badges, in this order; built at scene start.
    std::vector<std::vector<Element>*> m_allCustomizationLists;

    void Start() override;
    void OnEnable() override;

    virtual void UpdateElement(CustomizationID id);
    void UpdateAppearance();
    void SwitchSex();

    // The first worn item of the list, in list order, or UNKNOWN.
    CustomizationID GetHatEquipped() const { return FirstWorn(m_hats); }
    CustomizationID GetGlassesEquipped() const { return FirstWorn(m_glasses); }
    CustomizationID GetFacialHairEquipped() const { return FirstWorn(m_facialHair); }
    CustomizationID GetBadgeEquipped() const { return FirstWorn(m_badges); }
    // The first worn suit, or UNKNOWN.
    CustomizationID GetSuitEquipped() const;

    static bool IsMale();

private:
    static CustomizationID FirstWorn(const std::vector<Element>& list);
    void ShowBodyOfGender();
    void PaintSuit(const SuitElement& suit);

    bool m_started = false;
};
