/*
 * Builds the check-in level: counter, scale, belts, rules board, level manager and, when there is
 * a canvas, its three screens. The builders share one CheckinScenery: each reads what earlier
 * steps stored there and adds its own objects, so the order of calls matters. The gameplay data
 * and the suitcase templates come first, then the level manager, whose fields the world builders
 * fill in. Once built, suitcases move through the belts by changing parent: send position,
 * transfer riders, hall riders, then the destroy trigger.
 */
#include "game/scene/CheckinScenery.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AirportData.h"
#include "game/core/ContentDatabase.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/LuggageCheckLevelData.h"
#include "game/core/LuggagesCheckData.h"
#include "game/core/StateManager.h"
#include "game/levels/ButtonFeedback.h"
#include "game/levels/XrayLevelManager.h"
#include "game/levels/bags/ConveyorBelt.h"
#include "game/levels/bags/ConveyorBeltChangeTrigger.h"
#include "game/levels/bags/DestroyLuggageTrigger.h"
#include "game/levels/bags/ObjectsSpawner.h"
#include "game/levels/checkin/LuggageToCheck.h"
#include "game/levels/checkin/LuggagesCheckLevelManager.h"
#include "game/presentation/InstructionsMovement.h"
#include "game/presentation/IntroLuggagesCheckView.h"
#include "game/presentation/LuggagesCheckInstructionsView.h"
#include "game/presentation/LuggagesCheckView.h"
#include "game/scene/CanvasScene.h"
#include "game/scene/FlowScene.h"
#include "game/scene/LevelBoard.h"
#include "game/scene/LevelViewsScene.h"
#include "game/scene/SceneryParts.h"
#include "game/scene/ScreenStyle.h"
#include "game/scene/SuitcaseTemplates.h"
#include "game/scene/UiBuilder.h"

using namespace SceneryParts;

