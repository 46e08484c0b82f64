/*
 * Builds the officer figure out of primitive meshes and fills the component that changes his or
 * her clothes. BuildOfficerBody comes first: it makes the joints and both genders' parts, and
 * collects in OfficerBody the parts and renderers that later change. DressOfficer takes that body,
 * hangs a hidden holder for each wearable under the head or the torso, and hands the holders, the
 * gender parts and the suit materials to PlayerCustomization. The wearable builders place their
 * pieces in the local space of the head or torso, so they depend on the sizes used for the body,
 * and moving the face or the chest means checking them too.
 */
#include "game/scene/OfficerModel.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/meta/PlayerCustomization.h"
#include "game/scene/SceneryParts.h"

using namespace SceneryParts;

namespace {
// DressOfficer recolours through renderers, not objects, so the parts that change colour are
// stored in this form.
Renderer* RendererOf(GameObject* part) { return part->GetComponent<Renderer>(); }

// The alpha of the colour sets how much shows through the lens: 0.35 is nearly clear, 0.75 is
// dark. Opaque parts use Paint instead.
MaterialPtr Transparent(const Color& color, const std::string& name)
{
    MaterialPtr glass = Material::Create("Unlit/Transparent", name);
    glass->SetColor(color);
    return glass;
}

// --- the body ---------------------------------------------------------------------------------

struct BodyPalette {
    // The suit and tie colours here are what the body wears before a suit is chosen; DressOfficer
    // supplies the replacements. The skin, hair and shirt have no replacement there.
    MaterialPtr suit = Paint(Color::Hex(0x22262E), "OfficerSuit");
    MaterialPtr shirt = Paint(Color::Hex(0xF4F6F8), "OfficerShirt");
    MaterialPtr tie = Paint(Color::Hex(0x2F6DB5), "OfficerTie");
    MaterialPtr skin = Paint(Color::Hex(0xF1C29B), "OfficerSkin");
    MaterialPtr black = Paint(Color::Hex(0x1A1A1A), "OfficerBlack");
    MaterialPtr gold = Paint(Color::Hex(0xF2C14E), "OfficerGold");
    MaterialPtr hairMale = Paint(Color::Hex(0x4A3222), "OfficerHairMale");
    MaterialPtr hairFemale = Paint(Color::Hex(0x7A4A2A), "OfficerHairFemale");
    MaterialPtr lips = Paint(Color::Hex(0xD9576B), "OfficerLips");
};

// The group's origin is the joint and the limb hangs down from it, so turning the group swings the
// limb from the hip or the shoulder. A leg with its pivot at y = 0.95 and length 0.88 has the
// centre of its shoe at 0.07.
GameObject* Limb(OfficerBody& body, GameObject* parent, const std::string& name, glm::vec3 pivot, float radius,
                 float length, const MaterialPtr& end, glm::vec3 endSize, const BodyPalette& p)
{
    GameObject* limb = Group(parent, name, pivot);
    // The segment is suit cloth on arms and legs alike, so it is registered here to change colour
    // with the jacket. The end piece, a shoe or a hand, is not.
    body.suitRenderers.push_back(
        RendererOf(Part(limb, "Segment", Mesh::Capsule(radius, length), p.suit, {0, -length * 0.5f, 0})));
    // The end is pushed forward by a quarter of its depth, so a shoe 0.3 deep sits 0.075 ahead of
    // the ankle. Forward is +z, the side the face is on.
    Part(limb, "End", Mesh::RoundedBox(endSize, 0.03f), end, {0, -length, endSize.z * 0.25f});
    return limb;
}

// One gender's chest: the jacket, the shirt's V with the tie on it, the belt.
GameObject* Chest(OfficerBody& body, const std::string& name, float width, float front, const BodyPalette& p)
{
    GameObject* torso = Group(body.torso, name, {0, 0, 0});
    // The jacket is centred on the torso, so a depth of twice `front` puts its front face exactly
    // at z = front. The pieces below and the badges measure from that plane.
    const float depth = front * 2.0f;
    body.suitRenderers.push_back(
        RendererOf(Part(torso, "Jacket", Mesh::RoundedBox({width, 0.62f, depth}, 0.1f), p.suit, {0, 0, 0})));
    // The layers are staggered in z so that no two front faces coincide and flicker. The shirt's
    // face ends at front + 0.006 and the tie's at front + 0.018, which keeps the tie on top.
    Part(torso, "Shirt", Mesh::Box({0.15f, 0.3f, 0.02f}), p.shirt, {0, 0.14f, front - 0.004f});
    Part(torso, "Collar", Mesh::Box({0.19f, 0.05f, 0.03f}), p.shirt, {0, 0.29f, front - 0.01f});
    // Tie and knot are separate meshes, so both are registered; leaving one out would give a
    // two-coloured tie after a suit change.
    body.tieRenderers.push_back(
        RendererOf(Part(torso, "Tie", Mesh::Box({0.06f, 0.3f, 0.02f}), p.tie, {0, 0.1f, front + 0.008f})));
    body.tieRenderers.push_back(
        RendererOf(Part(torso, "TieKnot", Mesh::Box({0.07f, 0.05f, 0.025f}), p.tie, {0, 0.26f, front + 0.01f})));
    // Being 0.01 larger than the jacket in width and depth, the belt stands out 0.005 on each side
    // instead of sharing its faces.
    Part(torso, "Belt", Mesh::Box({width + 0.01f, 0.07f, depth + 0.01f}), p.black, {0, -0.3f, 0});
    Part(torso, "Buckle", Mesh::Box({0.08f, 0.06f, 0.02f}), p.gold, {0, -0.3f, front + 0.01f});
    for (int i = 0; i < 2; ++i)
        Part(torso, "Button" + std::to_string(i), Mesh::Sphere(0.018f), p.black,
             {0.1f, -0.02f - 0.12f * static_cast<float>(i), front});
    return torso;
}
} // namespace

