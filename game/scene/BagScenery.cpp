/*
 * Builds the bag X-ray level in code: the belt and its scanner tunnel, the control desk, the
 * instruction board, a studio for the X-ray picture, and the HUD. The first BuildBagScenery
 * creates the level manager, then passes a BagScenery record through the helpers, which read what
 * earlier steps stored in it and add their own results. That makes the order of calls matter: the
 * desk needs the level manager, and the studio's camera needs the render texture made with the
 * tunnel. While the level runs, BeltMotor ties the belt's texture to the moving bags, and
 * BagRulesBoard refills the board's icons.
 */
#include "game/scene/BagScenery.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/core/BagLevelData.h"
#include "game/core/ContentDatabase.h"
#include "game/core/GameManager.h"
#include "game/core/StateManager.h"
#include "game/levels/ButtonFeedback.h"
#include "game/levels/bags/ConveyorBelt.h"
#include "game/levels/bags/ConveyorBeltManager.h"
#include "game/levels/bags/DeskObject.h"
#include "game/levels/bags/DesktopManager.h"
#include "game/levels/bags/DestroyLuggageTrigger.h"
#include "game/levels/bags/LuggagesScanLevelManager.h"
#include "game/levels/bags/LuggagesXrayManager.h"
#include "game/presentation/AnswerButtonsHint.h"
#include "game/presentation/InGameView.h"
#include "game/scene/LevelViewsScene.h"
#include "game/presentation/InstructionsMovement.h"
#include "game/presentation/StarProgressBar.h"
#include "game/scene/BagTemplates.h"
#include "game/scene/CanvasScene.h"
#include "game/scene/FlowScene.h"
#include "game/scene/LevelBoard.h"
#include "game/scene/SceneryParts.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/UiBuilder.h"

using namespace SceneryParts;

namespace {
// With its centre at -7 and a length of 38, the belt spans x = -26 to x = 12. The destroy trigger
// at x = 11 has to stay inside that span, so check it when changing either number.
constexpr float kBeltLength = 38.0f;
constexpr float kBeltCentreX = -7.0f; // the belt reaches far back, where the row waits
constexpr float kSlatLength = 0.5f;   // world units per repeat of the belt's texture

// Keeps the belt's texture in step with the row of bags: the belt scrolls by exactly what
// the bags parent moved since the previous frame.
class BeltMotor : public Component {
public:
    // Both references are set by BuildFloorAndBelt right after the component is added. Update does
    // nothing while either of them is empty.
    Ref<ConveyorBelt> m_belt;
    Ref<GameObject> m_follow;