namespace {
constexpr float kBeltSpeed = 1.6f;     // world units per second
// At the belt speed of 1.6 this puts background suitcases 1.6 * 2.4 = 3.84 units apart; changing
// either value changes the gap.
constexpr float kSpawnCooldown = 2.4f; // seconds between two background suitcases
constexpr float kSlatLength = 0.5f;    // world units per repeat of a belt's texture
// The belts, their triggers and the spawner are all placed from this z and from kTransferX, so
// moving either constant keeps the chain of belts joined.
constexpr float kHallBeltZ = 6.0f;
constexpr float kTransferX = 3.6f;

// The weight rule's pictogram names: a scale with an arrow below or above the limit.
constexpr const char* kWeightLessSprite = "weight_less_than";
constexpr const char* kWeightMoreSprite = "weight_more_than";

// --- the instruction board ------------------------------------------------------------------

// The rules on the board: the current check-in level's pictograms (destination, colour,
// weight), refreshed as each check-in level begins.
class CheckInRulesBoard : public RulesBoard {
public:
    // Shared with the level manager and the views. When it is null the colour pictogram is left
    // out and the other rules still show.
    std::shared_ptr<const LuggagesCheckData> m_data;

protected:
    void Refresh() override
    {
        // Any link of this chain may be null: no game manager, no active level, no level data, or
        // no check-in rules in it. The list then stays empty and Show still runs with it.
        const GameManager* gm = GameManager::Instance();
        const LevelManager* level = gm ? gm->ActiveLevelManager() : nullptr;
        const LevelData* data = level ? level->CurrentLevelData() : nullptr;
        const LuggageCheckLevelData* rules = data ? data->As<LuggageCheckLevelData>() : nullptr;
        std::vector<SpritePtr> sprites;
        if (rules && rules->HasDestinationRule()) {
            // gm needs no check of its own here: rules can be non-null only if gm was. The empty
            // list is tested first, so GetDestinationData is never asked to choose from no
            // destinations, and a destination without an airport file adds no picture.
            const GameData* game = gm->GetGameData();
            if (game && !game->destinationsList.empty())
                if (const AirportData* airport = game->GetDestinationData(rules->levelDestination).destinationFile)
                    sprites.push_back(airport->pictoSprite);
        }
        if (rules && rules->HasColorRule() && m_data)
            if (const CheckColorData* color = m_data->GetColorData(rules->luggagesColor))
                sprites.push_back(color->UiPicto);
        // Two signs cover the weight rule: LESS_THAN takes the "less" sign and any other status
        // the "more" sign. The board shows the sign alone, without the limit's number.
        if (rules && rules->HasWeightRule())
            sprites.push_back(ScreenStyle::Named(
                rules->weightStatus == WeightStatus::LESS_THAN ? kWeightLessSprite : kWeightMoreSprite, 100.0f));
        Show(sprites);
    }
};

// Needs out.data to be set already. It stores the board's movement in out.board, which the caller
// hands to the level manager afterwards.
void BuildInstructionsBoard(GameObject* root, CheckinScenery& out)
{
    LevelBoardLook look;
    look.position = CheckInLayout::kBoardPosition;
    look.header = Color::Hex(0xF2882E);
    look.headerMaterial = "CheckInBoardHeader";
    look.hideState = GameState::LUGGAGES_CHECK;
    look.showState = GameState::LUGGAGES_CHECK_INSTRUCTIONS;
    look.slotY = 0.12f;
    const LevelBoard board = BuildLevelBoard(root, look);
    auto* rules = board.rules->AddComponent<CheckInRulesBoard>();
    rules->m_data = out.data;
    rules->m_refreshStates = {GameState::LUGGAGES_CHECK_INTRO, GameState::LUGGAGES_CHECK_INSTRUCTIONS};
    // The same slot height goes to the board's look and to the rules script, so pictograms placed
    // later line up with the slots as built.
    rules->m_slotY = look.slotY;
    rules->m_slots.assign(board.slots.begin(), board.slots.end());
    out.board = board.movement;
}

// --- the world ------------------------------------------------------------------------------

ButtonFeedback* BuildDeskButton(GameObject* desk, const char* name, bool approve, const glm::vec3& at,
                                MeshRenderer*& cap)
{
    // The base is 0.08 high and its centre is raised by half of that, so it stands on `at`, the
    // same point the button itself is built from.
    Part(desk, std::string(name) + "Base", Mesh::Cylinder(0.42f, 0.08f), Paint(Color::Hex(0x2B3036), "ButtonBase"),
         at + glm::vec3(0, 0.04f, 0));
    return BuildAnswerButton(desk, name, approve, at, AnswerButtonLook{}, cap);
}

// Fills in the level manager's button renderers, so the manager must exist before this runs. The
// parts stack from the floor: the front reaches 0.86 and the top spans 0.85 to 0.95, overlapping
// by 0.01 so that no gap shows. The printer, 0.22 high and centred at 1.06, rests exactly on 0.95.
void BuildCounter(GameObject* root, CheckinScenery& out)
{
    GameObject* counter = Group(root, "Counter", {0, 0, 0});
    Part(counter, "Top", Mesh::RoundedBox({3.8f, 0.1f, 1.0f}, 0.04f), Paint(Color::Hex(0xEDE4D3), "CounterTop"),
         {0, 0.9f, -1.65f});
    Part(counter, "Front", Mesh::Box({3.7f, 0.86f, 0.9f}), Paint(Color::Hex(0x7A4E2D), "CounterFront"),
         {0, 0.43f, -1.65f});
    // The stripe is 0.02 wider and deeper than the front, so it stands out by 0.01 on each side;
    // with equal sizes the faces would coincide and flicker.
    Part(counter, "Stripe", Mesh::Box({3.72f, 0.06f, 0.92f}), Paint(Color::Hex(0xF2882E), "CounterStripe"),
         {0, 0.7f, -1.65f});
    // A boarding-pass printer and a screen on the counter, the officer's side.
    Part(counter, "Printer", Mesh::RoundedBox({0.5f, 0.22f, 0.34f}, 0.04f), Paint(Color::Hex(0x495057), "Printer"),
         {1.55f, 1.06f, -1.5f});
    Part(counter, "Screen", Mesh::RoundedBox({0.7f, 0.45f, 0.05f}, 0.03f), Paint(Color::Hex(0x212529), "CounterScreen"),
         {-1.5f, 1.25f, -1.35f}, {-10.0f, 20.0f, 0});
    // Each desk button returns its cap's renderer through the reference argument, and both are
    // passed to the level manager below. The Button feedbacks themselves go out through the
    // scenery.
    MeshRenderer* okCap = nullptr;
    MeshRenderer* noCap = nullptr;
    out.approve =
        BuildDeskButton(counter, "approve", true, CheckInLayout::kApproveButton - glm::vec3(0, 0.05f, 0), okCap);
    out.reject =
        BuildDeskButton(counter, "reject", false, CheckInLayout::kRejectButton - glm::vec3(0, 0.05f, 0), noCap);
    out.levelManager->m_okBtnRenderer = okCap;
    out.levelManager->m_noBtnRenderer = noCap;
}

// The scale's group stands on the floor (y = 0) and takes only x and z from the check position,
// while "CheckPosition" keeps the full height, since that is where the level manager places a
// suitcase.
void BuildScale(GameObject* root, CheckinScenery& out)
{
    const glm::vec3 at = CheckInLayout::kCheckPosition;
    GameObject* scale = Group(root, "Scale", {at.x, 0, at.z});
    Part(scale, "Base", Mesh::RoundedBox({1.9f, 0.3f, 1.1f}, 0.06f), Paint(Color::Hex(0x5F6B77), "ScaleBase"),
         {0, 0.15f, 0});
    Part(scale, "Rim", Mesh::Box({1.96f, 0.04f, 1.16f}), Paint(Color::Hex(0xF2882E), "ScaleRim"), {0, 0.3f, 0});
    // The plate is 0.12 thick, so a centre 0.06 below kPlateTop puts its upper face exactly at
    // kPlateTop. Keep the offset at half the thickness if the plate changes.
    GameObject* plate = Part(scale, "Plate", Mesh::RoundedBox({1.75f, 0.12f, 0.95f}, 0.03f),
                             Paint(Color::Hex(0xC9D1D9), "ScalePlate"), {0, CheckInLayout::kPlateTop - 0.06f, 0});
    out.levelManager->m_balanceBase = plate;
    out.levelManager->m_checkPositionTransform = Group(root, "CheckPosition", at);

    // The weight display on its post, beside the scale, facing the player.
    GameObject* post = Group(root, "WeightPost", {at.x + 1.25f, 0, at.z - 0.1f});
    Part(post, "Pole", Mesh::Cylinder(0.05f, 1.2f), Paint(Color::Hex(0x495057), "WeightPole"), {0, 0.6f, 0});
    GameObject* screen = Group(post, "WeightScreen", {0, 1.35f, 0});
    Part(screen, "Frame", Mesh::RoundedBox({0.78f, 0.44f, 0.1f}, 0.04f), Paint(Color::Hex(0x212529), "WeightFrame"),
         {0, 0, 0.04f});
    // The player is on the -z side. The frame's front face lies at 0.04 - 0.05 = -0.01, so the
    // display at -0.02 sits 0.01 in front of it; further back it would be hidden inside the frame.
    GameObject* display = Part(screen, "Display", Mesh::Quad({0.66f, 0.32f}),
                               Glow(Color::Hex(0x51CF66), "WeightDisplay"), {0, 0, -0.02f});
    out.weightDisplay = display->GetComponent<MeshRenderer>();
    out.levelManager->weightIndicatorRenderer = out.weightDisplay;
}

// A belt centred on `centre`, running along its right direction (`yaw` turns it), `length`
// long, carrying the children of `riders`.
ConveyorBelt* BuildBelt(GameObject* root, const std::string& name, const glm::vec3& centre, float length, float yaw,
                        GameObject* riders)
{
    // Each belt creates its own surface material because the texture scale depends on the length:
    // 5.8 units give 11.6 repeats and 20 units give 40, so the slats look equally long on all
    // belts.
    auto surface = Material::Create("Standard", name + "Surface");
    surface->SetColor(Color::Hex(0x3A3F47));
    surface->SetMainTexture(std::make_shared<Texture2D>("belt_slat"));
    surface->SetMainTextureScale({length / kSlatLength, 1.0f});
    // The box is 0.16 thick and lowered by half of that, which puts the running surface at
    // centre.y. The rails and the skirt are children of the belt and turn with its yaw.
    GameObject* belt =
        Part(root, name, Mesh::Box({length, 0.16f, 1.1f}), surface, centre + glm::vec3(0, -0.08f, 0), {0, yaw, 0});
    const MaterialPtr metal = Paint(Color::Hex(0xB8C2CC), "BeltMetal");
    Part(belt, "RailNear", Mesh::Box({length, 0.1f, 0.06f}), metal, {0, 0.06f, -0.58f});
    Part(belt, "RailFar", Mesh::Box({length, 0.1f, 0.06f}), metal, {0, 0.06f, 0.58f});
    // The skirt hangs from the belt's underside: 0.08 is half the belt's thickness and the other
    // term half the skirt's own height. Its top lies at centre.y - 0.16 and its bottom at -0.06
    // for any belt height, just under the floor. Belts must be higher than 0.1 for the height to
    // stay positive.
    Part(belt, "Skirt", Mesh::Box({length, centre.y - 0.1f, 1.0f}), Paint(Color::Hex(0x2B3036), "BeltSkirt"),
         {0, -(centre.y - 0.1f) * 0.5f - 0.08f, 0});
    auto* conveyor = belt->AddComponent<ConveyorBelt>();
    conveyor->Speed = kBeltSpeed;
    // The conveyor gets the same slat length as the texture scale above, so both agree on how much
    // belt one repeat covers.
    conveyor->m_textureUnitLength = kSlatLength;
    // The riders are a separate group, not children of the belt object, so the belt's yaw does not
    // turn them.
    conveyor->m_objectsToMoveParent = riders;
    return conveyor;
}

// `at` is the middle of the trigger's bottom face: the collider's centre is raised by half its
// height. A trigger placed at the belt top with height 1.5 covers the space from the running
// surface to 1.5 above it.
GameObject* Trigger(GameObject* root, const std::string& name, const glm::vec3& at, const glm::vec3& size)
{
    GameObject* trigger = Group(root, name, at);
    auto* collider = trigger->AddComponent<BoxCollider>();
    collider->SetIsTrigger(true);
    collider->SetSize(size);
    collider->SetCenter({0, size.y * 0.5f, 0});
    return trigger;
}

// A belt carries whatever is under its riders object, so handing a suitcase on means giving it a
// new parent. The send position doubles as the first belt's riders. The hall riders are shared by
// the transfer trigger and the spawner, so checked-in and background suitcases leave the same way.
// The level manager and the suitcase templates must be set before this runs.
void BuildBelts(GameObject* root, CheckinScenery& out)
{
    const float top = CheckInLayout::kBeltTop;
    // Checked-in suitcases land on the send position and become its children: it is what the
    // check-in belt carries.
    GameObject* send = Group(root, "SendPosition", CheckInLayout::kSendPosition);
    out.levelManager->m_conveyorBeltSendTransform = send;
    GameObject* transferRiders = Group(root, "TransferBeltRiders", {0, 0, 0});
    GameObject* hallRiders = Group(root, "HallBeltRiders", {0, 0, 0});
    BuildBelt(root, "CheckInBelt", {0.9f, top, CheckInLayout::kSendPosition.z}, 5.8f, 0.0f, send);
    // Centred halfway between the check-in belt and the hall belt. The yaw of -90 turns the
    // running direction from +x to +z, from the first towards the second.
    BuildBelt(root, "TransferBelt", {kTransferX, top, (CheckInLayout::kSendPosition.z + kHallBeltZ) * 0.5f}, 4.6f,
              -90.0f, transferRiders);
    BuildBelt(root, "HallBelt", {0, top, kHallBeltZ}, 20.0f, 0.0f, hallRiders);

    // Only an object that carries LuggageToCheck itself counts as a rider for the two change
    // triggers, so other colliders that touch them are not moved to another belt.
    const auto isRider = [](const GameObject& g) { return g.GetComponent<LuggageToCheck>() != nullptr; };
    // The trigger covers x 3.15 to 3.45. The check-in belt runs to 3.8 and the transfer belt, 1.1
    // wide around 3.6, starts at 3.05, so a suitcase changes belts where the two overlap and never
    // over a gap.
    auto* toTransfer =
        Trigger(root, "ToTransferBelt", {kTransferX - 0.3f, top, CheckInLayout::kSendPosition.z}, {0.3f, 1.5f, 1.2f})
            ->AddComponent<ConveyorBeltChangeTrigger>();
    toTransfer->m_nextBelt = transferRiders;
    toTransfer->m_isRider = isRider;
    // The same overlap in z: the trigger covers 5.55 to 5.85 and the hall belt begins at 5.45.
    auto* toHall = Trigger(root, "ToHallBelt", {kTransferX, top, kHallBeltZ - 0.3f}, {1.2f, 1.5f, 0.3f})
                       ->AddComponent<ConveyorBeltChangeTrigger>();
    toHall->m_nextBelt = hallRiders;
    toHall->m_isRider = isRider;
    // Covers x 9.4 to 9.8, just before the hall belt ends at 10, so suitcases are removed while
    // still on the belt.
    Trigger(root, "DestroyTrigger", {9.6f, top, kHallBeltZ}, {0.4f, 3.0f, 2.0f})->AddComponent<DestroyLuggageTrigger>();

    // Spawns 0.6 inside the belt's left end at -10. The 18.8 units to the destroy trigger take
    // about 11.75 seconds at belt speed, so four or five background suitcases are under way at a
    // time.
    GameObject* spawnPoint = Group(root, "BackgroundSpawner", {-9.4f, top, kHallBeltZ});
    out.spawner = spawnPoint->AddComponent<ObjectsSpawner>();
    out.spawner->m_objectsParent = hallRiders;
    out.spawner->m_objectsToSpawn = out.suitcaseTemplates;
    out.spawner->m_cooldown = kSpawnCooldown;
    // The lambda captures the shared pointer by value and so keeps the data alive as long as the
    // spawner holds the function. When no colour can be drawn it returns white.
    if (std::shared_ptr<const LuggagesCheckData> data = out.data)
        out.spawner->m_randomColor = [data] {
            const CheckColorData* c = data->GetRandomColor();
            return c ? c->color : Color::White();
        };
    out.levelManager->m_backgroundLuggagesSpawner = out.spawner;

    // Behind the belts, the pit the rejected suitcases are thrown into.
    GameObject* pit = Group(root, "RejectPit", {0, 0, 21.0f});
    // The hole is a flat dark slab from y 0 to 0.02, not an opening in the ground. It lies at z 18
    // to 24, beyond the floor, which ends at z = 9.
    Part(pit, "Hole", Mesh::Box({7.0f, 0.02f, 6.0f}), Glow(Color::Hex(0x1B1F24), "RejectHole"), {0, 0.01f, 0});
    Part(pit, "Edge", Mesh::Box({7.4f, 0.1f, 0.3f}), Paint(Color::Hex(0xF2C94C), "RejectEdge"), {0, 0.05f, -3.1f});
}

void BuildFloor(GameObject* root)
{
    // Floor, carpet and queue lane are all centred on y = 0, and their thickness alone decides
    // which is on top: the upper faces lie at 0.02, 0.0225 and 0.023. Equal thicknesses would make
    // the surfaces flicker where they overlap.
    Part(root, "Floor", Mesh::Box({30.0f, 0.04f, 14.0f}), Paint(Color::Hex(0xD9D2C5), "CheckInFloor"), {0, 0.0f, 2.0f});
    Part(root, "Carpet", Mesh::Box({4.4f, 0.045f, 2.4f}), Paint(Color::Hex(0x2F6DB5), "CheckInCarpet"),
         {0, 0.0f, -0.2f});
    // The row's waiting line: a lane on the floor to the left.
    Part(root, "QueueLane", Mesh::Box({1.8f, 0.046f, 9.0f}), Paint(Color::Hex(0xC2B8A3), "QueueLane"),
         {CheckInLayout::kRowStart.x, 0.0f, CheckInLayout::kRowStart.z + 3.6f});
}

// --- the views ------------------------------------------------------------------------------

using namespace ScreenStyle;

// A weight pictogram for the HUD: the scale sign with the limit in "ValueText".
std::shared_ptr<const Template> WeightPictoTemplate(const char* sprite)
{
    // The lambda keeps its own copy of the name, so the template does not depend on the pointer
    // passed in.
    const std::string name = sprite;
    return std::make_shared<Template>(std::string("Picto_") + sprite, [name](GameObject& root) {
        RectTransform::Of(&root)->SetSizeDelta({120.0f, 120.0f});
        Image* image = root.AddComponent<Image>();
        image->SetSprite(Named(name));
        image->SetPreserveAspect(true);
        // Raycasts are off so that the sign does not take taps meant for something else.
        image->SetRaycastTarget(false);
        Value(&root, "ValueText", UiRect::At(UiAnchor::Bottom, {120.0f, 44.0f}, {0, -6.0f}), "", 34.0f, kInk);
    });
}

// A clipboard line of the weight rule: the text in "Info", the sign with the limit in
// "Image/ValueText".
std::shared_ptr<const Template> WeightObjectiveTemplate(const char* sprite)
{
    const std::string name = sprite;
    return std::make_shared<Template>(std::string("Objective_") + sprite, [name](GameObject& root) {
        RectTransform::Of(&root)->SetSizeDelta({760.0f, 120.0f});
        Image* card = root.AddComponent<Image>();
        card->SetSprite(Rounded(30.0f));
        card->SetType(Image::Type::Sliced);
        card->SetColor(Color::Hex(0xFFF4E6));
        card->SetRaycastTarget(false);
        Image* sign = Picture(&root, "Image", UiRect::At(UiAnchor::Left, {96.0f, 96.0f}, {20.0f, 0}), Named(name));
        Value(sign->gameObject(), "ValueText", UiRect::At(UiAnchor::Bottom, {96.0f, 36.0f}, {0, -4.0f}), "", 28.0f,
              kInk);
        // Stretches over the line less the sign's column: in a 760 wide line the text is 600 wide
        // and runs from 140 to 740. The sign ends at 20 + 96 = 116, which leaves a gap of 24.
        Value(&root, "Info", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {60.0f, 0}, {-160.0f, -16.0f}}, "", 44.0f,
              Color::Hex(0xC2410C), TextAnchor::MiddleLeft);
    });
}