// Both genders are built into one figure, and the female parts are switched off at the end. A part
// that differs by gender must go into maleParts or femaleParts, otherwise it shows on both.
OfficerBody BuildOfficerBody(GameObject* parent, const std::string& name, const glm::vec3& position,
                             const glm::vec3& euler)
{
    const BodyPalette p;
    OfficerBody body;
    body.root = Group(parent, name, position, euler);
    // The position and rotation sit on the root and all visible parts hang under the rig, so the
    // rig can be moved or tilted without touching where the officer was placed.
    body.rig = Group(body.root, "Rig", {0, 0, 0});
    body.legLeft = Limb(body, body.rig, "LegLeft", {-0.13f, 0.95f, 0}, 0.1f, 0.88f, p.black, {0.16f, 0.1f, 0.3f}, p);
    body.legRight = Limb(body, body.rig, "LegRight", {0.13f, 0.95f, 0}, 0.1f, 0.88f, p.black, {0.16f, 0.1f, 0.3f}, p);

    body.torso = Group(body.rig, "Torso", {0, 1.28f, 0});
    // The two chests occupy the same place and differ in width and depth, so only one may be
    // active at a time.
    body.maleParts.push_back(Chest(body, "TorsoMale", 0.52f, OfficerLayout::kChestFrontMale, p));
    body.femaleParts.push_back(Chest(body, "TorsoFemale", 0.46f, OfficerLayout::kChestFrontFemale, p));
    // A short flared skirt over the top of the legs.
    GameObject* skirt =
        Part(body.torso, "Skirt", Mesh::Cylinder(0.27f, 0.34f), p.suit, {0, -0.42f, 0}, {}, {1.0f, 1.0f, 0.8f});
    // The skirt is in two lists: the suit renderers, to take the suit's colour, and the female
    // parts, to be shown with them.
    body.suitRenderers.push_back(RendererOf(skirt));
    body.femaleParts.push_back(skirt);

    // The sleeve is suit cloth and the hand is skin. The shoulder at 1.52 and length 0.6 put the
    // centre of the hand at y = 0.92.
    body.armLeft = Limb(body, body.rig, "ArmLeft", {-0.32f, 1.52f, 0}, 0.075f, 0.6f, p.skin, {0.1f, 0.12f, 0.1f}, p);
    body.armRight = Limb(body, body.rig, "ArmRight", {0.32f, 1.52f, 0}, 0.075f, 0.6f, p.skin, {0.1f, 0.12f, 0.1f}, p);

    // The head's origin is the centre of the face sphere, radius 0.17. Hats, glasses and beards
    // are placed from this point and turn with the head.
    body.head = Group(body.rig, "Head", {0, 1.78f, 0});
    Part(body.head, "Neck", Mesh::Cylinder(0.07f, 0.12f), p.skin, {0, -0.14f, 0});
    Part(body.head, "Face", Mesh::Sphere(0.17f), p.skin, {0, 0, 0});
    Part(body.head, "EyeLeft", Mesh::Sphere(0.025f), p.black, {-0.06f, 0.03f, 0.155f});
    Part(body.head, "EyeRight", Mesh::Sphere(0.025f), p.black, {0.06f, 0.03f, 0.155f});
    Part(body.head, "Nose", Mesh::Sphere(0.022f), p.skin, {0, -0.01f, 0.17f});

    GameObject* hairMale = Group(body.head, "HairMale", {0, 0, 0});
    // The squashed sphere tops out at 0.045 + 0.178 * 0.72 = 0.173, just above the skull's 0.17.
    // It is shifted back a little so the face stays in front of it. A hat has to clear this
    // height.
    Part(hairMale, "Top", Mesh::Sphere(0.178f), p.hairMale, {0, 0.045f, -0.012f}, {}, {1.0f, 0.72f, 1.0f});
    Part(hairMale, "SideburnLeft", Mesh::Box({0.02f, 0.07f, 0.04f}), p.hairMale, {-0.165f, 0.0f, 0.02f});
    Part(hairMale, "SideburnRight", Mesh::Box({0.02f, 0.07f, 0.04f}), p.hairMale, {0.165f, 0.0f, 0.02f});
    body.maleParts.push_back(hairMale);

    GameObject* hairFemale = Group(body.head, "HairFemale", {0, 0, 0});
    Part(hairFemale, "Top", Mesh::Sphere(0.186f), p.hairFemale, {0, 0.04f, -0.02f}, {}, {1.04f, 0.8f, 1.0f});
    Part(hairFemale, "Fringe", Mesh::Capsule(0.04f, 0.26f), p.hairFemale, {0.02f, 0.13f, 0.11f}, {0, 0, 80.0f});
    Part(hairFemale, "Back", Mesh::RoundedBox({0.3f, 0.3f, 0.1f}, 0.05f), p.hairFemale, {0, -0.08f, -0.12f});
    Part(hairFemale, "Bun", Mesh::Sphere(0.085f), p.hairFemale, {0, 0.12f, -0.17f});
    // The lips sit in the hair group so that they appear and vanish with the female parts.
    Part(hairFemale, "Lips", Mesh::Box({0.06f, 0.018f, 0.01f}), p.lips, {0, -0.075f, 0.158f});
    body.femaleParts.push_back(hairFemale);
    // Shown by the gender until the customization takes over.
    for (GameObject* part : body.femaleParts)
        part->SetActive(false);
    return body;
}