    void Update() override
    {
        ConveyorBelt* belt = m_belt.get();
        GameObject* follow = m_follow.get();
        if (!belt || !follow)
            return;
        const float x = follow->transform()->position().x;
        const float dt = Time::deltaTime();
        // Speed is distance over time: a parent that moves from x = -2.50 to x = -2.45 in 0.02 s
        // gives 2.5 units per second. The first frame has no earlier position to compare with, and
        // a frame of zero length would divide by zero, so both give a speed of 0.
        belt->Speed = (m_hasLast && dt > 0.0f) ? (x - m_lastX) / dt : 0.0f;
        m_lastX = x;
        m_hasLast = true;
    }

private:
    float m_lastX = 0.0f;
    // Stays false until one position has been recorded. Without it the first frame would measure
    // from x = 0 and make the texture jump.
    bool m_hasLast = false;
};

// The rules on the instruction board: the current bag level's objective icons, refreshed as
// each bag level begins.
class BagRulesBoard : public RulesBoard {
protected:
    // Walks from the game manager to the current level's data, and any missing link ends in a null
    // `bags`. The board is then given an empty list, so icons of an earlier level are not left
    // standing.
    void Refresh() override
    {
        const GameManager* gm = GameManager::Instance();
        const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
        const LevelData* data = level ? level->CurrentLevelData() : nullptr;
        const BagLevelData* bags = data ? data->As<BagLevelData>() : nullptr;
        Show(bags ? bags->m_objectiveSprites : std::vector<SpritePtr>{});
    }
};

// --- world ----------------------------------------------------------------------------------

void BuildFloorAndBelt(GameObject* root, GameObject* bagsParent)
{
    Part(root, "Floor", Mesh::Box({34.0f, 0.04f, 10.0f}), Paint(Color::Hex(0xC8D3DC), "ScanFloor"),
         {-6.0f, 0.0f, 1.0f});
    // The lane is 0.005 thicker than the floor at the same height, so its top lies slightly above
    // the floor's and the two surfaces do not flicker against each other.
    Part(root, "FloorLane", Mesh::Box({34.0f, 0.045f, 2.2f}), Paint(Color::Hex(0xAFC0CE), "ScanFloorLane"),
         {-6.0f, 0.0f, 0.0f});

    // The belt is turned half a turn about y: its texture then scrolls the way the bags go.
    auto beltMaterial = Material::Create("Standard", "BeltSurface");
    beltMaterial->SetColor(Color::Hex(0x3A3F47));
    beltMaterial->SetMainTexture(std::make_shared<Texture2D>("belt_slat"));
    // One repeat per slat: 38 / 0.5 = 76 repeats along the belt. ConveyorBelt receives the same
    // slat length below, so the scale and the scrolling have to be changed together through
    // kSlatLength.
    beltMaterial->SetMainTextureScale({kBeltLength / kSlatLength, 1.0f});
    // The box is 0.2 thick and placed by its centre, so lowering it by 0.1 brings its upper face
    // exactly to kBeltTop, the height at which the bags stand.
    GameObject* belt = Part(root, "Belt", Mesh::Box({kBeltLength, 0.2f, 1.3f}), beltMaterial,
                            {kBeltCentreX, BagLayout::kBeltTop - 0.1f, 0.0f}, {0, 180.0f, 0});
    auto* conveyor = belt->AddComponent<ConveyorBelt>();
    conveyor->m_textureUnitLength = kSlatLength;
    auto* motor = belt->AddComponent<BeltMotor>();
    motor->m_belt = conveyor;
    motor->m_follow = bagsParent;

    const MaterialPtr metal = Paint(Color::Hex(0xB8C2CC), "BeltMetal");
    const MaterialPtr dark = Paint(Color::Hex(0x2B3036), "BeltFrame");
    GameObject* frame = Group(root, "BeltFrame", {kBeltCentreX, 0, 0});
    Part(frame, "RailNear", Mesh::Box({kBeltLength, 0.14f, 0.08f}), metal, {0, BagLayout::kBeltTop + 0.02f, -0.69f});
    Part(frame, "RailFar", Mesh::Box({kBeltLength, 0.14f, 0.08f}), metal, {0, BagLayout::kBeltTop + 0.02f, 0.69f});
    // Legs are 0.72 high with their centre at 0.36, so they reach from the ground to the belt's
    // underside (0.92 - 0.2). They stand 3.9 apart, from x = -17.5 to x = 17.6 within the frame,
    // which covers the belt's 38 units.
    for (int i = 0; i < 10; ++i)
        Part(frame, "Leg" + std::to_string(i), Mesh::Box({0.12f, 0.72f, 1.2f}), dark,
             {-kBeltLength * 0.5f + 1.5f + 3.9f * static_cast<float>(i), 0.36f, 0});
    // A cylinder stands upright by default; the quarter turn about x lays each roller across the
    // belt, one at either end.
    for (int end = 0; end < 2; ++end)
        Part(frame, end == 0 ? "RollerBack" : "RollerFront", Mesh::Cylinder(0.13f, 1.32f), metal,
             {(end == 0 ? -1.0f : 1.0f) * kBeltLength * 0.5f, BagLayout::kBeltTop - 0.1f, 0}, {90.0f, 0, 0});
}

// Stores the render texture in `out.xrayTexture`, so this has to run before BuildXrayStudio, which
// sets it as its camera's target.
void BuildTunnelAndScreen(GameObject* root, BagScenery& out)
{
    const MaterialPtr shell = Paint(Color::Hex(0xE9EEF2), "TunnelShell");
    const MaterialPtr band = Paint(Color::Hex(0x2F80ED), "TunnelBand");
    const MaterialPtr glass = Material::Create("Unlit/Transparent", "TunnelGlass");
    glass->SetColor(Color(0.55f, 0.8f, 1.0f, 0.22f));
    GameObject* tunnel = Group(root, "ScannerTunnel", {0, 0, 0});
    // Heights in the tunnel are counted from the belt's surface, so the whole tunnel follows when
    // kBeltTop changes.
    const float bottom = BagLayout::kBeltTop;
    const float height = 1.7f;
    Part(tunnel, "Back", Mesh::Box({2.5f, height, 0.14f}), shell, {0, bottom + height * 0.5f, 0.98f});
    Part(tunnel, "Roof", Mesh::RoundedBox({2.8f, 0.34f, 2.2f}, 0.1f), shell, {0, bottom + height + 0.17f, 0});
    Part(tunnel, "RoofBand", Mesh::Box({2.82f, 0.08f, 2.22f}), band, {0, bottom + height + 0.05f, 0});
    // The pane is on the player's side (negative z) and mostly transparent, so a bag stopped in
    // the tunnel stays visible through it.
    Part(tunnel, "Glass", Mesh::Box({2.5f, height - 0.2f, 0.03f}), glass, {0, bottom + height * 0.5f + 0.1f, -0.98f});
    Part(tunnel, "GlassFrame", Mesh::Box({2.6f, 0.08f, 0.06f}), band, {0, bottom + 0.14f, -0.98f});
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.3f : 1.3f;
        // The y scale of 0.35 shrinks the 1.8 high pillar to 0.63. Centred 1.4 above the belt, it
        // hangs from about 1.08 upwards and leaves the way open below for the bags.
        Part(tunnel, side == 0 ? "PillarBack" : "PillarFront", Mesh::Box({0.12f, height + 0.1f, 2.1f}), shell,
             {x, bottom + height * 0.5f + 0.55f, 0}, {}, {1.0f, 0.35f, 1.0f});
        Part(tunnel, side == 0 ? "Lamp0" : "Lamp1", Mesh::Sphere(0.09f), Glow(Color::Hex(0x7CFC9A), "TunnelLamp"),
             {x, bottom + height + 0.4f, -0.9f});
    }

