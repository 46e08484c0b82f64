/*
 * Builds the look variants of the gates, body scanners and bag scanners from simple shapes and
 * registers them with the inventory. Each look is a function that adds parts to a group, and
 * tables pair these functions with customization ids. BuildLooks walks a table, builds hidden
 * models for the workplace and opens an inventory element for each; the showroom step walks the
 * same table and adds a second copy to that element, so it has to come later. In the models y is
 * the height above the floor and the front faces -z.
 */
#include "game/scene/EquipmentModels.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/meta/InventoryCustomization.h"
#include "game/scene/SceneryParts.h"

using namespace SceneryParts;

namespace {
// --- gates: a walk-through arch, posts 1.6 apart, 2.6 high ------------------------------------

void GateStart(GameObject* g)
{
    // The posts are 2.3 tall and centred at 1.15, so they stand on y = 0. The top starts at 2.45 -
    // 0.16 = 2.29 and so overlaps them by 0.01, which leaves no gap. Posts 0.3 wide at +-0.8 leave
    // an opening of 1.3.
    const MaterialPtr post = Paint(Color::Hex(0xADB5BD), "GateStartPost");
    const MaterialPtr top = Paint(Color::Hex(0x343A40), "GateStartTop");
    Part(g, "PostL", Mesh::Box({0.3f, 2.3f, 0.5f}), post, {-0.8f, 1.15f, 0});
    Part(g, "PostR", Mesh::Box({0.3f, 2.3f, 0.5f}), post, {0.8f, 1.15f, 0});
    Part(g, "Top", Mesh::Box({1.9f, 0.32f, 0.56f}), top, {0, 2.45f, 0});
    Part(g, "Lamp", Mesh::Sphere(0.12f), Glow(Color::Hex(0x51CF66), "GateLampGreen"), {0, 2.7f, -0.1f});
    Part(g, "Panel", Mesh::Box({0.08f, 0.6f, 0.3f}), Glow(Color::Hex(0x74C0FC), "GateStartPanel"), {0.96f, 1.4f, 0});
}

// The glowing parts are slightly larger than what they sit on: the stripes are 0.58 deep on posts
// of 0.56, the band 0.62 on a top of 0.6. With equal sizes the faces would coincide and flicker.
void Gate1(GameObject* g)
{
    const MaterialPtr post = Paint(Color::Hex(0x339AF0), "Gate1Post");
    const MaterialPtr white = Paint(Color::Hex(0xF8F9FA), "Gate1Top");
    const MaterialPtr glow = Glow(Color::Hex(0x99E9F2), "Gate1Glow");
    Part(g, "PostL", Mesh::RoundedBox({0.34f, 2.3f, 0.56f}, 0.12f), post, {-0.82f, 1.15f, 0});
    Part(g, "PostR", Mesh::RoundedBox({0.34f, 2.3f, 0.56f}, 0.12f), post, {0.82f, 1.15f, 0});
    Part(g, "Top", Mesh::RoundedBox({2.0f, 0.36f, 0.6f}, 0.14f), white, {0, 2.46f, 0});
    Part(g, "StripeL", Mesh::Box({0.06f, 1.9f, 0.58f}), glow, {-0.64f, 1.15f, 0});
    Part(g, "StripeR", Mesh::Box({0.06f, 1.9f, 0.58f}), glow, {0.64f, 1.15f, 0});
    Part(g, "Band", Mesh::Box({1.6f, 0.06f, 0.62f}), glow, {0, 2.28f, 0});
}

void Gate2(GameObject* g)
{
    const MaterialPtr gold = Paint(Color::Hex(0xFCC419), "Gate2Gold");
    const MaterialPtr black = Paint(Color::Hex(0x212529), "Gate2Black");
    const MaterialPtr sparkle = Glow(Color::Hex(0xFFF3BF), "Gate2Sparkle");
    Part(g, "PostL", Mesh::Box({0.3f, 2.3f, 0.5f}), gold, {-0.8f, 1.15f, 0});
    Part(g, "PostR", Mesh::Box({0.3f, 2.3f, 0.5f}), gold, {0.8f, 1.15f, 0});
    Part(g, "Top", Mesh::Box({2.1f, 0.4f, 0.6f}), black, {0, 2.48f, 0});
    Part(g, "Crown", Mesh::Cylinder(0.32f, 0.3f), gold, {0, 2.82f, 0});
    // Spaced 0.5 apart at x = -0.75, -0.25, 0.25 and 0.75. The lintel's front face is at z = -0.3,
    // so centres at -0.31 let about half of each sphere show.
    for (int i = 0; i < 4; ++i)
        Part(g, "Sparkle" + std::to_string(i), Mesh::Sphere(0.07f), sparkle,
             {-0.75f + 0.5f * static_cast<float>(i), 2.48f, -0.31f});
    Part(g, "BaseL", Mesh::Box({0.46f, 0.12f, 0.66f}), black, {-0.8f, 0.06f, 0});
    Part(g, "BaseR", Mesh::Box({0.46f, 0.12f, 0.66f}), black, {0.8f, 0.06f, 0});
}

// Two long ears with a lighter inside, standing on a point.
void BunnyEars(GameObject* g, const glm::vec3& at, float size)
{
    // The given point is where the ears start: each centre is raised by 0.55 * size, half the
    // ear's length of 1.1 * size. All measures scale with size, so with 0.6 the ears are 0.66 long
    // and stand 0.168 to each side.
    const MaterialPtr outer = Paint(Color::Hex(0xFFDEEB), "BunnyEarOuter");
    const MaterialPtr inner = Paint(Color::Hex(0xF783AC), "BunnyEarInner");
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        const glm::vec3 p = at + glm::vec3(s * 0.28f * size, 0.55f * size, 0);
        // The sign of the turn follows the side: -12 degrees about z leans the right ear towards
        // +x and +12 leans the left one towards -x, so they spread outwards.
        Part(g, side == 0 ? "EarL" : "EarR", Mesh::Capsule(0.16f * size, 1.1f * size), outer, p, {0, 0, -s * 12.0f});
        // Moved forward by 0.1 * size with a radius of 0.08 * size, the inner part reaches 0.18 *
        // size and so shows just in front of the outer ear, whose radius is 0.16 * size.
        Part(g, side == 0 ? "EarInnerL" : "EarInnerR", Mesh::Capsule(0.08f * size, 0.8f * size), inner,
             p + glm::vec3(0, 0, -0.1f * size), {0, 0, -s * 12.0f});
    }
}