// --- the wearables ----------------------------------------------------------------------------

namespace {
using Element = PlayerCustomization::Element;

// Each wearable gets its own parent, so one SetActive shows or hides all its pieces. It starts
// inactive, and nothing in this code turns it on; PlayerCustomization receives it hidden. The
// suffix keeps the two genders' holders apart by name.
GameObject* Holder(GameObject* parent, CustomizationID id, bool female, const glm::vec3& at = glm::vec3(0.0f),
                   float scale = 1.0f)
{
    GameObject* holder = Group(parent, EnumName(id) + (female ? "_F" : ""), at);
    holder->transform()->SetLocalScale(glm::vec3(scale));
    holder->SetActive(false);
    return holder;
}

// The gender flag follows from whether a female object is given. Without one, the single object in
// itemObjects stands for both genders; with a null male as well, both lists stay empty, which is
// how a "none" entry is made.
Element Item(CustomizationID id, GameObject* male, GameObject* female = nullptr)
{
    Element element;
    element.custoID = id;
    element.m_hasGenderDifference = female != nullptr;
    if (male)
        element.itemObjects.emplace_back(male);
    if (female)
        element.femaleItemObjects.emplace_back(female);
    return element;
}

// --- hats (head space: the crown of the head is at y = 0.17) ------------------------------

void HatCap(GameObject* h)
{
    // The crown's top is 0.07 + 0.182 * 0.62 = 0.183, above his hair at 0.173, and the button at
    // 0.185 sits on it. Lowering the crown would let the hair poke through.
    const MaterialPtr blue = Paint(Color::Hex(0x1C7ED6), "HatCapBlue");
    Part(h, "Crown", Mesh::Sphere(0.182f), blue, {0, 0.07f, 0}, {}, {1.0f, 0.62f, 1.0f});
    Part(h, "Brim", Mesh::RoundedBox({0.26f, 0.02f, 0.18f}, 0.008f), blue, {0, 0.085f, 0.2f}, {-8.0f, 0, 0});
    Part(h, "Button", Mesh::Sphere(0.022f), Paint(Color::Hex(0xFFFFFF), "HatCapButton"), {0, 0.185f, 0});
    Part(h, "Logo", Mesh::Box({0.07f, 0.05f, 0.01f}), Paint(Color::Hex(0xFFFFFF), "HatCapLogo"), {0, 0.12f, 0.165f},
         {-25.0f, 0, 0});
}

void HatKid(GameObject* h)
{
    const MaterialPtr yellow = Paint(Color::Hex(0xFCC419), "HatKidYellow");
    // The pieces stack: the crown ends at 0.183, the stick runs from 0.18 to 0.26, and the blades
    // lie on its end.
    Part(h, "Crown", Mesh::Sphere(0.18f), yellow, {0, 0.075f, 0}, {}, {1.0f, 0.6f, 1.0f});
    Part(h, "Band", Mesh::Cylinder(0.181f, 0.04f), Paint(Color::Hex(0x1C7ED6), "HatKidBand"), {0, 0.07f, 0});
    Part(h, "Stick", Mesh::Cylinder(0.012f, 0.08f), Paint(Color::Hex(0x495057), "HatKidStick"), {0, 0.22f, 0});
    Part(h, "BladeA", Mesh::RoundedBox({0.24f, 0.012f, 0.05f}, 0.005f), Paint(Color::Hex(0xE03131), "HatKidBladeA"),
         {0, 0.26f, 0}, {0, 20.0f, 0});
    // The second blade has its long side across the first and shares its 20 degree turn, which
    // makes a cross. It is 0.005 higher so the two top faces do not coincide.
    Part(h, "BladeB", Mesh::RoundedBox({0.05f, 0.012f, 0.24f}, 0.005f), Paint(Color::Hex(0x37B24D), "HatKidBladeB"),
         {0, 0.265f, 0}, {0, 20.0f, 0});
}

void HatPolice(GameObject* h)
{
    const MaterialPtr navy = Paint(Color::Hex(0x1F2F4F), "HatPoliceNavy");
    Part(h, "Band", Mesh::Cylinder(0.182f, 0.1f), navy, {0, 0.12f, 0});
    Part(h, "Top", Mesh::Cylinder(0.205f, 0.04f), navy, {0, 0.19f, 0.01f});
    Part(h, "Visor", Mesh::RoundedBox({0.28f, 0.022f, 0.13f}, 0.01f), Paint(Color::Hex(0x111111), "HatPoliceVisor"),
         {0, 0.08f, 0.18f}, {-10.0f, 0, 0});
    Part(h, "Badge", Mesh::Box({0.06f, 0.055f, 0.02f}), Paint(Color::Hex(0xF2C14E), "HatPoliceBadge"),
         {0, 0.14f, 0.185f});
    // The radius is 0.002 larger than the band's, so the strip lies over the band instead of
    // inside it.
    Part(h, "Checks", Mesh::Cylinder(0.184f, 0.025f), Paint(Color::Hex(0xF8F9FA), "HatPoliceChecks"), {0, 0.09f, 0});
}

void HatOfficer(GameObject* h)
{
    const MaterialPtr white = Paint(Color::Hex(0xFFFFFF), "HatOfficerWhite");
    const MaterialPtr gold = Paint(Color::Hex(0xF2C14E), "HatOfficerGold");
    Part(h, "Band", Mesh::Cylinder(0.182f, 0.09f), Paint(Color::Hex(0x111111), "HatOfficerBand"), {0, 0.115f, 0});
    // The top is much wider than the band, 0.23 against 0.182, and overhangs it all round. Their
    // heights overlap slightly, so no gap shows between them.
    Part(h, "Top", Mesh::Cylinder(0.23f, 0.05f), white, {0, 0.185f, 0.0f}, {}, {1.0f, 1.0f, 1.05f});
    Part(h, "Cord", Mesh::Box({0.3f, 0.015f, 0.02f}), gold, {0, 0.09f, 0.19f});
    Part(h, "Visor", Mesh::RoundedBox({0.3f, 0.022f, 0.14f}, 0.01f), Paint(Color::Hex(0x111111), "HatOfficerVisor"),
         {0, 0.075f, 0.19f}, {-12.0f, 0, 0});
    Part(h, "Emblem", Mesh::Sphere(0.035f), gold, {0, 0.14f, 0.185f}, {}, {1.0f, 1.0f, 0.4f});
    Part(h, "WingLeft", Mesh::Box({0.06f, 0.02f, 0.01f}), gold, {-0.05f, 0.145f, 0.183f}, {0, 0, 15.0f});
    Part(h, "WingRight", Mesh::Box({0.06f, 0.02f, 0.01f}), gold, {0.05f, 0.145f, 0.183f}, {0, 0, -15.0f});
}

void HatPirate(GameObject* h)
{
    const MaterialPtr black = Paint(Color::Hex(0x212529), "HatPirateBlack");
    const MaterialPtr trim = Paint(Color::Hex(0xF2C14E), "HatPirateTrim");
    Part(h, "Crown", Mesh::Sphere(0.18f), black, {0, 0.1f, 0}, {}, {1.0f, 0.65f, 1.0f});
    Part(h, "Brim", Mesh::Cylinder(0.27f, 0.025f), black, {0, 0.12f, 0});
    // Three upturned sides of the tricorn.
    Part(h, "SideFront", Mesh::Box({0.36f, 0.12f, 0.02f}), black, {0, 0.17f, 0.22f}, {-25.0f, 0, 0});
    Part(h, "SideLeft", Mesh::Box({0.02f, 0.12f, 0.3f}), black, {-0.23f, 0.17f, -0.05f}, {0, 0, 25.0f});
    Part(h, "SideRight", Mesh::Box({0.02f, 0.12f, 0.3f}), black, {0.23f, 0.17f, -0.05f}, {0, 0, -25.0f});
    // The trim shares the front side's 25 degree tilt and follows its upper edge: half the side's
    // height, 0.06, tilted gives 0.17 + 0.06 * cos 25 = 0.224. Change the two together.
    Part(h, "Trim", Mesh::Box({0.36f, 0.015f, 0.025f}), trim, {0, 0.225f, 0.245f}, {-25.0f, 0, 0});
    Part(h, "Skull", Mesh::Sphere(0.035f), Paint(Color::Hex(0xFFFFFF), "HatPirateSkull"), {0, 0.17f, 0.235f});
}

void HatGeneral(GameObject* h)
{
    const MaterialPtr olive = Paint(Color::Hex(0x5C6B3A), "HatGeneralOlive");
    const MaterialPtr gold = Paint(Color::Hex(0xFFD43B), "HatGeneralGold");
    Part(h, "Band", Mesh::Cylinder(0.184f, 0.12f), Paint(Color::Hex(0xC92A2A), "HatGeneralBand"), {0, 0.12f, 0});
    // The band ends at 0.18 and the top begins at 0.175, an overlap of 0.005 that closes the
    // joint.
    Part(h, "Top", Mesh::Cylinder(0.235f, 0.07f), olive, {0, 0.21f, 0.01f});
    Part(h, "Visor", Mesh::RoundedBox({0.3f, 0.025f, 0.15f}, 0.01f), Paint(Color::Hex(0x111111), "HatGeneralVisor"),
         {0, 0.075f, 0.19f}, {-12.0f, 0, 0});
    Part(h, "Braid", Mesh::Box({0.28f, 0.03f, 0.05f}), gold, {0, 0.095f, 0.21f}, {-12.0f, 0, 0});
    Part(h, "Star", Mesh::Sphere(0.045f), gold, {0, 0.16f, 0.19f}, {}, {1.0f, 1.0f, 0.4f});
    // Three leaves in a row, at x = -0.06, 0 and 0.06.
    for (int i = 0; i < 3; ++i)
        Part(h, "Leaf" + std::to_string(i), Mesh::Sphere(0.025f), gold,
             {-0.06f + 0.06f * static_cast<float>(i), 0.215f, 0.2f});
}

// --- glasses (eyes at y = 0.03, x = +-0.06, the face's front at z ~ 0.16) ------------------

void Rims(GameObject* h, const MaterialPtr& frame, const MaterialPtr& lens, bool round, glm::vec2 size)
{
    // Makes both sides from one description, mirrored in x. With `round` only size.x counts, as
    // the diameter of the rim; otherwise size is the rim's width and height.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.062f : 0.062f;
        const std::string s = side == 0 ? "Left" : "Right";
        if (round) {
            // A cylinder stands along y, so 90 degrees about x turns its flat end to the front.
            // The rim is a full disc, and the smaller lens in front of it leaves a ring showing:
            // for size 0.095 the radii are 0.0475 and 0.04.
            Part(h, "Rim" + s, Mesh::Cylinder(size.x * 0.5f, 0.012f), frame, {x, 0.03f, 0.168f}, {90.0f, 0, 0});
            Part(h, "Lens" + s, Mesh::Cylinder(size.x * 0.42f, 0.014f), lens, {x, 0.03f, 0.17f}, {90.0f, 0, 0});
        } else {
            Part(h, "Rim" + s, Mesh::RoundedBox({size.x, size.y, 0.012f}, 0.005f), frame, {x, 0.03f, 0.168f});
            // The lens is thicker than the rim and set 0.002 further forward, so its face is at
            // 0.177 against 0.174 and is not hidden by the rim.
            Part(h, "Lens" + s, Mesh::Box({size.x * 0.82f, size.y * 0.78f, 0.014f}), lens, {x, 0.03f, 0.17f});
        }
        // The side arm runs from z = -0.005 to 0.165, which meets the back of the rim and ends
        // beside the middle of the head.
        Part(h, "Temple" + s, Mesh::Box({0.01f, 0.012f, 0.17f}), frame, {side == 0 ? -0.165f : 0.165f, 0.035f, 0.08f});
    }
    Part(h, "Bridge", Mesh::Box({0.04f, 0.012f, 0.012f}), frame, {0, 0.04f, 0.172f});
}