    // The monitor over the tunnel shows what the X-ray camera films.
    out.xrayTexture = std::make_shared<RenderTexture>(640, 400, "XrayView");
    const MaterialPtr screen = Material::Create("Unlit/Texture", "ScannerScreen");
    screen->SetMainTexture(out.xrayTexture);
    GameObject* monitor = Group(root, "ScannerScreen", BagLayout::kScreenCentre);
    Part(monitor, "Frame", Mesh::RoundedBox({2.72f, 1.78f, 0.16f}, 0.06f), Paint(Color::Hex(0x1E232A), "ScreenFrame"),
         {0, 0, 0.1f});
    // The quad's 2.5 by 1.56 is close to the texture's 640 by 400 (both about 1.6 to 1), which
    // keeps the picture from looking stretched. Change the two sizes together.
    Part(monitor, "Picture", Mesh::Quad({2.5f, 1.56f}), screen, {0, 0, 0.0f});
    Part(monitor, "Stand", Mesh::Box({0.22f, 0.5f, 0.14f}), Paint(Color::Hex(0x1E232A), "ScreenStand"),
         {0, -1.05f, 0.14f});
}

// `cap` is an output: the caller's pointer is passed on to BuildAnswerButton, and BuildDesk hands
// the resulting renderer to the level manager.
ButtonFeedback* BuildDeskButton(GameObject* desk, const char* name, bool approve, const glm::vec3& at,
                                MeshRenderer*& cap)
{
    Part(desk, std::string(name) + "Base", Mesh::Cylinder(0.42f, 0.08f), Paint(Color::Hex(0x2B3036), "ButtonBase"),
         at + glm::vec3(0, 0.04f, 0));
    return BuildAnswerButton(desk, name, approve, at, AnswerButtonLook{}, cap);
}