void GateBunny(GameObject* g)
{
    const MaterialPtr pink = Paint(Color::Hex(0xFCC2D7), "GateBunnyPink");
    const MaterialPtr white = Paint(Color::Hex(0xFFFFFF), "GateBunnyWhite");
    Part(g, "PostL", Mesh::Capsule(0.2f, 2.4f), pink, {-0.8f, 1.2f, 0});
    Part(g, "PostR", Mesh::Capsule(0.2f, 2.4f), pink, {0.8f, 1.2f, 0});
    Part(g, "Top", Mesh::RoundedBox({2.0f, 0.42f, 0.5f}, 0.2f), white, {0, 2.45f, 0});
    Part(g, "Face", Mesh::Sphere(0.32f), white, {0, 2.8f, 0});
    // Nose and eyes are placed on the surface of the face, a sphere of radius 0.32 centred at y =
    // 2.8. An eye, for instance, is 0.11 aside, 0.08 up and 0.28 forward, about 0.31 from that
    // centre. Resizing or moving the face means moving them too.
    Part(g, "Nose", Mesh::Sphere(0.06f), Paint(Color::Hex(0xF06595), "BunnyNose"), {0, 2.78f, -0.31f});
    Part(g, "EyeL", Mesh::Sphere(0.045f), Paint(Color::Hex(0x212529), "BunnyEye"), {-0.11f, 2.88f, -0.28f});
    Part(g, "EyeR", Mesh::Sphere(0.045f), Paint(Color::Hex(0x212529), "BunnyEye"), {0.11f, 2.88f, -0.28f});
    // The ears start at 3.0, inside the face, whose top is at 3.12, so they look attached.
    BunnyEars(g, {0, 3.0f, 0}, 0.6f);
}