void GlassesBlue(GameObject* h)
{
    Rims(h, Paint(Color::Hex(0x1C7ED6), "GlassesBlueFrame"),
         Transparent(Color(0.7f, 0.85f, 1.0f, 0.45f), "GlassesBlueLens"), true, {0.095f, 0.095f});
}

void GlassesBrown(GameObject* h)
{
    Rims(h, Paint(Color::Hex(0x7A4A2A), "GlassesBrownFrame"),
         Transparent(Color(0.95f, 0.9f, 0.8f, 0.35f), "GlassesBrownLens"), false, {0.1f, 0.075f});
}

void RedNose(GameObject* h)
{
    // The ball reaches from z = 0.13 to 0.23, which swallows the body's own nose (tip at 0.192),
    // so that one need not be hidden. DressOfficer lists this item among the glasses, so it takes
    // their place.
    Part(h, "Nose", Mesh::Sphere(0.05f), Paint(Color::Hex(0xFA1E1E), "RedNose"), {0, -0.01f, 0.18f});
    Part(h, "Shine", Mesh::Sphere(0.012f), Glow(Color::Hex(0xFFFFFF), "RedNoseShine"), {0.018f, 0.01f, 0.225f});
}

void GlassesMultiBrown(GameObject* h)
{
    // Aviators: drop-shaped brown lenses in a thin gold frame with a double bridge.
    const MaterialPtr frame = Paint(Color::Hex(0xC9A227), "GlassesAviatorFrame");
    const MaterialPtr lens = Transparent(Color(0.45f, 0.25f, 0.1f, 0.75f), "GlassesAviatorLens");
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.064f : 0.064f;
        const std::string s = side == 0 ? "Left" : "Right";
        // A sphere flattened to a quarter of its depth makes the lens, and the opposite 12 degree
        // turns mirror the left and right shapes.
        Part(h, "Lens" + s, Mesh::Sphere(0.05f), lens, {x, 0.022f, 0.17f}, {0, 0, side == 0 ? 12.0f : -12.0f},
             {1.0f, 0.85f, 0.25f});
        Part(h, "Temple" + s, Mesh::Box({0.008f, 0.01f, 0.17f}), frame, {side == 0 ? -0.165f : 0.165f, 0.04f, 0.08f});
    }
    Part(h, "BridgeTop", Mesh::Box({0.05f, 0.008f, 0.01f}), frame, {0, 0.055f, 0.18f});
    Part(h, "BridgeLow", Mesh::Box({0.03f, 0.008f, 0.01f}), frame, {0, 0.035f, 0.182f});
}