// Picks a model by the item's name and builds it with its origin on the desk's surface. A name
// without a branch here still gets a placeholder box and a warning, so new content shows up before
// its model exists.
void BuildDeskItem(GameObject* desk, const DesktopItem& item, const glm::vec3& at)
{
    GameObject* object = Group(desk, item.item, at);
    const std::string& n = item.item;
    if (n == "desk_coffee_mug") {
        const MaterialPtr mug = Paint(Color::Hex(0xF76707), "Mug");
        Part(object, "Cup", Mesh::Cylinder(0.1f, 0.22f), mug, {0, 0.11f, 0});
        Part(object, "Handle", Mesh::RoundedBox({0.05f, 0.12f, 0.03f}, 0.012f), mug, {0.12f, 0.12f, 0});
        Part(object, "Coffee", Mesh::Cylinder(0.085f, 0.01f), Paint(Color::Hex(0x5C3D2E), "Coffee"), {0, 0.215f, 0});
    } else if (n == "desk_plant") {
        Part(object, "Pot", Mesh::Cylinder(0.12f, 0.2f), Paint(Color::Hex(0xC2703D), "PlantPot"), {0, 0.1f, 0});
        const MaterialPtr leaf = Paint(Color::Hex(0x40C057), "PlantLeaf");
        Part(object, "Leaves", Mesh::Sphere(0.17f), leaf, {0, 0.3f, 0}, {}, {1.0f, 1.2f, 1.0f});
        Part(object, "Leaf", Mesh::Sphere(0.1f), leaf, {0.08f, 0.44f, 0});
    } else if (n == "desk_lamp") {
        const MaterialPtr body = Paint(Color::Hex(0x495057), "LampBody");
        Part(object, "Foot", Mesh::Cylinder(0.11f, 0.03f), body, {0, 0.015f, 0});
        Part(object, "Arm", Mesh::Box({0.03f, 0.34f, 0.03f}), body, {0, 0.18f, 0}, {0, 0, 12.0f});
        Part(object, "Shade", Mesh::Cylinder(0.09f, 0.12f), Paint(Color::Hex(0xFCC419), "LampShade"),
             {-0.05f, 0.36f, 0}, {0, 0, 60.0f});
    } else if (n == "desk_family_photo") {
        Part(object, "Frame", Mesh::Box({0.26f, 0.2f, 0.03f}), Paint(Color::Hex(0x8D6E63), "PhotoFrame"), {0, 0.11f, 0},
             {-12.0f, 0, 0});
        // Tilted by the same -12 degrees as the frame and moved slightly towards the player, so
        // that the picture lies in front of the frame's face instead of inside it.
        Part(object, "Photo", Mesh::Quad({0.2f, 0.14f}), Glow(Color::Hex(0x91A7FF), "Photo"), {0, 0.112f, -0.02f},
             {-12.0f, 0, 0});
    } else {
        Log::Warning("[Bag Scenery] desk item '" + n + "' has no model of its own; it is shown as a small box");
        Part(object, "Box", Mesh::RoundedBox({0.18f, 0.18f, 0.18f}, 0.03f), Paint(Color::Hex(0xADB5BD), "DeskBox"),
             {0, 0.09f, 0});
    }
    // Every item gets the same collider whatever its model, so a new branch above needs no
    // collider of its own as long as its model roughly fits 0.34 by 0.5 by 0.34.
    auto* collider = object->AddComponent<BoxCollider>();
    collider->SetSize({0.34f, 0.5f, 0.34f});
    collider->SetCenter({0, 0.22f, 0});
    object->AddComponent<DeskObject>();
    // Items the player does not own yet stay in the scene, hidden, for the shop to show.
    object->SetActive(item.isUnlocked);
}