void GateWood(GameObject* g)
{
    const MaterialPtr bark = Paint(Color::Hex(0x8B5A2B), "GateWoodBark");
    const MaterialPtr plank = Paint(Color::Hex(0xC08552), "GateWoodPlank");
    const MaterialPtr leaves = Paint(Color::Hex(0x40C057), "GateWoodLeaves");
    Part(g, "PostL", Mesh::Cylinder(0.2f, 2.4f), bark, {-0.8f, 1.2f, 0});
    Part(g, "PostR", Mesh::Cylinder(0.2f, 2.4f), bark, {0.8f, 1.2f, 0});
    // A cylinder stands upright by default; the turn of 90 degrees about z lays it across the
    // posts, where its 2.3 of length spans x = -1.15 to 1.15.
    Part(g, "Beam", Mesh::Cylinder(0.22f, 2.3f), bark, {0, 2.45f, 0}, {0, 0, 90.0f});
    Part(g, "Sign", Mesh::Box({1.2f, 0.34f, 0.06f}), plank, {0, 2.1f, -0.22f});
    Part(g, "LeavesL", Mesh::Sphere(0.32f), leaves, {-0.9f, 2.65f, 0});
    Part(g, "LeavesR", Mesh::Sphere(0.26f), leaves, {0.85f, 2.62f, 0.05f});
}

// --- body scanners: a booth 2.3 wide, 2.9 high ---------------------------------------------

struct BoothColors {
    // Filled by position in the looks below. The five members have the same type, so swapping two
    // values still compiles and just paints the wrong part.
    Color panel, top, base, glass, glow;
};

// The shared booth: a base disc, two side panels, a roof, a tinted back pane, a light strip.
void Booth(GameObject* g, const std::string& look, const BoothColors& c, bool roundedRoof)
{
    // The look's name prefixes the material names, which keeps one booth's materials apart from
    // another's. The base ends at 0.16, exactly where the panels begin (1.36 - 1.2), and the
    // panels end at 2.56, where the flat roof begins.
    const MaterialPtr panel = Paint(c.panel, look + "Panel");
    const MaterialPtr top = Paint(c.top, look + "Top");
    Part(g, "Base", Mesh::Cylinder(1.15f, 0.16f), Paint(c.base, look + "Base"), {0, 0.08f, 0});
    Part(g, "PanelL", Mesh::RoundedBox({0.32f, 2.4f, 1.4f}, 0.12f), panel, {-0.98f, 1.36f, 0});
    Part(g, "PanelR", Mesh::RoundedBox({0.32f, 2.4f, 1.4f}, 0.12f), panel, {0.98f, 1.36f, 0});
    // The rounded roof is a cylinder laid along x and squashed to 0.6 in depth. It is centred on
    // the panels' top edge, so it rises to 2.56 + 0.75 = 3.31, while the flat one ends at 2.92.
    // Parts placed on top of a booth depend on this choice.
    if (roundedRoof)
        Part(g, "Roof", Mesh::Cylinder(0.75f, 2.3f), top, {0, 2.56f, 0}, {0, 0, 90.0f}, {1.0f, 1.0f, 0.6f});
    else
        Part(g, "Roof", Mesh::RoundedBox({2.3f, 0.36f, 1.5f}, 0.14f), top, {0, 2.74f, 0});
    const MaterialPtr glass = Material::Create("Unlit/Transparent", look + "Glass");
    glass->SetColor(c.glass);
    // The panels' inner faces are at +-0.82, a gap of 1.64; at 1.66 wide the pane reaches 0.01
    // into each and leaves no slit.
    Part(g, "BackPane", Mesh::Box({1.66f, 2.3f, 0.05f}), glass, {0, 1.35f, 0.66f});
    Part(g, "LightStrip", Mesh::Box({1.7f, 0.07f, 0.08f}), Glow(c.glow, look + "Light"), {0, 2.5f, -0.7f});
}

void ScannerStart(GameObject* g)
{
    Booth(g, "ScannerStart",
          {Color::Hex(0xCED4DA), Color::Hex(0x495057), Color::Hex(0x868E96), Color(0.45f, 0.7f, 1.0f, 0.35f),
           Color::Hex(0x4DABF7)},
          false);
}