IntroLuggagesCheckView* BuildIntroLuggagesCheckView(GameObject* canvas)
{
    auto* view =
        UiBuilder::AddView<IntroLuggagesCheckView>(canvas, "IntroLuggagesCheckView", UIView::LUGGAGES_CHECK_INTRO);
    BuildLevelIntroLayout(view->gameObject(), "intro_checkin", "1f9f3", kOrange);
    return view;
}

LuggagesCheckInstructionsView* BuildLuggagesCheckInstructionsView(GameObject* canvas,
                                                                  std::shared_ptr<const LuggagesCheckData> data)
{
    auto* view = UiBuilder::AddView<LuggagesCheckInstructionsView>(canvas, "LuggagesCheckInstructionsView",
                                                                   UIView::LUGGAGES_CHECK_INSTRUCTIONS);
    // BuildLevelClipboard fills these two through its reference arguments and returns the sheet,
    // on which BuildLevelRulesSheet then places the body text and the parent for the objective
    // lines.
    Text* daytime = nullptr;
    Button* start = nullptr;
    GameObject* sheet = BuildLevelClipboard(view->gameObject(), "instructions_checkin_title", daytime, start);
    Text* body = nullptr;
    view->m_objectivesParent = BuildLevelRulesSheet(sheet, "instructions_checkin_body", body);
    view->m_clipboardText = body;
    view->m_objective = LevelObjectiveTemplate();
    view->m_objectiveWeightLess = WeightObjectiveTemplate(kWeightLessSprite);
    view->m_objectiveWeightMore = WeightObjectiveTemplate(kWeightMoreSprite);
    // `data` is a by-value parameter used for the last time here, so it is moved; do not read it
    // below this line.
    view->m_gameplayData = std::move(data);
    view->m_clipboardDaytime = daytime;
    view->m_clipboardButton = start;
    return view;
}