// Expects `out.levelManager` to be set, because the button caps and the hint are wired to it
// without a check. Fills in `out.approve`, `out.reject` and `out.desk`.
void BuildDesk(GameObject* root, BagScenery& out)
{
    // The console sits at the root's origin, so BagLayout positions can be used for its children
    // unchanged.
    GameObject* console = Group(root, "ControlDesk", {0, 0, 0});
    Part(console, "Top", Mesh::RoundedBox({3.8f, 0.1f, 1.0f}, 0.04f), Paint(Color::Hex(0xDEE2E6), "DeskTop"),
         {0, 0.9f, -1.65f});
    Part(console, "Front", Mesh::Box({3.7f, 0.86f, 0.9f}), Paint(Color::Hex(0x34495E), "DeskFront"),
         {0, 0.43f, -1.65f});
    Part(console, "Stripe", Mesh::Box({3.72f, 0.06f, 0.92f}), Paint(Color::Hex(0x2F80ED), "DeskStripe"),
         {0, 0.7f, -1.65f});
    // The desk's front is the bottom of the level's picture: the checkpoint's sign, a
    // hazard band and a kick plate make it a desk rather than an empty slab.
    MaterialPtr emblem = Material::Create("Unlit/Transparent", "DeskEmblem");
    emblem->SetColor(Color::White());
    emblem->SetMainTexture(std::make_shared<Texture2D>("DeskEmblem", "emoji:1f6e1-fe0f"));
    Part(console, "Emblem", Mesh::Quad({0.46f, 0.46f}), emblem, {0, 0.4f, -2.125f});
    Part(console, "EmblemPlate", Mesh::RoundedBox({0.62f, 0.56f, 0.02f}, 0.08f),
         Paint(Color::Hex(0xF1F3F5), "DeskPlate"), {0, 0.4f, -2.1f});
    // Five blocks on each side of the emblem, from x = 0.55 to x = 1.11 and mirrored. Their
    // spacing equals their width of 0.14, so they touch and form one band; even k is yellow and
    // odd k dark, which puts yellow at both ends.
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 5; ++k)
            Part(console, "Hazard" + std::to_string(side * (k + 1)), Mesh::Box({0.14f, 0.09f, 0.02f}),
                 Paint(k % 2 ? Color::Hex(0x212529) : Color::Hex(0xFCC419), "DeskHazard"),
                 {side * (0.55f + 0.14f * static_cast<float>(k)), 0.4f, -2.1f});
    Part(console, "KickPlate", Mesh::Box({3.72f, 0.12f, 0.92f}), Paint(Color::Hex(0x1F2A37), "DeskKickPlate"),
         {0, 0.06f, -1.64f});
    MeshRenderer* okCap = nullptr;
    MeshRenderer* noCap = nullptr;
    // The layout gives the buttons a height of 1.0 while the desk's top face is at 0.95. Taking
    // off 0.05 sets their bases on the desk.
    out.approve = BuildDeskButton(console, "approve", true, BagLayout::kApproveButton - glm::vec3(0, 0.05f, 0), okCap);
    out.reject = BuildDeskButton(console, "reject", false, BagLayout::kRejectButton - glm::vec3(0, 0.05f, 0), noCap);
    out.levelManager->m_okBtnRenderer = okCap;
    out.levelManager->m_noBtnRenderer = noCap;

    // The hand that points at both buttons while the very first bag waits (day 1).
    MaterialPtr handPicture = Material::Create("Unlit/Transparent", "HintHand");
    handPicture->SetColor(Color::White());
    handPicture->SetMainTexture(std::make_shared<Texture2D>("HintHand", "emoji:1f447"));
    const glm::vec3 above(0, 0.62f, -0.05f);
    GameObject* hand = Part(console, "HintHand", Mesh::Quad({0.55f, 0.55f}), handPicture,
                            BagLayout::kApproveButton + above, {30.0f, 0, 0});
    hand->SetActive(false);
    // The hint sits on the console, which stays active, and not on the hand, which starts hidden.
    // Its two positions use the hand's own offset above the buttons, in the console's space.
    auto* hint = console->AddComponent<AnswerButtonsHint>();
    hint->m_levelManager = out.levelManager;
    hint->m_hand = hand;
    hint->m_firstButton = BagLayout::kApproveButton + above;
    hint->m_secondButton = BagLayout::kRejectButton + above;

    // The group's height of 0.95 is the desk's top face, so a spot with y = 0 stands directly on
    // it.
    GameObject* desk = Group(root, "Desk", {0, 0.95f, 0});
    out.desk = desk->AddComponent<DesktopManager>();
    const ContentDatabase* content = ContentDatabase::Current();
    // Without content the desk keeps its DesktopManager but has no items. Item placement is the
    // last step, so nothing else is skipped by returning here.
    if (!content)
        return;
    // Spots are filled in list order: front right, front left, back right, back left. Locked items
    // use up a spot too, because they are built and only hidden.
    const glm::vec3 spots[] = {{1.6f, 0, -1.85f}, {-1.6f, 0, -1.85f}, {1.6f, 0, -1.4f}, {-1.6f, 0, -1.4f}};
    const auto& items = content->DesktopItems().PlayerDesktopItems;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i >= std::size(spots)) {
            Log::Warning("[Bag Scenery] the desk has room for " + std::to_string(std::size(spots)) + " items; '" +
                         items[i].item + "' is not placed");
            // Goes on instead of leaving the loop, so each item that finds no room is named in the
            // log: with six items, the fifth and the sixth.
            continue;
        }
        BuildDeskItem(desk, items[i], spots[i]);
    }
}