void Scanner1(GameObject* g)
{
    Booth(g, "Scanner1",
          {Color::Hex(0xF1F3F5), Color::Hex(0xDEE2E6), Color::Hex(0xADB5BD), Color(0.6f, 0.95f, 1.0f, 0.3f),
           Color::Hex(0x3BC9DB)},
          true);
    const MaterialPtr glow = Glow(Color::Hex(0x66D9E8), "Scanner1Stripe");
    Part(g, "StripeL", Mesh::Box({0.05f, 2.0f, 0.05f}), glow, {-0.8f, 1.36f, -0.7f});
    Part(g, "StripeR", Mesh::Box({0.05f, 2.0f, 0.05f}), glow, {0.8f, 1.36f, -0.7f});
}

void Scanner2(GameObject* g)
{
    Booth(g, "Scanner2",
          {Color::Hex(0x212529), Color::Hex(0x343A40), Color::Hex(0x495057), Color(0.9f, 0.4f, 1.0f, 0.3f),
           Color::Hex(0xF06595)},
          true);
    const MaterialPtr pink = Glow(Color::Hex(0xF783AC), "Scanner2Neon");
    const MaterialPtr violet = Glow(Color::Hex(0x9775FA), "Scanner2Violet");
    // Bands at heights 0.6, 1.3 and 2.0, each 0.02 larger than the panel in width and depth so
    // that they stand out on all its sides. The two sides take opposite colours: pink, violet,
    // pink on the left and violet, pink, violet on the right.
    for (int i = 0; i < 3; ++i) {
        const float y = 0.6f + 0.7f * static_cast<float>(i);
        Part(g, "NeonL" + std::to_string(i), Mesh::Box({0.34f, 0.06f, 1.42f}), i % 2 ? violet : pink, {-0.98f, y, 0});
        Part(g, "NeonR" + std::to_string(i), Mesh::Box({0.34f, 0.06f, 1.42f}), i % 2 ? pink : violet, {0.98f, y, 0});
    }
}

void ScannerBunny(GameObject* g)
{
    Booth(g, "ScannerBunny",
          {Color::Hex(0xFCC2D7), Color::Hex(0xFFFFFF), Color::Hex(0xFF922B), Color(1.0f, 0.8f, 0.9f, 0.35f),
           Color::Hex(0xF783AC)},
          true);
    // At y = 3.0 the ears start inside the rounded roof, which reaches 3.31. With the flat roof,
    // which ends at 2.92, they would hover.
    BunnyEars(g, {0, 3.0f, 0}, 0.9f);
    Part(g, "Tail", Mesh::Sphere(0.22f), Paint(Color::Hex(0xFFFFFF), "ScannerBunnyTail"), {0, 1.0f, 0.72f});
    Part(g, "Carrot", Mesh::Capsule(0.09f, 0.5f), Paint(Color::Hex(0xFF922B), "Carrot"), {1.0f, 2.9f, -0.4f},
         {0, 0, 60.0f});
}

// Built without Booth, since its walls are made of planks, but it keeps the booth's main measures:
// walls at +-0.98 from 0.16 to 2.56 and the same back pane. A change to the booth's size has to be
// repeated here.
void ScannerWood(GameObject* g)
{
    const MaterialPtr bark = Paint(Color::Hex(0x8B5A2B), "ScannerWoodBark");
    const MaterialPtr plank = Paint(Color::Hex(0xC08552), "ScannerWoodPlank");
    Part(g, "Base", Mesh::Box({2.4f, 0.16f, 1.6f}), bark, {0, 0.08f, 0});
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.98f : 0.98f;
        const std::string s = side == 0 ? "L" : "R";
        // Three planks per wall at z = -0.46, 0 and 0.46. Each is 0.44 deep, which leaves gaps of
        // 0.02 between them; the middle one has the bark colour.
        for (int i = 0; i < 3; ++i)
            Part(g, "Plank" + s + std::to_string(i), Mesh::Box({0.3f, 2.4f, 0.44f}), i % 2 ? bark : plank,
                 {x, 1.36f, -0.46f + 0.46f * static_cast<float>(i)});
    }
    Part(g, "Roof", Mesh::Cylinder(0.3f, 2.6f), bark, {0, 2.72f, 0}, {0, 0, 90.0f});
    Part(g, "Moss", Mesh::Sphere(0.36f), Paint(Color::Hex(0x40C057), "ScannerWoodMoss"), {-0.9f, 2.95f, 0});
    const MaterialPtr glass = Material::Create("Unlit/Transparent", "ScannerWoodGlass");
    glass->SetColor(Color(0.8f, 1.0f, 0.7f, 0.25f));
    Part(g, "BackPane", Mesh::Box({1.66f, 2.3f, 0.05f}), glass, {0, 1.35f, 0.66f});
    Part(g, "Lantern", Mesh::Sphere(0.12f), Glow(Color::Hex(0xFFD43B), "ScannerWoodLantern"), {0, 2.4f, -0.6f});
}