LuggagesCheckView* BuildLuggagesCheckView(GameObject* canvas, std::shared_ptr<const LuggagesCheckData> data)
{
    auto* view = UiBuilder::AddView<LuggagesCheckView>(canvas, "LuggagesCheckView", UIView::LUGGAGES_CHECK);
    BuildLevelHud(view);
    view->m_imgTemplate = InGameView::DefaultPictoTemplate();
    view->m_gameplayData = std::move(data);
    // The safe area is found by name among the view's children, so this has to stay after
    // BuildLevelHud. The result is used unchecked as the parent of the panels below.
    GameObject* safe = view->gameObject()->Find("SafeArea");

    // The rules as pictograms, under the star bar.
    GameObject* pictos =
        UiBuilder::AddPanel(safe, "Instructions", UiRect::At(UiAnchor::Top, {600.0f, 140.0f}, {0, -160.0f}));
    auto* row = pictos->AddComponent<HorizontalLayoutGroup>();
    row->SetSpacing(24.0f);
    row->SetChildAlignment(TextAnchor::MiddleCenter);

    // The weight read off the scale, on the counter's front below the buttons: the suitcase
    // and the scale stay in view. An opaque pill like the top bar's, with a shadow.
    Panel(safe, "WeightShadow", UiRect::At(UiAnchor::Bottom, {420.0f, 150.0f}, {0, 250.0f}), kShadow, 40.0f);
    // Same size as the shadow but 10 units higher and added after it, so the pill is drawn in
    // front and the shadow shows as a strip along its lower edge.
    Image* panel = Panel(safe, "Weight", UiRect::At(UiAnchor::Bottom, {420.0f, 150.0f}, {0, 260.0f}), kBadge, 40.0f);
    GameObject* box = panel->gameObject();
    Picture(box, "Icon", UiRect::At(UiAnchor::Left, {104.0f, 104.0f}, {22.0f, 0}), Emoji("2696-fe0f"));
    // The number is right-aligned and its box ends at 291 of the pill's 420 width, 13 before the
    // unit's box at 304. Longer weights grow to the left and the gap to "kg" stays the same.
    view->m_luggageWeightText =
        Value(box, "Value", UiRect{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-14.0f, 0}, {-230.0f, -20.0f}}, "0", 88.0f,
              Color::Hex(0x8CE99A), TextAnchor::MiddleRight);
    Value(box, "Unit", UiRect::At(UiAnchor::Right, {90.0f, 100.0f}, {-26.0f, -6.0f}), "kg", 52.0f, Color::Hex(0xDEE2E6),
          TextAnchor::MiddleLeft);
    return view;
}
} // namespace