void BuildInstructionsBoard(GameObject* root, BagScenery& out)
{
    LevelBoardLook look;
    look.position = BagLayout::kBoardPosition;
    look.hideState = GameState::LUGGAGES_SCAN;
    look.showState = GameState::INSTRUCTIONS;
    const LevelBoard board = BuildLevelBoard(root, look);
    auto* rules = board.rules->AddComponent<BagRulesBoard>();
    // The icons are read again on entering either state, so they follow the level data when the
    // next level starts. The slots and their height come from the same board and look built above,
    // so the two stay in agreement.
    rules->m_refreshStates = {GameState::LUGGAGES_SCAN_INTRO, GameState::INSTRUCTIONS};
    rules->m_slotY = look.slotY;
    rules->m_slots.assign(board.slots.begin(), board.slots.end());
    out.board = board.movement;
}

// Needs the render texture from BuildTunnelAndScreen. `xrayParent` is an output that the caller
// passes to the level manager as the parent of the X-ray row.
void BuildXrayStudio(GameObject* root, BagScenery& out, GameObject*& xrayParent)
{
    GameObject* studio = Group(root, "XrayStudio", BagLayout::kXrayStudio);
    GameObject* mover = Group(studio, "XrayBelt", {0, 0, 0});
    // Starts one bag spacing (2.5) before the studio's centre, just as BagsParent starts one
    // spacing before the stop. The two rows have to keep the same offset, or the monitor would
    // show a different place in the row than the tunnel.
    xrayParent = Group(studio, "XrayBagsParent", {-BagLayout::kSpawnOffset, 0, 0});
    out.xray = mover->AddComponent<LuggagesXrayManager>();
    out.xray->m_xrayBagParent = xrayParent;

    GameObject* cameraObject = Group(studio, "XrayCamera", {0, 0, -6.0f});
    // The camera stands on the negative z side and looks along +z, the same direction as the
    // player, so left and right on the monitor match the belt.
    cameraObject->transform()->LookAt(studio->transform()->TransformPoint({0, 0, 0}));
    out.xrayCamera = cameraObject->AddComponent<Camera>();
    out.xrayCamera->SetOrthographic(true);
    out.xrayCamera->SetOrthographicSize(0.85f);
    out.xrayCamera->SetTargetTexture(out.xrayTexture);
    out.xrayCamera->SetClearFlags(CameraClearFlags::SolidColor);
    out.xrayCamera->SetBackgroundColor(Color(0.02f, 0.05f, 0.12f, 1.0f));
    // Only bit 8 is set, so the camera draws nothing but the X-ray layer. Anything meant for the
    // monitor has to be put on that layer, as is done for the plate below.
    out.xrayCamera->SetCullingMask(1u << kXrayLayer);
    out.xrayCamera->SetDepth(-10.0f);
    // A faint grid plate behind the bags, like a scanner's picture.
    GameObject* plate =
        Part(studio, "XrayPlate", Mesh::Quad({4.0f, 2.4f}), Glow(Color::Hex(0x0B1F3A), "XrayPlate"), {0, 0, 1.5f});
    plate->SetLayer(kXrayLayer);
}
} // namespace