void GlassesGold(GameObject* h)
{
    // The lenses use Paint, not Transparent, so the eyes behind them are covered.
    Rims(h, Paint(Color::Hex(0xFFC61A), "GlassesGoldFrame"), Paint(Color::Hex(0x111111), "GlassesGoldLens"), false,
         {0.11f, 0.07f});
}

void GlassesOak(GameObject* h)
{
    // Wraparound sport shades: one mirrored band across the eyes.
    Part(h, "Shield", Mesh::RoundedBox({0.25f, 0.065f, 0.03f}, 0.012f), Glow(Color::Hex(0xFF7A18), "GlassesOakMirror"),
         {0, 0.035f, 0.168f});
    // The top edge is 0.002 deeper than the shield, so it stays visible where the two overlap.
    Part(h, "ShieldTop", Mesh::Box({0.25f, 0.012f, 0.032f}), Paint(Color::Hex(0x212529), "GlassesOakFrame"),
         {0, 0.07f, 0.168f});
    for (int side = 0; side < 2; ++side)
        Part(h, side == 0 ? "TempleLeft" : "TempleRight", Mesh::Box({0.012f, 0.02f, 0.16f}),
             Paint(Color::Hex(0x212529), "GlassesOakTemple"), {side == 0 ? -0.16f : 0.16f, 0.04f, 0.07f});
}

// --- facial hair (mouth at y ~ -0.07, chin at y ~ -0.15) --------------------------------------