// --- bag scanners: frames around the X-ray tunnel's two openings and a crest ---------------

struct FrameLook {
    // Also filled by position: frame, crest, accent.
    Color frame, crest, accent;
};

// The tunnel's openings are at x = +-1.3, its roof about 2.95 high: a frame stands just
// outside each opening (posts at its front and back edges, a lintel over the belt) and the
// crest sits along the roof's front edge, where the player's camera sees it.
void TunnelFrames(GameObject* g, const std::string& look, const FrameLook& c, bool rounded)
{
    const MaterialPtr frame = Paint(c.frame, look + "Frame");
    for (int side = 0; side < 2; ++side) {
        // A post is 0.26 wide, so at 1.45 it covers 1.32 to 1.58 and stays clear of the opening at
        // 1.3.
        const float x = side == 0 ? -1.45f : 1.45f;
        const std::string s = side == 0 ? "L" : "R";
        for (int edge = 0; edge < 2; ++edge) {
            const float z = edge == 0 ? -1.08f : 1.08f;
            // Centred at 1.05 + 0.46 = 1.51, a post covers 0.46 to 2.56 in height. The 0.46 is
            // half of 0.92, the belt height that ShowroomTunnel uses, so the posts start halfway
            // up the base and not on the floor.
            Part(g, "Post" + s + std::to_string(edge),
                 rounded ? Mesh::RoundedBox({0.26f, 2.1f, 0.26f}, 0.1f) : Mesh::Box({0.26f, 2.1f, 0.26f}), frame,
                 {x, 1.05f + 0.92f * 0.5f, z});
        }
        Part(g, "Lintel" + s, rounded ? Mesh::RoundedBox({0.28f, 0.3f, 2.4f}, 0.1f) : Mesh::Box({0.28f, 0.3f, 2.4f}),
             frame, {x, 2.72f, 0});
    }
    Part(g, "Crest", Mesh::RoundedBox({2.7f, 0.3f, 0.14f}, 0.06f), Paint(c.crest, look + "Crest"), {0, 3.02f, -1.1f});
    // Thicker than the crest and set 0.01 further forward, the band ends at z = -1.19 against the
    // crest's -1.17, so it shows on the front.
    Part(g, "CrestBand", Mesh::Box({2.3f, 0.07f, 0.16f}), Glow(c.accent, look + "Accent"), {0, 3.02f, -1.11f});
}

void BagScannerStart(GameObject* g)
{
    TunnelFrames(g, "BagScannerStart", {Color::Hex(0x868E96), Color::Hex(0x495057), Color::Hex(0x4DABF7)}, false);
}

void BagScanner1(GameObject* g)
{
    TunnelFrames(g, "BagScanner1", {Color::Hex(0xF1F3F5), Color::Hex(0xFFFFFF), Color::Hex(0x3BC9DB)}, true);
    Part(g, "Dome", Mesh::Sphere(0.2f), Glow(Color::Hex(0x66D9E8), "BagScanner1Dome"), {0, 3.25f, -1.05f});
}

