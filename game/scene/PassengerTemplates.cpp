/*
 * Builds the level's people and the objects they hide, and animates both in code. A Look and its
 * build factors go through MakeJoints, which lays out a joint tree; DressBody or BuildSkeleton
 * hangs the parts on it, and Rig ties the joints by name to an animator and the shared pose
 * library. A passenger gets this twice, as a visible model and as an X-ray copy, from the same
 * dimensions so that hiding spots and poses coincide. The controllers pick states whose names are
 * also the pose names. FillCatalogue makes the hidden articles, each with its own local position.
 */
#include "game/scene/PassengerTemplates.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/PoseRig.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "game/core/BagCatalogue.h"
#include "game/levels/bags/Article.h"
#include "game/levels/bags/ObjectToScan.h"
#include "game/levels/passengers/DummyCharacter.h"
#include "game/levels/passengers/Passenger.h"
#include "game/presentation/AnimatorBoolReset.h"
#include "game/presentation/CharacterAnimRandom.h"
#include "game/presentation/SetRandomBlend.h"
#include "game/scene/BagTemplates.h"
#include "game/scene/ProductIcons.h"
#include "game/scene/SceneryParts.h"

using namespace SceneryParts;

namespace PassengerTemplates {
namespace {
constexpr float kTau = 6.2831853f;
constexpr float kWalkSpeed = 1.3f; // path units (metres) per second along the queue
// The most pixels a metre of a passenger spans in any view (the nearest place in the queue, in
// a 540-pixel-wide window): round parts and roundings get the segments their silhouette shows
// there.
constexpr float kPixelsPerMetre = 160.0f;

Color Hex(uint32_t rgb) { return Color::Hex(rgb); }

// Width and Depth stretch a body sideways and front to back and leave its height alone. A broad
// build is 1.25 wide and 1.3 deep, an average one 1.0 in both, and height comes from the look
// instead.
float Width(Build b) { return b == Build::Slim ? 0.85f : b == Build::Broad ? 1.25f : 1.0f; }
float Depth(Build b) { return b == Build::Slim ? 0.9f : b == Build::Broad ? 1.3f : 1.0f; }

// --- the joints ---------------------------------------------------------------------------------

struct Joints {
    // Apart from the forearms, the joints hang side by side under Body and not under one another.
    // Turning Torso therefore leaves the head and arms where they are, while moving Body carries
    // the whole figure. Poses that shift the upper body have to name each joint, as Bob does.
    GameObject* body = nullptr;
    GameObject* hips = nullptr;
    GameObject* torso = nullptr;
    GameObject* head = nullptr;
    GameObject* legLeft = nullptr;
    GameObject* legRight = nullptr;
    GameObject* armLeft = nullptr;
    GameObject* forearmLeft = nullptr;
    GameObject* armRight = nullptr;
    GameObject* forearmRight = nullptr;
};

struct Dimensions {
    float w, d;
    // Half the chest's width, 0.21 * w, plus room for the arm beside it. A broad build has its
    // shoulders at 0.2625 + 0.055 = 0.3175 and an average one at 0.265.
    float shoulderX() const { return 0.21f * w + 0.055f; }
};

// The body's height is the Body joint's scale: the level resets the models' own transforms
// when it places them, so nothing that must match between the two copies sits there.
Joints MakeJoints(GameObject* root, const Dimensions& s, float height)
{
    Joints j;
    j.body = Group(root, "Body", {0, 0, 0});
    // The joint positions below are in metres for a height of 1, and this scale applies the look's
    // height to them together. At 0.9 the head joint comes down from 1.57 to 1.413.
    j.body->transform()->SetLocalScale(glm::vec3(height));
    j.hips = Group(j.body, "Hips", {0, 0.92f, 0});
    j.legLeft = Group(j.body, "LegLeft", {-0.1f * s.w, 0.92f, 0});
    j.legRight = Group(j.body, "LegRight", {0.1f * s.w, 0.92f, 0});
    j.torso = Group(j.body, "Torso", {0, 0.98f, 0});
    j.head = Group(j.body, "Head", {0, 1.57f, 0});
    j.armLeft = Group(j.body, "ArmLeft", {-s.shoulderX(), 1.47f, 0});
    // The elbow, 0.3 below the shoulder and in the arm's own space, so that a turned arm carries
    // its forearm along. DressBody's upper arm is 0.3 long to meet it.
    j.forearmLeft = Group(j.armLeft, "ForearmLeft", {0, -0.3f, 0});
    j.armRight = Group(j.body, "ArmRight", {s.shoulderX(), 1.47f, 0});
    j.forearmRight = Group(j.armRight, "ForearmRight", {0, -0.3f, 0});
    return j;
}

// Puts an Animator and a PoseRig on the model and gives the rig its ten joints. The names are the
// strings the pose functions pass to Rotate and Offset, so a joint renamed here has to be renamed
// in the poses too. The pose library is one shared object, whatever the controller.
void Rig(GameObject* model, const Joints& j, AnimatorControllerPtr controller)
{
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(std::move(controller));
    auto* rig = model->AddComponent<PoseRig>();
    rig->m_animator = animator;
    rig->m_library = CharacterPoses();
    rig->AddJoint("Body", j.body);
    rig->AddJoint("Hips", j.hips);
    rig->AddJoint("Torso", j.torso);
    rig->AddJoint("Head", j.head);
    rig->AddJoint("LegLeft", j.legLeft);
    rig->AddJoint("LegRight", j.legRight);
    rig->AddJoint("ArmLeft", j.armLeft);
    rig->AddJoint("ForearmLeft", j.forearmLeft);
    rig->AddJoint("ArmRight", j.armRight);
    rig->AddJoint("ForearmRight", j.forearmRight);
}

// The seven spots where objects hide, in front of the body.
void AddSpots(GameObject* model, const Joints& j, const Dimensions& s)
{
    // The spots are children of the joints, so a hidden object follows the limb it is on through
    // each pose. The visible model and the X-ray copy both come through here with the same joints
    // and dimensions, which gives each spot the same place on both.
    auto* infos = model->AddComponent<RootInfos>();
    const auto spot = [&](GameObject* joint, BodyLocations location, glm::vec3 at) {
        GameObject* g = Group(joint, "Spot_" + EnumName(location), at);
        infos->m_bodySpawnSpots.push_back({location, Ref<GameObject>(g)});
    };
    spot(j.head, BodyLocations::HEAD, {0, 0.12f, 0.16f});
    // Moves forward with the build's depth to stay in front of the chest. For an average build the
    // spot is at 0.18 and the chest's front at 0.125; for a broad one they are at 0.219 and
    // 0.1625.
    spot(j.torso, BodyLocations::TORSO, {0, 0.32f, 0.13f * s.d + 0.05f});
    spot(j.armLeft, BodyLocations::LEFTARM, {-0.02f, -0.15f, 0.08f});
    spot(j.forearmLeft, BodyLocations::LEFTFOREARM, {0, -0.15f, 0.08f});
    spot(j.armRight, BodyLocations::RIGHTARM, {0.02f, -0.15f, 0.08f});
    spot(j.forearmRight, BodyLocations::RIGHTFOREARM, {0, -0.15f, 0.08f});
    spot(j.hips, BodyLocations::HIPS, {0.08f, -0.02f, 0.12f * s.d + 0.06f});
}

// --- the clothed body ---------------------------------------------------------------------------

void Limb(GameObject* joint, const std::string& name, float radius, float length, const MaterialPtr& m)
{
    // The shape is centred on its origin, so it is lowered by half its length to start at the
    // joint and turn about its upper end. A leg of 0.84 is centred 0.42 below the hip.
    Part(joint, name, Pill(radius, length, kPixelsPerMetre), m, {0, -length * 0.5f, 0});
}

// Adds the hair around the head joint, with the same material for all its pieces. Hair::None adds
// nothing. A hat does not suppress the hair, so a new style has to fit under the hats or be paired
// with Hat::None in the looks.
void Hairdo(GameObject* head, const Look& l, const MaterialPtr& hair)
{
    switch (l.hairStyle) {
    case Hair::None: break;
    case Hair::Short:
        Part(head, "Hair", Ball(0.14f, kPixelsPerMetre), hair, {0, 0.14f, -0.02f}, {}, {1.0f, 0.7f, 1.0f});
        break;
    case Hair::Long:
        Part(head, "Hair", Ball(0.145f, kPixelsPerMetre), hair, {0, 0.13f, -0.02f}, {}, {1.0f, 0.75f, 1.0f});
        Part(head, "HairBack", Block({0.28f, 0.34f, 0.1f}, 0.05f, kPixelsPerMetre), hair, {0, -0.02f, -0.1f});
        break;
    case Hair::Bun:
        Part(head, "Hair", Ball(0.14f, kPixelsPerMetre), hair, {0, 0.14f, -0.02f}, {}, {1.0f, 0.7f, 1.0f});
        Part(head, "Bun", Ball(0.07f, kPixelsPerMetre), hair, {0, 0.27f, -0.06f});
        break;
    case Hair::Curly:
        // Six curls at steps of 60 degrees on a ring of radius 0.1, with a slight wave in height.
        // Curl 1 stands at x = 0.05, z = 0.067 and y = 0.18 + 0.02 * sin(120) = 0.197. The extra
        // ball after the loop closes the top.
        for (int i = 0; i < 6; ++i) {
            const float a = kTau * static_cast<float>(i) / 6.0f;
            Part(head, "Curl" + std::to_string(i), Ball(0.065f, kPixelsPerMetre), hair,
                 {0.1f * std::cos(a), 0.18f + 0.02f * std::sin(a * 2.0f), 0.1f * std::sin(a) - 0.02f});
        }
        Part(head, "CurlTop", Ball(0.09f, kPixelsPerMetre), hair, {0, 0.22f, -0.01f});
        break;
    case Hair::Mohawk:
        Part(head, "Mohawk", Block({0.05f, 0.12f, 0.26f}, 0.02f, kPixelsPerMetre), hair, {0, 0.27f, -0.01f});
        break;
    }
}

void Headwear(GameObject* head, const Look& l)
{
    // Leaves before the hat's material is made, so a bare head gets none.
    if (l.hat == Hat::None)
        return;
    const MaterialPtr m = Paint(l.hatColor, l.name + "Hat");
    switch (l.hat) {
    case Hat::None: break;
    case Hat::Cap:
        Part(head, "Cap", Ball(0.145f, kPixelsPerMetre), m, {0, 0.16f, 0}, {}, {1.0f, 0.6f, 1.0f});
        Part(head, "CapVisor", Block({0.2f, 0.02f, 0.14f}, 0.01f, kPixelsPerMetre), m, {0, 0.17f, 0.15f});
        break;
    case Hat::Cowboy:
        Part(head, "Brim", Rod(0.26f, 0.02f, kPixelsPerMetre), m, {0, 0.19f, 0});
        Part(head, "Crown", Rod(0.13f, 0.14f, kPixelsPerMetre), m, {0, 0.26f, 0});
        break;
    case Hat::Beanie:
        Part(head, "Beanie", Ball(0.15f, kPixelsPerMetre), m, {0, 0.16f, -0.01f}, {}, {1.0f, 0.85f, 1.0f});
        Part(head, "Pompom", Ball(0.04f, kPixelsPerMetre), Paint(Color::White(), "Pompom"), {0, 0.3f, -0.01f});
        break;
    case Hat::TopHat:
        Part(head, "Brim", Rod(0.2f, 0.02f, kPixelsPerMetre), m, {0, 0.2f, 0});
        Part(head, "Crown", Rod(0.12f, 0.26f, kPixelsPerMetre), m, {0, 0.33f, 0});
        // A radius of 0.122 against the crown's 0.12: the band stands just proud of it and does
        // not share its surface.
        Part(head, "Band", Rod(0.122f, 0.04f, kPixelsPerMetre), Paint(Hex(0xC92A2A), "HatBand"), {0, 0.23f, 0});
        break;
    case Hat::Crown: {
        // The crown glows in the hat's colour instead of being painted with it, and its five balls
        // stand 72 degrees apart along the rim.
        const MaterialPtr gold = Glow(l.hatColor, l.name + "Crown");
        Part(head, "Crown", Rod(0.12f, 0.08f, kPixelsPerMetre), gold, {0, 0.24f, 0});
        for (int i = 0; i < 5; ++i) {
            const float a = kTau * static_cast<float>(i) / 5.0f;
            Part(head, "Point" + std::to_string(i), Ball(0.03f, kPixelsPerMetre), gold,
                 {0.11f * std::cos(a), 0.3f, 0.11f * std::sin(a)});
        }
        break;
    }
    }
}

// Hangs the clothed body on the joints. Each part is placed in the space of its joint, so the
// poses need to know nothing of the parts. Widths and depths follow the build, while lengths along
// the body are fixed, because the joints have fixed heights before the body's scale.
void DressBody(const Joints& j, const Look& l, const Dimensions& s)
{
    const MaterialPtr skin = Paint(l.skin, l.name + "Skin");
    const MaterialPtr top = Paint(l.top, l.name + "Top");
    const MaterialPtr bottom = Paint(l.bottom, l.name + "Bottom");
    const MaterialPtr shoes = Paint(l.shoes, l.name + "Shoes");
    const MaterialPtr hair = Paint(l.hair, l.name + "Hair");
    const MaterialPtr dark = Paint(Hex(0x1B1B1B), "Eyes");

    Part(j.hips, "Pelvis", Block({0.36f * s.w, 0.2f, 0.24f * s.d}, 0.07f, kPixelsPerMetre), bottom, {0, -0.02f, 0});
    for (GameObject* leg : {j.legLeft, j.legRight}) {
        Limb(leg, "Leg", 0.078f * s.w, 0.84f, bottom);
        // The sole is at -0.87 - 0.045 = -0.915 below a hip joint at 0.92, so the shoe stands
        // 0.005 above the ground. Changing the leg's length or the joint's height means moving the
        // shoe as well.
        Part(leg, "Shoe", Block({0.13f, 0.09f, 0.26f}, 0.04f, kPixelsPerMetre), shoes, {0, -0.87f, 0.05f});
    }
    Part(j.torso, "Chest", Block({0.42f * s.w, 0.58f, 0.25f * s.d}, 0.1f, kPixelsPerMetre), top, {0, 0.3f, 0});
    if (l.jacket) {
        const MaterialPtr jacket = Paint(l.accent, l.name + "Jacket");
        // Each half covers 0.06 * w to 0.22 * w from the middle, which leaves a strip of the top
        // 0.12 * w wide showing between them. The jacket is 0.27 deep against the chest's 0.25, so
        // it lies over the top and not in the same plane.
        Part(j.torso, "JacketL", Block({0.16f * s.w, 0.6f, 0.27f * s.d}, 0.06f, kPixelsPerMetre), jacket,
             {-0.14f * s.w, 0.3f, 0.0f});
        Part(j.torso, "JacketR", Block({0.16f * s.w, 0.6f, 0.27f * s.d}, 0.06f, kPixelsPerMetre), jacket,
             {0.14f * s.w, 0.3f, 0.0f});
    }
    Part(j.head, "Neck", Rod(0.055f, 0.1f, kPixelsPerMetre), skin, {0, -0.04f, 0});
    Part(j.head, "Face", Ball(0.135f, kPixelsPerMetre), skin, {0, 0.1f, 0});
    // This offset is about 0.136 from the centre of a face of radius 0.135, so the eyeball is half
    // sunk into it.
    Part(j.head, "EyeLeft", Ball(0.02f, kPixelsPerMetre), dark, {-0.05f, 0.12f, 0.125f});
    Part(j.head, "EyeRight", Ball(0.02f, kPixelsPerMetre), dark, {0.05f, 0.12f, 0.125f});
    if (l.glasses) {
        const MaterialPtr frame = Paint(Hex(0x111111), "Glasses");
        Part(j.head, "Glasses", Block({0.22f, 0.05f, 0.02f}, 0.01f, kPixelsPerMetre), frame, {0, 0.12f, 0.135f});
    }
    if (l.beard)
        Part(j.head, "Beard", Ball(0.1f, kPixelsPerMetre), hair, {0, 0.03f, 0.06f}, {}, {1.0f, 0.8f, 0.8f});
    Hairdo(j.head, l, hair);
    Headwear(j.head, l);
    // A jacket covers the upper arms in its own colour. The forearms stay bare with either sleeve.
    const MaterialPtr sleeve = l.jacket ? Paint(l.accent, l.name + "Sleeve") : top;
    for (auto [arm, forearm] : {std::pair{j.armLeft, j.forearmLeft}, std::pair{j.armRight, j.forearmRight}}) {
        Limb(arm, "UpperArm", 0.058f * s.w, 0.3f, sleeve);
        Limb(forearm, "Forearm", 0.05f * s.w, 0.28f, skin);
        Part(forearm, "Hand", Ball(0.055f, kPixelsPerMetre), skin, {0, -0.3f, 0});
    }
}

// --- the X-ray body ---------------------------------------------------------------------------

struct XrayLooks {
    // The bone glows and the flesh is nearly clear, with an alpha of 0.16, so the bones stay
    // visible through the body parts around them.
    MaterialPtr bone = Glow(Hex(0xE7F5FF), "XrayBone");
    MaterialPtr flesh = [] {
        auto m = Material::Create("Unlit/Transparent", "XrayFlesh");
        m->SetColor(Color(0.35f, 0.65f, 1.0f, 0.16f));
        return m;
    }();
};

// One set of materials, made at the first call and shared by the X-ray copies. A change to either
// material at run time would therefore show on each of them.
const XrayLooks& Xray()
{
    static const XrayLooks looks;
    return looks;
}

// Hangs bones and flesh on the same joint layout the clothed body uses. The flesh is a little
// larger than the clothes, for instance a chest 0.44 wide against 0.42, so the outline of the copy
// just covers that of the visible passenger.
void BuildSkeleton(const Joints& j, const Dimensions& s)
{
    const MaterialPtr& bone = Xray().bone;
    const MaterialPtr& flesh = Xray().flesh;
    Part(j.head, "Skull", Ball(0.11f, kPixelsPerMetre), bone, {0, 0.11f, 0}, {}, {0.9f, 1.0f, 0.95f});
    Part(j.head, "Jaw", Block({0.12f, 0.04f, 0.08f}, 0.015f, kPixelsPerMetre), bone, {0, 0.0f, 0.05f});
    Part(j.head, "HeadFlesh", Ball(0.14f, kPixelsPerMetre), flesh, {0, 0.1f, 0});
    Part(j.torso, "Spine", Rod(0.025f, 0.62f, kPixelsPerMetre), bone, {0, 0.28f, -0.04f});
    // The ribs narrow downwards: for an average build they are 0.32, 0.29, 0.26 and 0.23 wide,
    // spaced 0.09 apart from 0.46 down to 0.19.
    for (int i = 0; i < 4; ++i)
        Part(j.torso, "Rib" + std::to_string(i),
             Block({0.32f * s.w - 0.03f * i, 0.03f, 0.05f}, 0.012f, kPixelsPerMetre), bone,
             {0, 0.46f - 0.09f * static_cast<float>(i), 0.03f});
    Part(j.torso, "Collar", Block({0.4f * s.w, 0.03f, 0.04f}, 0.012f, kPixelsPerMetre), bone, {0, 0.54f, 0.0f});
    Part(j.torso, "ChestFlesh", Block({0.44f * s.w, 0.6f, 0.26f * s.d}, 0.1f, kPixelsPerMetre), flesh, {0, 0.3f, 0});
    Part(j.hips, "PelvisBone", Block({0.3f * s.w, 0.1f, 0.06f}, 0.03f, kPixelsPerMetre), bone, {0, 0.0f, 0});
    Part(j.hips, "PelvisFlesh", Block({0.37f * s.w, 0.22f, 0.25f * s.d}, 0.07f, kPixelsPerMetre), flesh,
         {0, -0.02f, 0});
    for (GameObject* leg : {j.legLeft, j.legRight}) {
        // The bones leave a small gap at the knee: the thigh bone ends at -0.43, the ball sits at
        // -0.44 and the shin starts at -0.46.
        Part(leg, "Femur", Rod(0.022f, 0.42f, kPixelsPerMetre), bone, {0, -0.22f, 0});
        Part(leg, "Knee", Ball(0.035f, kPixelsPerMetre), bone, {0, -0.44f, 0});
        Part(leg, "Shin", Rod(0.02f, 0.4f, kPixelsPerMetre), bone, {0, -0.66f, 0});
        Part(leg, "LegFlesh", Pill(0.08f * s.w, 0.9f, kPixelsPerMetre), flesh, {0, -0.44f, 0});
    }
    for (auto [arm, forearm] : {std::pair{j.armLeft, j.forearmLeft}, std::pair{j.armRight, j.forearmRight}}) {
        Part(arm, "Humerus", Rod(0.018f, 0.27f, kPixelsPerMetre), bone, {0, -0.15f, 0});
        Part(arm, "ArmFlesh", Pill(0.06f * s.w, 0.32f, kPixelsPerMetre), flesh, {0, -0.15f, 0});
        Part(forearm, "Radius", Rod(0.016f, 0.26f, kPixelsPerMetre), bone, {0, -0.14f, 0});
        Part(forearm, "HandBone", Ball(0.035f, kPixelsPerMetre), bone, {0, -0.3f, 0});
        Part(forearm, "ForearmFlesh", Pill(0.055f * s.w, 0.34f, kPixelsPerMetre), flesh, {0, -0.16f, 0});
    }
}

// The translucent body of the X-ray copy, standing (the level hides it).
void BuildXrayCharacter(GameObject* character, const Dimensions& s)
{
    // This body has no joints and so does not follow the poses. Its heights repeat where the
    // jointed one puts its parts: the torso at 0.98 + 0.3 = 1.28 and the head at 1.57 + 0.1 =
    // 1.67. They need changing along with MakeJoints.
    const MaterialPtr& flesh = Xray().flesh;
    Part(character, "Torso", Block({0.44f * s.w, 0.6f, 0.26f * s.d}, 0.1f, kPixelsPerMetre), flesh, {0, 1.28f, 0});
    Part(character, "Head", Ball(0.14f, kPixelsPerMetre), flesh, {0, 1.67f, 0});
    Part(character, "Legs", Block({0.34f * s.w, 0.9f, 0.2f * s.d}, 0.08f, kPixelsPerMetre), flesh, {0, 0.47f, 0});
}

// Fills a passenger's root with the visible model and its X-ray copy. Both take their dimensions
// and height from the same look, so a spot on one has its twin in the same place on the other. The
// child names come from constants of ObjectToScan and Passenger and have to stay in step with
// them.
void BuildPassengerRoot(GameObject& root, const Look& l, int xrayLayer)
{
    auto* passenger = root.AddComponent<Passenger>();
    passenger->m_isBlack = l.darkSkin;
    passenger->m_speed = kWalkSpeed;
    const Dimensions s{Width(l.build), Depth(l.build)};

    GameObject* normal = root.CreateChild(ObjectToScan::kNormalModelName);
    const Joints body = MakeJoints(normal, s, l.height);
    DressBody(body, l, s);
    AddSpots(normal, body, s);
    // Hangs on the model and not on a joint, so it stays flat on the ground while the poses move
    // Body. The static inside the lambda gives one shadow material to the passengers together.
    Part(normal, "Shadow", Mesh::Quad({0.7f * s.w, 0.5f}),
         [] {
             static const MaterialPtr m = [] {
                 auto shadow = Material::Create("Unlit/Transparent", "PassengerShadow");
                 shadow->SetColor(Color(0, 0, 0, 0.22f));
                 return shadow;
             }();
             return m;
         }(),
         {0, 0.01f, 0}, {90.0f, 0, 0});
    Rig(normal, body, PassengerController());

    GameObject* xray = root.CreateChild(ObjectToScan::kXrayModelName);
    GameObject* character = xray->CreateChild("Character");
    // Without a Body joint to carry it, the height is set on the character itself. The skeleton
    // beside it gets the same height through MakeJoints.
    character->transform()->SetLocalScale(glm::vec3(l.height));
    BuildXrayCharacter(character, s);
    GameObject* skeleton = xray->CreateChild(Passenger::kSkeletonName);
    const Joints bones = MakeJoints(skeleton, s, l.height);
    BuildSkeleton(bones, s);
    AddSpots(xray, bones, s);
    Rig(xray, bones, PassengerXrayController());
    // Must come after the parts and spots have been added, since it reaches the children that
    // exist at this point. A part added later would keep its default layer and be missing from the
    // X-ray picture.
    xray->SetLayerRecursively(xrayLayer);
    xray->SetActive(false);
}

// --- poses ------------------------------------------------------------------------------------

float Wave(const PoseContext& c, float cycles = 1.0f) { return std::sin(c.phase * kTau * cycles); }

// Lifts the upper body without the legs, so the feet stay on the ground. The joints are siblings,
// so each is moved by the same amount to keep the body in one piece.
void Bob(PoseFrame& f, float y)
{
    for (const char* joint : {"Torso", "Head", "ArmLeft", "ArmRight", "Hips"})
        f.Offset(joint, {0, y, 0});
}

void IdlePose(const PoseContext& c, PoseFrame& f)
{
    const float s = Wave(c);
    // Sign rule for the poses: a negative turn about x swings a hanging limb forwards and up, and
    // a negative turn about z moves it towards -x. That is outwards for the left arm and inwards
    // for the right, so mirrored arms take opposite signs in z.
    f.Rotate("ArmLeft", {0, 0, -4.0f - 2.0f * s});
    f.Rotate("ArmRight", {0, 0, 4.0f + 2.0f * s});
    f.Rotate("ForearmLeft", {-8.0f, 0, 0});
    f.Rotate("ForearmRight", {-8.0f, 0, 0});
    // Half a sine per cycle: the head turns up to 10 degrees to one side by mid-cycle and is back
    // at 0 at the end, so the loop closes without a jump.
    f.Rotate("Head", {0, 10.0f * std::sin(c.phase * kTau * 0.5f), 0});
}

// Legs swing against each other and each arm against the leg on its side: at s = 1 the left leg is
// at 26 degrees, the right at -26 and the left arm at -22. The bob uses the absolute value, so the
// body rises twice in a cycle, once for each step.
void WalkPose(const PoseContext& c, PoseFrame& f)
{
    const float s = Wave(c);
    f.Rotate("LegLeft", {26.0f * s, 0, 0});
    f.Rotate("LegRight", {-26.0f * s, 0, 0});
    f.Rotate("ArmLeft", {-22.0f * s, 0, -4.0f});
    f.Rotate("ArmRight", {22.0f * s, 0, 4.0f});
    f.Rotate("ForearmLeft", {-18.0f, 0, 0});
    f.Rotate("ForearmRight", {-18.0f, 0, 0});
    Bob(f, 0.03f * std::abs(s));
}

// Four scan poses, chosen by the float "ScanAnimID" (the state's blend value).
void ScanPose(const PoseContext& c, PoseFrame& f)
{
    // The blend is a float holding a whole number, so it is rounded and not cut off: 1.99 counts
    // as 2. Values other than 0, 1 and 2 take the last pose. The visible passenger and the X-ray
    // copy need the same value, or the hidden objects part from the limbs they belong to.
    const int id = static_cast<int>(std::lround(c.blend));
    const float sway = Wave(c);
    Bob(f, 0.004f * sway);
    switch (id) {
    case 0: // hands up
        f.Rotate("ArmLeft", {-172.0f, 0, 8.0f});
        f.Rotate("ArmRight", {-172.0f, 0, -8.0f});
        break;
    case 1: // arms out
        // The sway moves the arms between 85 and 91 degrees, up and down together, because both
        // the angle and the sway are mirrored.
        f.Rotate("ArmLeft", {0, 0, -88.0f + 3.0f * sway});
        f.Rotate("ArmRight", {0, 0, 88.0f - 3.0f * sway});
        break;
    case 2: // elbows up, hands raised
        f.Rotate("ArmLeft", {0, 0, -85.0f});
        f.Rotate("ForearmLeft", {0, 0, -90.0f});
        f.Rotate("ArmRight", {0, 0, 85.0f});
        f.Rotate("ForearmRight", {0, 0, 90.0f});
        break;
    default: // one hand up, the other out
        f.Rotate("ArmRight", {-170.0f, 0, -6.0f});
        f.Rotate("ArmLeft", {0, 0, -55.0f});
        f.Rotate("ForearmLeft", {0, 0, -35.0f});
        break;
    }
    // Shared by the four poses: the legs stand slightly apart whichever was chosen.
    f.Rotate("LegLeft", {0, 0, -6.0f});
    f.Rotate("LegRight", {0, 0, 6.0f});
}

// Glad to go: the gesture follows the scan pose the passenger held (the state's blend is
// "SuccessBlend", copied from "ScanAnimID" as the state begins): a wave, a fist pump, both
// arms up, a thumbs-up.
void SuccessPose(const PoseContext& c, PoseFrame& f)
{
    // One hop in the first half of the state: the sine reaches its top of 0.1 at phase 0.25 and is
    // back to 0 at 0.5. From there min() holds the value, so the feet stay down for the rest of
    // the gesture.
    const float hop = 0.1f * std::sin(std::min(1.0f, c.phase * 2.0f) * kTau * 0.5f);
    f.Offset("Body", {0, hop, 0});
    switch (static_cast<int>(std::lround(c.blend))) {
    case 1:
        // The absolute value of two sine waves gives four pumps, each taking the arm from -90 to
        // -150 degrees and back.
        f.Rotate("ArmRight", {-90.0f - 60.0f * std::abs(Wave(c, 2.0f)), 0, 0});
        f.Rotate("ForearmRight", {-100.0f, 0, 0});
        f.Rotate("ArmLeft", {0, 0, -10.0f});
        break;
    case 2:
        f.Rotate("ArmLeft", {-165.0f, 0, 15.0f * Wave(c, 3.0f)});
        f.Rotate("ArmRight", {-165.0f, 0, -15.0f * Wave(c, 3.0f)});
        break;
    case 3:
        f.Rotate("ArmRight", {-70.0f, 0, 0});
        f.Rotate("ForearmRight", {-70.0f, 0, 0});
        f.Rotate("ArmLeft", {0, 0, -8.0f});
        f.Rotate("Head", {-8.0f, 0, 0});
        break;
    // Pose 0 comes here, together with any number that has no case of its own, so an unexpected
    // blend still gives a wave.
    default:
        f.Rotate("ArmRight", {-160.0f, 0, -20.0f * Wave(c, 3.0f)});
        f.Rotate("ArmLeft", {0, 0, -10.0f});
        break;
    }
}

// Idle variations, played once now and then between idles: a look around, a stretch, a
// glance at the watch.
void IdleLookPose(const PoseContext& c, PoseFrame& f)
{
    // Takes the idle as its base, so the arms keep their small movement. The added turns follow a
    // full sine: the head goes 45 degrees to one side at phase 0.25, to the other at 0.75, and is
    // at 0 when the state begins and ends.
    IdlePose(c, f);
    f.Rotate("Head", {0, 45.0f * std::sin(c.phase * kTau), 0});
    f.Rotate("Torso", {0, 12.0f * std::sin(c.phase * kTau), 0});
}

void IdleStretchPose(const PoseContext& c, PoseFrame& f)
{
    // Runs from 0 up to 1 at mid-state and back to 0, so one factor both raises the arms and
    // brings them down again. The watch pose shapes its lift the same way.
    const float up = std::sin(c.phase * kTau * 0.5f);
    f.Rotate("ArmLeft", {-170.0f * up, 0, 10.0f * up});
    f.Rotate("ArmRight", {-170.0f * up, 0, -10.0f * up});
    f.Rotate("Head", {-12.0f * up, 0, 0});
    f.Offset("Body", {0, 0.03f * up, 0});
}

void IdleWatchPose(const PoseContext& c, PoseFrame& f)
{
    const float lift = std::sin(c.phase * kTau * 0.5f);
    f.Rotate("ArmLeft", {-60.0f * lift, 0, -4.0f});
    f.Rotate("ForearmLeft", {-90.0f * lift, 0, 0});
    f.Rotate("ArmRight", {0, 0, 4.0f});
    f.Rotate("Head", {20.0f * lift, 0, 0});
}

// Knocked over backwards by the officer, then lying.
void RejectPose(const PoseContext& c, PoseFrame& f)
{
    // The fall takes the first third of the state, 0.6 of its 1.8 seconds, and the passenger then
    // lies still. The next line eases it at both ends: at t = 0.25 the factor is 0.0625 * 2.5 =
    // 0.16, so Body has tipped 13 of its 82 degrees.
    const float t = std::min(1.0f, c.phase * 3.0f);
    const float e = t * t * (3.0f - 2.0f * t);
    f.Rotate("Body", {-82.0f * e, 0, 0});
    f.Offset("Body", {0, 0.12f * e, -0.2f * e});
    f.Rotate("ArmLeft", {-120.0f * e, 0, -20.0f});
    f.Rotate("ArmRight", {-120.0f * e, 0, 20.0f});
    f.Rotate("LegLeft", {-25.0f * e, 0, 0});
    f.Rotate("LegRight", {-15.0f * e, 0, 0});
}

void DownPose(const PoseContext& c, PoseFrame& f)
{
    // Holds the last frame of RejectPose by asking for it at phase 1, whatever the current phase.
    // The change from Reject to Down therefore shows no jump, and later changes to the fall carry
    // over by themselves.
    PoseContext end = c;
    end.phase = 1.0f;
    RejectPose(end, f);
}

// The officer's dive: a crouch, a flying leap forward, arms first, then on the floor.
void DivePose(const PoseContext& c, PoseFrame& f)
{
    const float p = c.phase;
    // Lean and flight overlap: the body tips over by phase 0.35 while the leap runs from 0.1 to
    // 0.6. At 0.35 the flight is half done, so Body is 0.35 + 0.25 = 0.6 up and 0.2 forward. It
    // ends 0.25 up and 0.4 forward and stays there for the rest of the state.
    const float lean = std::min(1.0f, p / 0.35f);
    const float fly = std::clamp((p - 0.1f) / 0.5f, 0.0f, 1.0f);
    f.Rotate("Body", {80.0f * lean, 0, 0});
    f.Offset("Body", {0, 0.35f * std::sin(fly * kTau * 0.5f) + 0.25f * lean, 0.4f * fly});
    f.Rotate("ArmLeft", {-170.0f * lean, 0, 0});
    f.Rotate("ArmRight", {-170.0f * lean, 0, 0});
    f.Rotate("LegLeft", {-20.0f * lean, 0, 0});
    f.Rotate("LegRight", {-35.0f * lean, 0, 0});
}

void DancePose(int kind, const PoseContext& c, PoseFrame& f)
{
    const float s = Wave(c);
    const float s2 = Wave(c, 2.0f);
    switch (kind) {
    case 1: // arms up, waving, hopping
        f.Offset("Body", {0, 0.06f * std::abs(s2), 0});
        f.Rotate("ArmLeft", {-160.0f, 0, 25.0f * s});
        // Same sign as the left arm, unlike the mirrored poses, so both arms sway to the same
        // side.
        f.Rotate("ArmRight", {-160.0f, 0, 25.0f * s});
        break;
    case 2: // swaying side to side
        f.Rotate("Body", {0, 25.0f * s, 6.0f * s});
        f.Rotate("ArmLeft", {0, 0, -70.0f - 20.0f * s2});
        f.Rotate("ArmRight", {0, 0, 70.0f + 20.0f * s2});
        f.Rotate("LegLeft", {18.0f * s, 0, 0});
        f.Rotate("LegRight", {-18.0f * s, 0, 0});
        break;
    default: // a spin with one arm up
        // One whole turn per cycle, so the end at 360 degrees meets the start at 0 and the spin
        // repeats without a break.
        f.Rotate("Body", {0, 360.0f * c.phase, 0});
        f.Rotate("ArmRight", {-165.0f, 0, 0});
        f.Rotate("ArmLeft", {0, 0, -45.0f});
        f.Offset("Body", {0, 0.04f * std::abs(s2), 0});
        break;
    }
}

// --- catalogue --------------------------------------------------------------------------------

struct CatalogueEntry {
    ProductId id;
    ProductFamily family;
    glm::vec3 euler;
};

// Takes the product's default family and falls back to TOYS for a product that has none. The other
// overload names the family outright, for entries that are to count as something else here.
CatalogueEntry E(ProductId id, glm::vec3 euler = {})
{
    return {id, DefaultProductFamily(id).value_or(ProductFamily::TOYS), euler};
}
CatalogueEntry E(ProductId id, ProductFamily family, glm::vec3 euler = {}) { return {id, family, euler}; }

// The level tells a found object's X-ray copy by its local position on its body spot, so every
// catalogue entry sits at a position of its own: a grid of 1.5 cm steps around the spot.
glm::vec3 CataloguePlace(int serial)
{
    // The columns are centred on the spot, and the rows start three steps below it. Serial 10 is
    // column 3 of row 1, so it sits at (0, -0.03), and serial 24 falls on the spot itself. No two
    // serials share a cell, even past the seventh row.
    constexpr int kColumns = 7;
    constexpr float kStep = 0.015f;
    return {kStep * static_cast<float>(serial % kColumns - kColumns / 2),
            kStep * static_cast<float>(serial / kColumns - 3), 0.0f};
}

std::shared_ptr<const Template> MakeArticleTemplate(const CatalogueEntry& entry, const std::string& where, int layer,
                                                    int serial)
{
    const glm::vec3 place = CataloguePlace(serial);
    // The body part is in the name because a product may hide in more than one place: HANDGUN is
    // listed for both torso and hips. The entry is captured by value, since the list it comes from
    // is a temporary of FillCatalogue while the template keeps this function.
    return std::make_shared<Template>(
        "Hidden_" + EnumName(entry.id) + "_" + where, [entry, layer, place](GameObject& root) {
            root.transform()->SetLocalPosition(place);
            root.transform()->SetLocalEulerAngles(entry.euler);
            root.SetLayer(layer);
            // The collider's radius of 0.08 is smaller than the 0.22 wide plate, so the lens has
            // to come near the middle of an object and not just touch its edge.
            auto* collider = root.AddComponent<SphereCollider>();
            collider->SetRadius(0.08f);
            const Color color = BagTemplates::FamilyColor(entry.family);
            GameObject* shape = Part(&root, "Shape", Block({0.22f, 0.22f, 0.06f}, 0.025f, kPixelsPerMetre),
                                     Glow(color, "Hidden" + EnumName(entry.family)), {0, 0, 0.0f});
            shape->SetLayer(layer);
            // The plate's front face is at z = 0.03, so at 0.04 the icon floats just before it,
            // turned round to face the same way as the passenger. The scale below makes it 0.2
            // wide, within the plate's 0.22.
            GameObject* icon = Group(&root, "Icon", {0, 0, 0.04f}, {0, 180.0f, 0});
            icon->transform()->SetLocalScale(glm::vec3(0.2f / (64.0f / SpriteRenderer::kPixelsPerUnit)));
            auto* sprite = icon->AddComponent<SpriteRenderer>();
            sprite->SetSprite(ProductIcons::IconSprite(entry.id));
            sprite->SetSortingOrder(10);
            icon->SetLayer(layer);
            auto* article = root.AddComponent<Article>();
            article->m_id = entry.id;
            article->m_family = entry.family;
        });
}

void Fill(std::vector<ArticleTemplate>& list, const std::vector<CatalogueEntry>& entries, const std::string& where,
          int layer, int& serial)
{
    // Empties the list first, so filling a catalogue again replaces its entries. The serial is a
    // reference and runs on from list to list, which keeps positions distinct across the whole
    // catalogue and not merely within one body part.
    list.clear();
    for (const CatalogueEntry& e : entries)
        list.push_back(MakeArticleTemplate(e, where, layer, serial++));
}

} // namespace

// Adds three fidget states around an existing idle. With `walks` set the controller also needs a
// "Walk" state and parameter, as MakeController has; the spectators' controller has neither and
// passes false.
void AddIdleVariations(AnimatorController& c, AnimatorState& idle, bool walks)
{
    // Each pair is a state and the trigger that starts it. The state's name is also its key in
    // CharacterPoses, so a new variation needs an entry there as well.
    const char* kinds[][2] = {{"IdleLook", "Fidget1"}, {"IdleStretch", "Fidget2"}, {"IdleWatch", "Fidget3"}};
    std::vector<std::string> triggers;
    for (const auto& kind : kinds) {
        c.AddParameter(kind[1], AnimatorControllerParameterType::Trigger);
        AnimatorState& variation = c.AddState(kind[0], 2.2f).SetLoop(false);
        // No cross-fades in or out (a transition under way holds every other one back, a
        // dance among them); the variations begin and end in the idle pose, so nothing jumps.
        idle.AddTransition(kind[0]).If(kind[1]).Duration(0.0f);
        variation.AddTransition("Idle").ExitTime(1.0f).Duration(0.0f);
        // A character called to walk goes at once, as from the idle.
        if (walks)
            variation.AddTransition("Walk").If("Walk").Duration(0.15f);
        triggers.emplace_back(kind[1]);
    }
    // After each full idle, one variation drawn at random, and the first idle starts at a
    // random point, so two characters do not move in step.
    idle.AddBehaviour<CharacterAnimRandom>([triggers](CharacterAnimRandom& b) { b.triggerNames = triggers; });
}

namespace {
// Makes the controller for both of a passenger's models. Their parameters and main states are the
// same, so the level can drive the two alike. The usual way is Idle, Walk, Scan, Success and Walk
// again; a rejection can cut in from any state and ends in Down.
std::shared_ptr<const AnimatorController> MakeController(bool idleVariations)
{
    auto c = std::make_shared<AnimatorController>(idleVariations ? "Passenger" : "PassengerXray");
    c->AddParameter("Walk", AnimatorControllerParameterType::Bool);
    c->AddParameter("ScanAnimID", AnimatorControllerParameterType::Float);
    c->AddParameter("IsSkeleton", AnimatorControllerParameterType::Bool);
    c->AddParameter("SuccessBlend", AnimatorControllerParameterType::Float);
    for (const char* trigger : {"Idle", "Scan", "Success", "Reject"})
        c->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
    AnimatorState& idle = c->AddState("Idle", 2.6f);
    AnimatorState& walk = c->AddState("Walk", 0.9f);
    // The named parameter reaches ScanPose as the blend, where it picks the pose.
    AnimatorState& scan = c->AddState("Scan", 2.0f).SetBlendParameter("ScanAnimID");
    AnimatorState& success = c->AddState("Success", 1.2f).SetLoop(false).SetBlendParameter("SuccessBlend");
    AnimatorState& reject = c->AddState("Reject", 1.8f).SetLoop(false);
    c->AddState("Down", 2.0f);
    // Open from any state, but not from Reject itself, so a trigger fired again during the fall
    // does not start it over.
    c->AddAnyStateTransition("Reject").If("Reject").Duration(0.08f).CanTransitionToSelf(false);
    idle.AddTransition("Walk").If("Walk").Duration(0.15f);
    walk.AddTransition("Scan").If("Scan").Duration(0.3f);
    walk.AddTransition("Idle").If("Idle").Duration(0.2f);
    scan.AddTransition("Success").If("Success").Duration(0.15f);
    scan.AddTransition("Walk").If("Walk").Duration(0.25f);
    success.AddTransition("Walk").If("Walk").Duration(0.2f);
    // The way back for a passenger who is not called to walk before the 1.2 seconds of the gesture
    // are over.
    success.AddTransition("Idle").ExitTime(1.0f).Duration(0.2f);
    // Down has no transition of its own, so the passenger stays lying there.
    reject.AddTransition("Down").ExitTime(1.0f);
    // The walk's flag is spent once the walk has led somewhere.
    idle.AddBehaviour<AnimatorBoolReset>([](AnimatorBoolReset& b) { b.boolToReset = "Walk"; });
    scan.AddBehaviour<AnimatorBoolReset>([](AnimatorBoolReset& b) { b.boolToReset = "Walk"; });
    reject.AddBehaviour<RejectedBehaviour>();
    // Idle variations in the queue for the visible body only. The X-ray copy, whose joints
    // carry the objects the lens finds, keeps the plain idle; a variation ends as soon as the
    // passenger is called to walk, so both reach the scanner in the same pose at the same time.
    if (idleVariations)
        AddIdleVariations(*c, idle, true);
    // The gladness follows the scan pose.
    success.AddBehaviour<SetRandomBlend>([](SetRandomBlend& b) { b.m_parameterName = "SuccessBlend"; });
    return c;
}
} // namespace

// --- looks ------------------------------------------------------------------------------------

const std::vector<Look>& PassengerLooks()
{
    // Filled by position, so each entry follows the order of the fields in Look. Several
    // neighbours share a type: two colours or flags swapped by mistake would still compile and
    // merely look wrong. The order of the entries counts too, since BuildSpectators picks numbers
    // 2 and 6, the student and the punk.
    static const std::vector<Look> looks = [] {
        std::vector<Look> v;
        const auto look = [&v](Look l) { v.push_back(std::move(l)); };
        look({"passenger_tourist",
              Build::Broad,
              1.0f,
              Hex(0xF2C9A5),
              false,
              Hex(0x6B4226),
              Hair::Short,
              Hex(0xFF8787),
              Hex(0xF4E4BA),
              Hex(0xFFFFFF),
              Hat::Cap,
              Hex(0x1C7ED6),
              false,
              {},
              true,
              false});
        look({"passenger_business",
              Build::Average,
              1.05f,
              Hex(0x8D5524),
              true,
              Hex(0x1A1A1A),
              Hair::Short,
              Hex(0xF8F9FA),
              Hex(0x343A40),
              Hex(0x212529),
              Hat::None,
              {},
              true,
              Hex(0x364FC7),
              false,
              true});
        look({"passenger_student",
              Build::Slim,
              0.95f,
              Hex(0xFFDBAC),
              false,
              Hex(0xE8B04B),
              Hair::Long,
              Hex(0x74C0FC),
              Hex(0x1864AB),
              Hex(0xF03E3E),
              Hat::None,
              {},
              false,
              {},
              false,
              false});
        look({"passenger_grandma",
              Build::Average,
              0.9f,
              Hex(0xF1C27D),
              false,
              Hex(0xDEE2E6),
              Hair::Bun,
              Hex(0xDA77F2),
              Hex(0x862E9C),
              Hex(0x5F3DC4),
              Hat::None,
              {},
              true,
              Hex(0xE599F7),
              true,
              false});
        look({"passenger_cowboy",
              Build::Broad,
              1.08f,
              Hex(0xC68642),
              false,
              Hex(0x5C3A21),
              Hair::Short,
              Hex(0xC92A2A),
              Hex(0x1971C2),
              Hex(0x5C3A21),
              Hat::Cowboy,
              Hex(0x8B5A2B),
              false,
              {},
              false,
              true});
        look({"passenger_artist",
              Build::Slim,
              1.0f,
              Hex(0x5C3A21),
              true,
              Hex(0x111111),
              Hair::Curly,
              Hex(0xFFD43B),
              Hex(0x2B8A3E),
              Hex(0xF8F9FA),
              Hat::Beanie,
              Hex(0xE8590C),
              false,
              {},
              false,
              false});
        look({"passenger_punk",
              Build::Average,
              1.02f,
              Hex(0xFFE0BD),
              false,
              Hex(0xE64980),
              Hair::Mohawk,
              Hex(0x212529),
              Hex(0x495057),
              Hex(0x000000),
              Hat::None,
              {},
              true,
              Hex(0x343A40),
              false,
              false});
        look({"passenger_runner",
              Build::Slim,
              1.04f,
              Hex(0x3D2314),
              true,
              Hex(0x0B0B0B),
              Hair::None,
              Hex(0x20C997),
              Hex(0x212529),
              Hex(0xFA5252),
              Hat::Cap,
              Hex(0xF8F9FA),
              false,
              {},
              false,
              false});
        return v;
    }();
    return looks;
}

const std::vector<Look>& VipLooks()
{
    // The same field order as the passengers' looks. For the crown the hat colour is also the
    // colour of its glow.
    static const std::vector<Look> looks = {
        {"vip_tycoon", Build::Broad, 1.06f, Hex(0xF2C9A5), false, Hex(0xADB5BD), Hair::Short, Hex(0xF8F9FA),
         Hex(0x212529), Hex(0x0B0B0B), Hat::TopHat, Hex(0x111111), true, Hex(0x1B1B1B), true, false},
        {"vip_star", Build::Slim, 1.02f, Hex(0x8D5524), true, Hex(0x111111), Hair::Long, Hex(0xF783AC), Hex(0xF8F9FA),
         Hex(0xFCC419), Hat::Crown, Hex(0xFCC419), true, Hex(0xE64980), true, false},
    };
    return looks;
}

// Nothing is built here: the body is made when the template runs the function. The look is copied
// into it, so the caller's own may change or go away in the meantime.
std::shared_ptr<const Template> BuildPassenger(const Look& look, int xrayLayer)
{
    return std::make_shared<Template>(
        look.name, [look, xrayLayer](GameObject& root) { BuildPassengerRoot(root, look, xrayLayer); });
}

// One template per look, in the order of PassengerLooks. The layer is fixed in each template here,
// so a different X-ray layer means building them anew.
std::vector<std::shared_ptr<const Template>> BuildPassengers(int xrayLayer)
{
    std::vector<std::shared_ptr<const Template>> out;
    for (const Look& l : PassengerLooks())
        out.push_back(BuildPassenger(l, xrayLayer));
    return out;
}

std::vector<std::shared_ptr<const Template>> BuildVips(int xrayLayer)
{
    std::vector<std::shared_ptr<const Template>> out;
    for (const Look& l : VipLooks())
        out.push_back(BuildPassenger(l, xrayLayer));
    return out;
}

void FillCatalogue(DummyCharacter& c, int articleLayer)
{
    using P = ProductId;
    using F = ProductFamily;
    // One count for the eight lists: the head's five entries take 0 to 4, the torso's six 5 to 10,
    // and so on up to 36. Adding an entry shifts the places of those after it, which does no harm
    // as long as they stay distinct.
    int serial = 0;
    Fill(c.m_headArticles,
         {E(P::GLASSES, F::JEWELRY), E(P::HEADPHONES), E(P::LIPSTICK, F::TOILETERY), E(P::RAMBOKNIFE, {0, 0, 30.0f}),
          E(P::SCISSORS, F::TOOLS)},
         "HEAD", articleLayer, serial);
    Fill(c.m_torsoArticles,
         {E(P::PHONE), E(P::BOOK, F::TOYS), E(P::CAMERA), E(P::HANDGUN), E(P::UZI), E(P::SHOTGUN, {0, 0, 35.0f})},
         "TORSO", articleLayer, serial);
    Fill(c.m_leftArmArticles, {E(P::BANANA), E(P::CLOCK, F::ELECTRONIC), E(P::KNUCLEDUSTER), E(P::AXE, {0, 0, 20.0f})},
         "LEFTARM", articleLayer, serial);
    Fill(c.m_leftForearmArticles, {E(P::RING), E(P::KEY, F::TOOLS), E(P::KATANA, {0, 0, 80.0f}), E(P::HACKSAW)},
         "LEFTFOREARM", articleLayer, serial);
    Fill(c.m_rightArmArticles, {E(P::TOOTHBRUSH), E(P::CANDY), E(P::SWORD, {0, 0, -80.0f}), E(P::NAILEDPLANK)},
         "RIGHTARM", articleLayer, serial);
    Fill(c.m_rightForearmArticles, {E(P::DIAMOND), E(P::REMOTECONTROLLER), E(P::BOW), E(P::KNUCLEDUSTER)},
         "RIGHTFOREARM", articleLayer, serial);
    Fill(c.m_hipsArticles, {E(P::DONUT), E(P::WATER), E(P::HANDGUN), E(P::CHAINSAW), E(P::ASSAULTRIFLE, {0, 0, 15.0f})},
         "HIPS", articleLayer, serial);
    Fill(c.m_vipArticles,
         {E(P::VIP_PIG, F::VIP), E(P::VIP_JEWEL, F::VIP), E(P::VIP_GOLDBAR, F::VIP), E(P::VIP_GIFT, F::VIP),
          E(P::VIP_STAR, F::VIP)},
         "VIP", articleLayer, serial);
}

// One controller for the visible passengers, made at the first call. Its twin below differs in
// having no idle variations, so a main state or transition is changed for both in MakeController.
AnimatorControllerPtr PassengerController()
{
    static const AnimatorControllerPtr controller = MakeController(true);
    return controller;
}

AnimatorControllerPtr PassengerXrayController()
{
    static const AnimatorControllerPtr controller = MakeController(false);
    return controller;
}

// The poses by name, built once for passengers, X-ray copies, officer and spectators. Each state
// name used by their controllers has an entry here, and a new state needs one too. The dances
// share one function, with the kind fixed by a small lambda.
std::shared_ptr<const PoseLibrary> CharacterPoses()
{
    static const std::shared_ptr<const PoseLibrary> library = [] {
        auto l = std::make_shared<PoseLibrary>();
        l->SetPose("Idle", IdlePose);
        l->SetPose("Walk", WalkPose);
        l->SetPose("Scan", ScanPose);
        l->SetPose("Success", SuccessPose);
        l->SetPose("IdleLook", IdleLookPose);
        l->SetPose("IdleStretch", IdleStretchPose);
        l->SetPose("IdleWatch", IdleWatchPose);
        l->SetPose("Reject", RejectPose);
        l->SetPose("Down", DownPose);
        l->SetPose("Dive", DivePose);
        l->SetPose("Dance1", [](const PoseContext& c, PoseFrame& f) { DancePose(1, c, f); });
        l->SetPose("Dance2", [](const PoseContext& c, PoseFrame& f) { DancePose(2, c, f); });
        l->SetPose("Dance3", [](const PoseContext& c, PoseFrame& f) { DancePose(3, c, f); });
        return l;
    }();
    return library;
}

// Builds a visible figure alone, with no hiding spots, no X-ray copy and no Passenger component;
// the officer and the spectators come from here. The states of the given controller should be
// named after poses in CharacterPoses, as the rig draws on that library.
GameObject* BuildCharacter(GameObject* parent, const std::string& name, const Look& look,
                           AnimatorControllerPtr controller)
{
    const Dimensions s{Width(look.build), Depth(look.build)};
    GameObject* model = Group(parent, name, {0, 0, 0});
    const Joints joints = MakeJoints(model, s, look.height);
    DressBody(joints, look, s);
    Rig(model, joints, std::move(controller));
    return model;
}

} // namespace PassengerTemplates