void Mustache(GameObject* h, const MaterialPtr& hair, float width)
{
    // Shared by the plain mustache and three of the beards. The capsule is turned 90 degrees to
    // lie across the lip, and the curls sit at half the width: 0.11 puts them at x = -0.055 and
    // 0.055.
    Part(h, "Mustache", Mesh::Capsule(0.022f, width), hair, {0, -0.045f, 0.158f}, {0, 0, 90.0f});
    Part(h, "CurlLeft", Mesh::Sphere(0.02f), hair, {-width * 0.5f, -0.035f, 0.15f});
    Part(h, "CurlRight", Mesh::Sphere(0.02f), hair, {width * 0.5f, -0.035f, 0.15f});
}

// Fixes the colour and width, which gives the one-argument form that HeadItem calls.
void MustacheLook(GameObject* h) { Mustache(h, Paint(Color::Hex(0x4A3222), "MustacheHair"), 0.11f); }

void Goatee(GameObject* h)
{
    Part(h, "Goatee", Mesh::RoundedBox({0.06f, 0.07f, 0.05f}, 0.02f), Paint(Color::Hex(0x4A3222), "GoateeHair"),
         {0, -0.15f, 0.12f});
}

void BeardBouc(GameObject* h)
{
    const MaterialPtr hair = Paint(Color::Hex(0x1F1F1F), "BeardBoucHair");
    // The mustache gets the same material as the goatee, so the whole beard has one colour.
    Mustache(h, hair, 0.09f);
    Part(h, "Goatee", Mesh::Capsule(0.03f, 0.14f), hair, {0, -0.18f, 0.12f});
    Part(h, "SideLeft", Mesh::Box({0.012f, 0.09f, 0.012f}), hair, {-0.04f, -0.1f, 0.15f}, {0, 0, -20.0f});
    Part(h, "SideRight", Mesh::Box({0.012f, 0.09f, 0.012f}), hair, {0.04f, -0.1f, 0.15f}, {0, 0, 20.0f});
}

void BeardFull(GameObject* h)
{
    const MaterialPtr hair = Paint(Color::Hex(0x5C3A21), "BeardFullHair");
    // The jaw is slightly larger than the face sphere but squashed and lowered, so it wraps the
    // lower face and sinks behind the face higher up, leaving the eyes free.
    Part(h, "Jaw", Mesh::Sphere(0.176f), hair, {0, -0.06f, 0.005f}, {}, {1.0f, 0.62f, 0.96f});
    Part(h, "Chin", Mesh::Sphere(0.07f), hair, {0, -0.14f, 0.11f});
    Part(h, "Mouth", Mesh::Box({0.05f, 0.014f, 0.01f}), Paint(Color::Hex(0x8C3B3B), "BeardFullMouth"),
         {0, -0.07f, 0.168f});
    Mustache(h, hair, 0.1f);
}

void BigBeard(GameObject* h)
{
    const MaterialPtr hair = Paint(Color::Hex(0xC2571A), "BigBeardHair");
    Part(h, "Jaw", Mesh::Sphere(0.178f), hair, {0, -0.06f, 0.005f}, {}, {1.02f, 0.62f, 0.98f});
    // The beard hangs from the head but reaches down over the chest: the tip at -0.38 is at y =
    // 1.40 on the figure, while the jacket's top is at 1.59. It therefore swings with the head and
    // can cross the badges' space.
    Part(h, "Long", Mesh::Capsule(0.1f, 0.34f), hair, {0, -0.22f, 0.1f}, {}, {1.2f, 1.0f, 0.6f});
    Part(h, "Tip", Mesh::Sphere(0.06f), hair, {0, -0.38f, 0.12f});
    Mustache(h, hair, 0.13f);
}

void CovidMask(GameObject* h)
{
    // The cloth spans y = -0.12 to -0.01 and so covers the mouth. As an entry of the facial hair
    // list it is an alternative to a beard.
    Part(h, "Mask", Mesh::RoundedBox({0.2f, 0.11f, 0.06f}, 0.025f), Paint(Color::Hex(0x9AD3F5), "CovidMaskCloth"),
         {0, -0.065f, 0.145f});
    Part(h, "Fold", Mesh::Box({0.19f, 0.006f, 0.062f}), Paint(Color::Hex(0x74B9E0), "CovidMaskFold"),
         {0, -0.06f, 0.147f});
    for (int side = 0; side < 2; ++side)
        Part(h, side == 0 ? "StrapLeft" : "StrapRight", Mesh::Box({0.006f, 0.012f, 0.16f}),
             Paint(Color::Hex(0xFFFFFF), "CovidMaskStrap"), {side == 0 ? -0.168f : 0.168f, -0.04f, 0.05f});
}

// --- badges (torso space; the chest front is passed in) -----------------------------------

void BadgeId(GameObject* h, float front)
{
    // The pieces are layered outward from the chest by a millimetre or two in scene units of
    // 0.001: the faces of card, stripe and photo end at front + 0.020, 0.022 and 0.023. Keep that
    // order or the card hides its print.
    Part(h, "Lanyard", Mesh::Box({0.015f, 0.26f, 0.01f}), Paint(Color::Hex(0xE03131), "BadgeIdLanyard"),
         {-0.09f, 0.17f, front + 0.012f}, {0, 0, -12.0f});
    Part(h, "Card", Mesh::RoundedBox({0.1f, 0.13f, 0.01f}, 0.004f), Paint(Color::Hex(0xFFFFFF), "BadgeIdCard"),
         {-0.12f, 0.02f, front + 0.015f});
    Part(h, "Stripe", Mesh::Box({0.1f, 0.03f, 0.012f}), Paint(Color::Hex(0x1C7ED6), "BadgeIdStripe"),
         {-0.12f, 0.07f, front + 0.016f});
    Part(h, "Photo", Mesh::Box({0.035f, 0.04f, 0.012f}), Paint(Color::Hex(0xADB5BD), "BadgeIdPhoto"),
         {-0.14f, 0.01f, front + 0.017f});
}