void BagScanner2(GameObject* g)
{
    TunnelFrames(g, "BagScanner2", {Color::Hex(0xFCC419), Color::Hex(0x212529), Color::Hex(0xFFD43B)}, false);
    // Hazard stripes and bolts: the heavy-duty look.
    const MaterialPtr black = Paint(Color::Hex(0x212529), "BagScanner2Stripe");
    // Only the front posts, at z = -1.08, are striped. The bars are 0.3 wide and deep against the
    // post's 0.26, so they wrap around it, at heights 0.9, 1.4 and 1.9.
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.45f : 1.45f;
        for (int i = 0; i < 3; ++i)
            Part(g, std::string("Hazard") + (side == 0 ? "L" : "R") + std::to_string(i), Mesh::Box({0.3f, 0.08f, 0.3f}),
                 black, {x, 0.9f + 0.5f * static_cast<float>(i), -1.08f}, {0, 0, 30.0f});
    }
    const MaterialPtr steel = Paint(Color::Hex(0xADB5BD), "BagScanner2Bolt");
    // Spread over the crest at x = -1.2, -0.4, 0.4 and 1.2, just in front of its face.
    for (int i = 0; i < 4; ++i)
        Part(g, "Bolt" + std::to_string(i), Mesh::Sphere(0.06f), steel,
             {-1.2f + 0.8f * static_cast<float>(i), 3.02f, -1.18f});
}

void BagScannerBunny(GameObject* g)
{
    TunnelFrames(g, "BagScannerBunny", {Color::Hex(0xFCC2D7), Color::Hex(0xFFFFFF), Color::Hex(0xF783AC)}, true);
    BunnyEars(g, {0, 3.1f, -0.6f}, 0.7f);
    Part(g, "Tail", Mesh::Sphere(0.25f), Paint(Color::Hex(0xFFFFFF), "BagScannerBunnyTail"), {1.6f, 2.2f, 0});
}

// Repeats the positions of TunnelFrames with round logs: posts at x = +-1.45, z = +-1.08 and a
// height of 1.51, lintels at 2.72. If those frames move, these numbers must follow. The lintels
// are turned about x to lie along z, the crest about z to lie along x.
void BagScannerWood(GameObject* g)
{
    const MaterialPtr bark = Paint(Color::Hex(0x8B5A2B), "BagScannerWoodBark");
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.45f : 1.45f;
        const std::string s = side == 0 ? "L" : "R";
        Part(g, "Post" + s + "0", Mesh::Cylinder(0.15f, 2.1f), bark, {x, 1.51f, -1.08f});
        Part(g, "Post" + s + "1", Mesh::Cylinder(0.15f, 2.1f), bark, {x, 1.51f, 1.08f});
        Part(g, "Lintel" + s, Mesh::Cylinder(0.16f, 2.4f), bark, {x, 2.72f, 0}, {90.0f, 0, 0});
    }
    Part(g, "Crest", Mesh::Cylinder(0.17f, 2.8f), bark, {0, 3.05f, -1.1f}, {0, 0, 90.0f});
    Part(g, "Sign", Mesh::Box({1.1f, 0.3f, 0.05f}), Paint(Color::Hex(0xC08552), "BagScannerWoodSign"),
         {0, 3.05f, -1.3f});
    Part(g, "Leaves", Mesh::Sphere(0.3f), Paint(Color::Hex(0x40C057), "BagScannerWoodLeaves"), {1.3f, 3.2f, -1.0f});
}

// Ties a customization id to the function that adds its parts to an empty group. The function
// decides neither place nor visibility; the code that walks the tables does.
struct Look {
    CustomizationID id;
    void (*build)(GameObject*);
};

// Each table serves both the workplace models and the showroom copies, so a new look needs just
// one row here. Ids must be unique within a table, because the showroom finds the matching element
// by id.
constexpr Look kGates[] = {{CustomizationID::GATE_START, GateStart},
                           {CustomizationID::GATE_1, Gate1},
                           {CustomizationID::GATE_2, Gate2},
                           {CustomizationID::GATE_BUNNY, GateBunny},
                           {CustomizationID::GATE_WOOD, GateWood}};
constexpr Look kScanners[] = {{CustomizationID::SCANNER_START, ScannerStart},
                              {CustomizationID::SCANNER_1, Scanner1},
                              {CustomizationID::SCANNER_2, Scanner2},
                              {CustomizationID::SCANNER_BUNNY, ScannerBunny},
                              {CustomizationID::SCANNER_WOOD, ScannerWood}};