// --- HUD ------------------------------------------------------------------------------------

InGameView* BuildInGameView(GameObject* canvas)
{
    using namespace UiBuilder;
    InGameView* view = AddView<InGameView>(canvas, "InGameView", UIView::LUGGAGES_SCAN);
    view->m_imgTemplate = InGameView::DefaultPictoTemplate();
    GameObject* root = view->gameObject();
    GameObject* safe = AddSafeArea(root);
    BuildHudTopBar(view, safe, 48.0f);

    // The rules of the level as pictograms.
    GameObject* pictos = AddPanel(safe, "Instructions", UiRect::At(UiAnchor::Top, {760.0f, 130.0f}, {0, -150.0f}));
    // The row spaces and centres its children itself, so the number of pictograms can differ from
    // level to level without any positions being set.
    auto* row = pictos->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(18.0f);
    row->SetChildAlignment(TextAnchor::MiddleCenter);

    // The four answer feedbacks: banners under the desk, where they hide neither the X-ray
    // picture nor the buttons, seen for a second.
    AddAnswerBanners(root, UiRect::At(UiAnchor::Bottom, {760.0f, 130.0f}, {0, 330.0f}));
    // The mistake line belongs to the safe area, while the banners above hang from the view's
    // root, so the two bottom offsets are measured from different parents.
    AddMistakeLine(safe, UiRect::At(UiAnchor::Bottom, {980.0f, 120.0f}, {0, 196.0f}));
    return view;
}

// --- the scenery ----------------------------------------------------------------------------