void BadgeLines(GameObject* h, float front)
{
    const MaterialPtr gold = Paint(Color::Hex(0xF2C14E), "BadgeLinesGold");
    // The lines are at y = 0.2, 0.165 and 0.13. The bar beside them is centred on the middle one
    // and is tall enough, 0.1, to span all three.
    for (int i = 0; i < 3; ++i)
        Part(h, "Line" + std::to_string(i), Mesh::Box({0.11f, 0.018f, 0.012f}), gold,
             {-0.14f, 0.2f - 0.035f * static_cast<float>(i), front + 0.006f});
    Part(h, "Bar", Mesh::Box({0.012f, 0.1f, 0.012f}), Paint(Color::Hex(0xC92A2A), "BadgeLinesBar"),
         {-0.205f, 0.165f, front + 0.006f});
}

void BadgeOfficer(GameObject* h, float front)
{
    Part(h, "Shield", Mesh::RoundedBox({0.09f, 0.11f, 0.015f}, 0.006f), Paint(Color::Hex(0xF2C14E), "BadgeOfficerGold"),
         {0.13f, 0.13f, front + 0.008f});
    Part(h, "Centre", Mesh::Sphere(0.022f), Paint(Color::Hex(0x1C7ED6), "BadgeOfficerCentre"),
         {0.13f, 0.135f, front + 0.016f}, {}, {1.0f, 1.0f, 0.4f});
    // A square turned 45 degrees and centred on the shield's lower edge, y = 0.075; its lower
    // corner sticks out about 0.028 and forms the tip.
    Part(h, "Point", Mesh::Box({0.04f, 0.04f, 0.015f}), Paint(Color::Hex(0xF2C14E), "BadgeOfficerPoint"),
         {0.13f, 0.075f, front + 0.008f}, {0, 0, 45.0f});
}

void BadgeStar(GameObject* h, float front)
{
    const MaterialPtr gold = Paint(Color::Hex(0xFFD43B), "BadgeStarGold");
    const glm::vec3 at{0.13f, 0.13f, front + 0.01f};
    Part(h, "Heart", Mesh::Cylinder(0.028f, 0.012f), gold, at, {90.0f, 0, 0});
    for (int i = 0; i < 5; ++i) {
        // Ray 0 points straight up and the others follow every 72 degrees. The offset (-sin a, cos
        // a) is the up direction turned by a about z, the same angle the box gets, so each ray's
        // long side points away from the centre. Ray 1 lies at about (-0.033, 0.011).
        const float a = glm::radians(72.0f * static_cast<float>(i));
        const glm::vec3 ray{-std::sin(a) * 0.035f, std::cos(a) * 0.035f, 0.0f};
        Part(h, "Ray" + std::to_string(i), Mesh::Box({0.026f, 0.05f, 0.012f}), gold, at + ray,
             {0, 0, 72.0f * static_cast<float>(i)});
    }
}

void BadgeShoulder(GameObject* h, float front)
{
    const MaterialPtr gold = Paint(Color::Hex(0xF2C14E), "BadgeShoulderGold");
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.21f : 0.21f;
        const std::string s = side == 0 ? "Left" : "Right";
        // Here `front` sets the depth of the board, not its distance from the chest: the board
        // covers 1.6 of the jacket's 2.0 fronts of depth, so it fits either gender's shoulders.
        Part(h, "Board" + s, Mesh::RoundedBox({0.17f, 0.035f, front * 1.6f}, 0.012f), gold,
             {x, OfficerLayout::kShoulderY + 0.01f, 0});
        // Four tassels hang along the board's outer end, at z = -0.06, -0.02, 0.02 and 0.06.
        for (int i = 0; i < 4; ++i)
            Part(h, "Fringe" + s + std::to_string(i), Mesh::Cylinder(0.01f, 0.06f), gold,
                 {x + (side == 0 ? -0.09f : 0.09f), OfficerLayout::kShoulderY - 0.02f,
                  -0.06f + 0.04f * static_cast<float>(i)});
    }
}

// Runs the builder once for a shared item, or twice into two separate holders when the female copy
// is wanted. A builder must therefore add its pieces only under the object it is given.
template <class Build>
Element HeadItem(GameObject* head, CustomizationID id, Build build, bool femaleCopy)
{
    GameObject* male = Holder(head, id, false);
    build(male);
    GameObject* female = nullptr;
    if (femaleCopy) {
        // Her hair is fuller: the hat sits a little higher and wider.
        female = Holder(head, id, true, {0, 0.022f, -0.01f}, 1.06f);
        // The holder's scale and offset apply to everything built in it, so the builder needs no
        // female variant. The cap's top of 0.183 becomes 0.022 + 1.06 * 0.183 = 0.216, clear of
        // her hair at 0.189.
        build(female);
    }
    return Item(id, male, female);
}