constexpr Look kBagScanners[] = {{CustomizationID::BAGSCANNER_START, BagScannerStart},
                                 {CustomizationID::BAGSCANNER_1, BagScanner1},
                                 {CustomizationID::BAGSCANNER_2, BagScanner2},
                                 {CustomizationID::BAGSCANNER_BUNNY, BagScannerBunny},
                                 {CustomizationID::BAGSCANNER_WOOD, BagScannerWood}};

// The equipment shop's stand-in for the bag scenery's X-ray tunnel, which the bag scanner
// looks dress: the shell around the belt, in the bag scenery's dimensions.
void ShowroomTunnel(GameObject* g)
{
    const MaterialPtr shell = Paint(Color::Hex(0xE9EEF2), "ShowroomTunnelShell");
    const MaterialPtr band = Paint(Color::Hex(0x2F80ED), "ShowroomTunnelBand");
    const MaterialPtr dark = Paint(Color::Hex(0x343A40), "ShowroomTunnelBelt");
    // The other heights are built on these two: the roof's underside is at 0.92 + 1.7 = 2.62 and
    // its top at 2.96, which is what the frames and crests are made to fit. Changing them here
    // alone would make the showroom differ from the looks' measures.
    const float bottom = 0.92f;
    const float height = 1.7f;
    Part(g, "Base", Mesh::Box({4.2f, bottom, 1.3f}), dark, {0, bottom * 0.5f, 0});
    Part(g, "Belt", Mesh::Box({4.4f, 0.06f, 1.2f}), Paint(Color::Hex(0x212529), "ShowroomBeltTop"), {0, bottom, 0});
    Part(g, "Back", Mesh::Box({2.5f, height, 0.14f}), shell, {0, bottom + height * 0.5f, 0.98f});
    Part(g, "Roof", Mesh::RoundedBox({2.8f, 0.34f, 2.2f}, 0.1f), shell, {0, bottom + height + 0.17f, 0});
    Part(g, "RoofBand", Mesh::Box({2.82f, 0.08f, 2.22f}), band, {0, bottom + height + 0.05f, 0});
    const MaterialPtr glass = Material::Create("Unlit/Transparent", "ShowroomTunnelGlass");
    glass->SetColor(Color(0.55f, 0.8f, 1.0f, 0.22f));
    // Shorter than the opening by 0.2 and raised by 0.1, so the pane runs from 1.12 to 2.62: its
    // top meets the roof and a slot stays open above the belt.
    Part(g, "Glass", Mesh::Box({2.5f, height - 0.2f, 0.03f}), glass, {0, bottom + height * 0.5f + 0.1f, -0.98f});
}

void ShowroomPlinth(GameObject* g, const glm::vec3& size)
{
    // The corner radius must stay below half the height. For a height of 0.06 it is 0.027 instead
    // of 0.05. The plinth is also sunk by 0.02, so it spans -0.02 to 0.04 and its underside does
    // not coincide with the floor.
    Part(g, "Plinth", Mesh::RoundedBox(size, std::min(0.05f, size.y * 0.45f)),
         Paint(Color::Hex(0xD0D7E1), "ShowroomPlinth"), {0, size.y * 0.5f - 0.02f, 0});
}

template <std::size_t N>
void BuildLooks(GameObject* holder, const Look (&looks)[N], std::vector<CustomizationElement>& list)
{
    // Appends one new element per look and does not clear the list, so a second run on the same
    // list would register each look twice.
    for (const Look& look : looks) {
        GameObject* model = Group(holder, EnumName(look.id), {0, 0, 0});
        look.build(model);
        // Hidden until the inventory shows the worn one at scene start.
        model->SetActive(false);
        CustomizationElement element;
        element.custoID = look.id;
        element.itemObjects.emplace_back(model);
        list.push_back(std::move(element));
    }
}

// Adds a second object to every look of `list`: its copy in the showroom holder.
template <std::size_t N>
void BuildShowroomLooks(GameObject* holder, const Look (&looks)[N], std::vector<CustomizationElement>& list)
{
    // Expects BuildLooks to have filled the list from the same table. For a look without an
    // element the copy is still built, but it stays hidden and the inventory does not learn of it.
    for (const Look& look : looks) {
        GameObject* model = Group(holder, EnumName(look.id), {0, 0, 0});
        look.build(model);
        model->SetActive(false);
        for (CustomizationElement& element : list)
            if (element.custoID == look.id)
                element.itemObjects.emplace_back(model);
    }
}
} // namespace