// --- the scenery ----------------------------------------------------------------------------

std::shared_ptr<const LuggagesCheckData> CheckInGameplayData(const LuggagesCheckData& colors)
{
    // Builds a fresh object instead of changing `colors`: the colour list is copied from the
    // content, while the weight pictograms are scene templates made here. With an empty colour
    // list the weight rule still has its signs.
    auto data = std::make_shared<LuggagesCheckData>();
    data->colorData = colors.colorData;
    data->weightData.UiPictoLessThan = WeightPictoTemplate(kWeightLessSprite);
    data->weightData.UiPictoMoreThan = WeightPictoTemplate(kWeightMoreSprite);
    return data;
}

// A null root or managers object is replaced by a new one in the scene. A null canvas skips the
// three views, and the world is still built in full.
CheckinScenery BuildCheckinScenery(Scene& scene, GameObject* root, GameObject* managers, GameObject* uiCanvas,
                                   const LuggagesCheckData& colors)
{
    CheckinScenery out;
    out.root = root ? root : scene.CreateObject("CheckLuggagesScenery");
    GameObject* host = managers ? managers : scene.CreateObject("Managers");
    out.data = CheckInGameplayData(colors);
    out.suitcaseTemplates = SuitcaseTemplates::Build();

    // Created before any world part, because the counter, scale and belt builders write their
    // objects straight into its fields.
    out.levelManager = host->CreateChild("LuggagesCheckLevelManager")->AddComponent<LuggagesCheckLevelManager>();
    LuggagesCheckLevelManager* level = out.levelManager;
    level->SpawnOffset = CheckInLayout::kSpawnOffset;
    level->m_gameplayData = out.data;
    // The row and the background spawner use the same suitcase templates.
    level->m_luggagesModels = out.suitcaseTemplates;
    level->m_wrongFeedbacks = XrayLevelManager::DefaultWrongArticleFeedback();
    // The row waits on the player's left and reaches away from the player (+z), the suitcases
    // facing the player as they will on the scale.
    level->m_luggagesParent = Group(out.root, "LuggagesRow", CheckInLayout::kRowStart);

    BuildFloor(out.root);
    BuildCounter(out.root, out);
    BuildScale(out.root, out);
    BuildBelts(out.root, out);
    BuildInstructionsBoard(out.root, out);
    // out.board is set by BuildInstructionsBoard, so this line must follow it.
    level->m_instructionsObjectScript = out.board;

    if (uiCanvas) {
        out.intro = BuildIntroLuggagesCheckView(uiCanvas);
        out.instructions = BuildLuggagesCheckInstructionsView(uiCanvas, out.data);
        out.hud = BuildLuggagesCheckView(uiCanvas, out.data);
    }
    return out;
}

// Looks up the managers object and the UI canvas by name, so both should be in the scene before
// this call: without the canvas the level gets no views. The colours come from the loaded content,
// or from an empty set if there is none.
CheckinScenery BuildCheckinScenery(Scene& scene, const FlowScene& flow)
{
    static const LuggagesCheckData kNoColors;
    const ContentDatabase* content = ContentDatabase::Current();
    if (!content)
        Log::Warning("[Check-in Scenery] no content loaded: suitcases keep their template's colour");
    CheckinScenery out = BuildCheckinScenery(scene, flow.checkInRoot, scene.Find("Managers"), scene.Find(kUiCanvasName),
                                             content ? content->LuggageColors() : kNoColors);
    // This link is how the game manager reaches the level; without a game manager the scenery is
    // built and returned unlinked.
    if (GameManager* gm = flow.gameManager)
        gm->m_luggagesCheckLevelManager = out.levelManager;
    return out;
}