// Badges come in pairs without exception, because the two chests have their fronts at different
// depths and a shared badge would float or sink on one of them.
Element Badge(GameObject* torso, CustomizationID id, void (*build)(GameObject*, float))
{
    GameObject* male = Holder(torso, id, false);
    build(male, OfficerLayout::kChestFrontMale);
    // Her chest is narrower and less deep: the badge moves in with it.
    GameObject* female = Holder(torso, id, true, {0, 0, 0});
    // Only x is scaled, which moves a badge at 0.13 in to 0.117. The z scale must stay 1, since
    // the female front is already passed to the builder and would otherwise be shrunk twice.
    female->transform()->SetLocalScale({0.9f, 1.0f, 1.0f});
    build(female, OfficerLayout::kChestFrontFemale);
    return Item(id, male, female);
}

// The "none" item of an optional list: no object at all.
Element Nothing(CustomizationID id) { return Item(id, nullptr); }
} // namespace

// Needs a body from BuildOfficerBody with a valid root; a null head or torso just leaves its lists
// unfilled. Call it once per body, because each call builds a new set of holders.
PlayerCustomization* DressOfficer(const OfficerBody& body)
{
    PlayerCustomization* custo = body.root->AddComponent<PlayerCustomization>();
    for (GameObject* part : body.maleParts)
        custo->m_maleCharacterMesh.emplace_back(part);
    for (GameObject* part : body.femaleParts)
        custo->m_femaleCharacterMesh.emplace_back(part);
    // These are the renderers of both genders, hidden ones included, so a suit can be applied
    // whichever gender is showing.
    for (Renderer* r : body.suitRenderers)
        custo->m_characterRenderer.emplace_back(r);
    for (Renderer* r : body.tieRenderers)
        custo->m_tieRenderers.emplace_back(r);

    if (GameObject* head = body.head) {
        // Every hat has a female copy, as her hair is higher than his. There is no "none" entry
        // here, unlike the glasses and the facial hair.
        custo->m_hats = {HeadItem(head, CustomizationID::HAT_KID, HatKid, true),
                         HeadItem(head, CustomizationID::HAT_PIRATE, HatPirate, true),
                         HeadItem(head, CustomizationID::HAT_CAP, HatCap, true),
                         HeadItem(head, CustomizationID::HAT_POLICE, HatPolice, true),
                         HeadItem(head, CustomizationID::HAT_OFFICER, HatOfficer, true),
                         HeadItem(head, CustomizationID::HAT_GENERAL, HatGeneral, true)};
        // The face is the same for both genders, so one object serves both. The first entry has no
        // objects, so choosing it leaves the face bare.
        custo->m_glasses = {Nothing(CustomizationID::NO_GLASSES),
                            HeadItem(head, CustomizationID::GLASSES_BLUE, GlassesBlue, false),
                            HeadItem(head, CustomizationID::GLASSES_BROWN, GlassesBrown, false),
                            HeadItem(head, CustomizationID::RED_NOSE, RedNose, false),
                            HeadItem(head, CustomizationID::GLASSES_MULTI_BROWN, GlassesMultiBrown, false),
                            HeadItem(head, CustomizationID::GLASSES_GOLD, GlassesGold, false),
                            HeadItem(head, CustomizationID::GLASSES_OAK, GlassesOak, false)};
        custo->m_facialHair = {Nothing(CustomizationID::NO_FACIAL_HAIR),
                               HeadItem(head, CustomizationID::BEARD_FULL, BeardFull, false),
                               HeadItem(head, CustomizationID::MUSTACHE, MustacheLook, false),
                               HeadItem(head, CustomizationID::GOATEE, Goatee, false),
                               HeadItem(head, CustomizationID::BIG_BEARD, BigBeard, false),
                               HeadItem(head, CustomizationID::BEARD_BOUC, BeardBouc, false),
                               HeadItem(head, CustomizationID::COVID_MASK, CovidMask, false)};
    }
    // Badges hang under the torso group, not under one gender's chest, so hiding a chest does not
    // hide them; each badge's own pair of holders handles the difference.
    if (GameObject* torso = body.torso)
        custo->m_badges = {Badge(torso, CustomizationID::BADGE_ID, BadgeId),
                           Badge(torso, CustomizationID::BADGE_LINES, BadgeLines),
                           Badge(torso, CustomizationID::BADGE_OFFICER, BadgeOfficer),
                           Badge(torso, CustomizationID::BADGE_STAR, BadgeStar),
                           Badge(torso, CustomizationID::BADGE_SHOULDER, BadgeShoulder)};

    // A suit is only three colours: the cloth for him, the cloth for her, and a tie they share. No
    // mesh is involved, so a new suit needs just a row in the table.
    struct SuitLook {
        CustomizationID id;
        Color male, female, tie;
    };
    const SuitLook suits[] = {
        {CustomizationID::SUIT_BLACK_BLUETIE, Color::Hex(0x22262E), Color::Hex(0x2A2D36), Color::Hex(0x2F6DB5)},
        {CustomizationID::SUIT_BLACK_BLAKCTIE, Color::Hex(0x15161A), Color::Hex(0x1C1D22), Color::Hex(0x050505)},
        {CustomizationID::SUIT_BLUE_PINKTIE, Color::Hex(0x2B4C8C), Color::Hex(0x3357A0), Color::Hex(0xF06595)},
    };
    for (const SuitLook& s : suits) {
        const std::string name = EnumName(s.id);
        // The braces fill the suit entry by position: id, male cloth, female cloth, tie. The
        // suffixes give the three materials of one suit different names.
        custo->m_suits.push_back(
            {s.id, Paint(s.male, name + "_Suit"), Paint(s.female, name + "_SuitF"), Paint(s.tie, name + "_Tie")});
    }
    return custo;
}