// Builds three displays, each with a fixed stand and the full set of looks on it. The plinths and
// the tunnel are not entered in the inventory's elements, so they stay visible whichever look is
// worn. The inventory's lists must already hold the workplace models.
GameObject* BuildEquipmentShowroom(GameObject* hall, InventoryCustomization& inventory)
{
    // Along the hall's left wall, out of the menu camera's sight; the pieces face the hall's
    // middle (+x), the equipment shop's cameras stand there.
    GameObject* showroom = Group(hall, "Showroom", {0, 0, 0});
    // A turn of -90 degrees about y takes the models' front from -z to +x.
    const float yaw = -90.0f;
    GameObject* scanners = Group(showroom, "BodyScanners", EquipmentLayout::kShowroomScanner, {0, yaw, 0});
    ShowroomPlinth(scanners, {2.8f, 0.06f, 2.0f});
    GameObject* gates = Group(showroom, "Gates", EquipmentLayout::kShowroomGate, {0, yaw, 0});
    ShowroomPlinth(gates, {2.6f, 0.06f, 1.2f});
    GameObject* bagScanners = Group(showroom, "BagScanners", EquipmentLayout::kShowroomBagScanner, {0, yaw, 0});
    // The bag scanner looks are only frames and a crest, so they need a tunnel to stand around;
    // the other looks are complete and just get a plinth.
    ShowroomTunnel(bagScanners);
    BuildShowroomLooks(scanners, kScanners, inventory.m_scanners);
    BuildShowroomLooks(gates, kGates, inventory.m_gates);
    BuildShowroomLooks(bagScanners, kBagScanners, inventory.m_bagScanners);
    return showroom;
}

// Creates the inventory component and fills its lists with the workplace models. The managers
// object is used at once and must not be null, while either root may be: its looks are then left
// out and the matching lists stay empty. Each call creates another inventory.
EquipmentModels BuildEquipmentModels(GameObject* managers, GameObject* passengerRoot, GameObject* bagRoot)
{
    EquipmentModels out;
    out.inventory = managers->CreateChild("InventoryCustomization")->AddComponent<InventoryCustomization>();
    if (passengerRoot) {
        GameObject* equipment = Group(passengerRoot, "Equipment", {0, 0, 0});
        out.gates = Group(equipment, "Gates", EquipmentLayout::kGate);
        out.bodyScanners = Group(equipment, "BodyScanners", EquipmentLayout::kBodyScanner);
        BuildLooks(out.gates, kGates, out.inventory->m_gates);
        BuildLooks(out.bodyScanners, kScanners, out.inventory->m_scanners);
    }
    if (bagRoot) {
        // Placed at the root's own origin, so the frames fit only if the tunnel there is centred
        // on the same point.
        out.bagScanners = Group(bagRoot, "BagScannerLooks", {0, 0, 0});
        BuildLooks(out.bagScanners, kBagScanners, out.inventory->m_bagScanners);
    }
    return out;
}

// Finds the roots in the scene by path and passes them to the overload above, then adds the
// showroom if there is a hall.
EquipmentModels BuildEquipmentModels(Scene& scene)
{
    GameObject* managers = scene.Find("Managers");
    GameObject* passengers = scene.Find("World/Workplace/ScanPassengersScenery");
    GameObject* bags = scene.Find("World/Workplace/ScanLuggagesScenery");
    // Created when absent, because the other overload uses it without a check.
    if (!managers)
        managers = scene.CreateObject("Managers");
    // One missing scenery is enough for the warning, but the build goes on with the other one.
    // With no bag scenery, for example, gates and body scanners are complete, while the showroom's
    // tunnel stands without a frame.
    if (!passengers || !bags)
        Log::Warning(
            "BuildEquipmentModels: no passenger or bag scenery under World/Workplace; their looks are missing");
    EquipmentModels out = BuildEquipmentModels(managers, passengers, bags);
    // Must follow the call above, whose elements the showroom copies are added to.
    if (GameObject* hall = scene.Find("World/HomeScenery"))
        out.showroom = BuildEquipmentShowroom(hall, *out.inventory);
    return out;
}