BagScenery BuildBagScenery(Scene& scene, GameObject* bagRoot, GameObject* managers, GameObject* uiCanvas)
{
    BagScenery out;
    // The layer is named before the templates and the studio camera use its index.
    Layers::Define(kXrayLayer, kXrayLayerName);
    // A missing root or manager host is replaced by a new object, so the scenery can also be built
    // in a scene without the flow's objects.
    out.root = bagRoot ? bagRoot : scene.CreateObject("ScanLuggagesScenery");
    GameObject* host = managers ? managers : scene.CreateObject("Managers");

    // Created before the scenery because the belt manager, the desk and the X-ray mover are all
    // given this pointer below.
    out.levelManager = host->CreateChild("LuggagesScanLevelManager")->AddComponent<LuggagesScanLevelManager>();
    LuggagesScanLevelManager* level = out.levelManager;
    level->SpawnOffset = BagLayout::kSpawnOffset;
    level->m_wrongArticleFeedback = XrayLevelManager::DefaultWrongArticleFeedback();
    level->m_wrongArticleMaterial = Material::Create("Unlit/Transparent", "WrongArticle");
    level->m_wrongArticleMaterial->SetColor(Color(1.0f, 0.16f, 0.16f, 0.95f));
    // Without content the list stays empty and the level manager receives no templates. With
    // content, a bag model that is not known makes Build throw, which ends the scene's build here.
    if (const ContentDatabase* content = ContentDatabase::Current())
        out.bagTemplates = BagTemplates::Build(content->Bags(), kXrayLayer);
    level->m_bagTemplates = out.bagTemplates;

    GameObject* beltObject = Group(out.root, "BeltManager", {0, 0, 0});
    // The name comes from ConveyorBeltManager's own constant, which keeps the object and the
    // manager in agreement if it is renamed.
    GameObject* stop = Group(beltObject, ConveyorBeltManager::kStopTriggerName, BagLayout::kStopPosition);
    auto* stopCollider = stop->AddComponent<BoxCollider>();
    stopCollider->SetIsTrigger(true);
    stopCollider->SetSize({0.3f, 1.2f, 1.2f});
    // Half the collider's height of 1.2, so the trigger begins at the belt's surface and rises
    // from there. In x it covers only 0.3 around the stop.
    stopCollider->SetCenter({0, 0.6f, 0});
    // One spacing before the stop: x = 0 - 2.5 = -2.5, at the height of the belt. Moving this
    // object carries the row of bags, and BeltMotor reads its position.
    GameObject* bagsParent =
        Group(out.root, "BagsParent", BagLayout::kStopPosition - glm::vec3(BagLayout::kSpawnOffset, 0, 0));
    out.belt = beltObject->AddComponent<ConveyorBeltManager>();
    out.belt->m_bagsParent = bagsParent;
    out.belt->m_levelManager = level;
    level->m_normalObjectsParent = bagsParent;

    // One unit before the belt's end at x = 12, so a bag meets the trigger while it is still on
    // the belt.
    GameObject* destroy = Group(out.root, "DestroyTrigger", {11.0f, BagLayout::kBeltTop, 0});
    auto* destroyCollider = destroy->AddComponent<BoxCollider>();
    destroyCollider->SetIsTrigger(true);
    destroyCollider->SetSize({0.6f, 3.0f, 3.0f});
    destroyCollider->SetCenter({0, 1.5f, 0});
    destroy->AddComponent<DestroyLuggageTrigger>();

    // The order matters from here on: the tunnel makes the texture for the studio's camera, and
    // the board has to exist before it is handed to the level manager.
    BuildFloorAndBelt(out.root, bagsParent);
    BuildTunnelAndScreen(out.root, out);
    BuildDesk(out.root, out);
    BuildInstructionsBoard(out.root, out);
    level->m_instructionsObjectScript = out.board;
    GameObject* xrayParent = nullptr;
    BuildXrayStudio(out.root, out, xrayParent);
    out.xray->m_levelManager = level;
    level->m_xrayObjectsParent = xrayParent;

    // Without a canvas no HUD is built and `out.hud` stays null, so callers have to check it.
    if (uiCanvas)
        out.hud = BuildInGameView(uiCanvas);
    return out;
}

BagScenery BuildBagScenery(Scene& scene, const FlowScene& flow)
{
    BagScenery out = BuildBagScenery(scene, flow.bagRoot, scene.Find("Managers"), scene.Find(kUiCanvasName));
    // Without a game manager the scenery is still complete, but the level manager and the X-ray
    // script are then reachable only through the returned record.
    if (GameManager* gm = flow.gameManager) {
        gm->m_luggagesScanLevelManager = out.levelManager;
        gm->m_luggagesXrayScript = out.xray;
    }
    return out;
}
