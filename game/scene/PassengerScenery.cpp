/*
 * Builds the passenger level's hall in code and wires it to the level's logic. The longer
 * BuildPassengerScenery makes the templates and the level manager first, because the X-ray manager
 * and the spectators are handed a pointer to that manager; it then builds the hall and stores the
 * pieces the level needs in the manager's fields. The lens follows the hall, measured from the
 * play camera's pose at that moment. The shorter overload looks these inputs up in the flow and
 * the scene, calls the longer one, then adjusts the game manager, the touch input and the main
 * camera.
 */
#include "game/scene/PassengerScenery.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/levels/ButtonFeedback.h"
#include "game/levels/InputManager.h"
#include "game/levels/passengers/DummyCharacter.h"
#include "game/levels/passengers/PassengerLevelManager.h"
#include "game/levels/passengers/PassengerXrayManager.h"
#include "game/presentation/DancingCharacter.h"
#include "game/presentation/InstructionsMovement.h"
#include "game/scene/BagScenery.h"
#include "game/scene/CameraRig.h"
#include "game/scene/CanvasScene.h"
#include "game/scene/EquipmentModels.h"
#include "game/scene/FlowScene.h"
#include "game/scene/LevelBoard.h"
#include "game/scene/PassengerTemplates.h"
#include "game/scene/ProductIcons.h"
#include "game/scene/SceneryParts.h"
#include "game/scene/UiBuilder.h"

using namespace SceneryParts;

namespace {
constexpr const char* kArticleLayerName = "Article";
// The scan spot, the X-ray parent, the three effects and the lens's starting point are placed from
// this one value, so they move with the scanner. The queue's last point, the board, the buttons
// and the officer are plain numbers and would stay behind.
constexpr glm::vec3 kScanPosition = EquipmentLayout::kBodyScanner;
constexpr glm::vec3 kBoardPosition{0.0f, 2.5f, -0.9f};
constexpr glm::vec3 kApproveButton{1.7f, 1.0f, -0.6f};
constexpr glm::vec3 kRejectButton{-1.7f, 1.0f, -0.6f};
constexpr glm::vec3 kOfficerSpot{1.55f, 0.0f, 1.0f};

// The size is in pixels: BuildLens divides the hand's 64 by kPixelsPerUnit to learn how large the
// sprite comes out before scaling it.
SpritePtr NamedSprite(const std::string& name, const std::string& texture = {}, glm::vec2 size = {100, 100})
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->texture = texture;
    sprite->size = size;
    return sprite;
}

// Makes a one-shot effect that stays quiet until the level plays it, since it neither loops nor
// plays on awake. Each particle's speed is drawn between half of `speed` and all of it, so the
// alarm's 2.5 gives 1.25 to 2.5. A negative gravity, as the scan effect uses, lets the particles
// drift upwards.
ParticleSystem* Burst(GameObject* parent, const std::string& name, const glm::vec3& at, const Color& a, const Color& b,
                      float count, float speed, float gravity)
{
    GameObject* object = Group(parent, name, at);
    auto* ps = object->AddComponent<ParticleSystem>();
    ParticleMainModule& main = ps->main();
    main.duration = 0.6f;
    main.loop = false;
    main.playOnAwake = false;
    main.startLifetime = {0.5f, 0.9f};
    main.startSpeed = {speed * 0.5f, speed};
    main.startSize = {0.06f, 0.14f};
    main.startColor = {a, b};
    main.gravityModifier = gravity;
    main.simulationSpace = ParticleSystemSimulationSpace::World;
    // With the steady rate at zero the burst is the one source of particles, so `count` sets how
    // many a play gives.
    ps->emission().rateOverTime = 0.0f;
    ps->emission().bursts = {ParticleBurst{0.0f, count, 1, 0.01f, 1.0f}};
    ps->shape().shapeType = ParticleSystemShapeType::Sphere;
    ps->shape().radius = 0.2f;
    ps->colorOverLifetime().enabled = true;
    // White at both ends, so across a particle's life this gradient varies in alpha alone and the
    // particle fades out instead of vanishing at once.
    ps->colorOverLifetime().start = Color::White();
    ps->colorOverLifetime().end = Color::White().WithAlpha(0.0f);
    return ps;
}

// --- world ----------------------------------------------------------------------------------

PathCreator* BuildQueue(GameObject* root)
{
    // The path's object and the stanchions' group both sit at the root's origin. That is why
    // points read from the path in its own space can be used directly as post positions; moving
    // one group without the other would part the posts from the queue.
    GameObject* queue = Group(root, "QueuePath", {0, 0, 0});
    auto* path = queue->AddComponent<PathCreator>();
    // A snake from far behind the scanner to just behind it.
    path->SetPath(BezierPath::Through(
        {{3.2f, 0, 15.0f}, {3.2f, 0, 11.5f}, {-2.4f, 0, 10.2f}, {-2.4f, 0, 7.6f}, {0, 0, 6.4f}, {0, 0, 4.1f}}, false));

    // Posts either side of the line with a rope between consecutive ones.
    const MaterialPtr post = Paint(Color::Hex(0xADB5BD), "StanchionPost");
    const MaterialPtr rope = Paint(Color::Hex(0xC92A2A), "StanchionRope");
    GameObject* stanchions = Group(root, "Stanchions", {0, 0, 0});
    const BezierPath& local = path->localPath();
    const float length = local.length();
    // Holds the last post of each side for the rope to start from. It has no value before the
    // first pair is placed, which is why ropes are built only from i = 1 on.
    glm::vec3 previous[2];
    int i = 0;
    // Pairs stand 1.4 apart and the last metre before the scanner stays free. On a path 10 long
    // they would stand at 0, 1.4 and so on up to 8.4, seven pairs, since 9.8 is past the limit of
    // 9.
    for (float d = 0.0f; d <= length - 1.0f; d += 1.4f, ++i) {
        const glm::vec3 p = local.GetPointAtDistance(d, EndOfPathInstruction::Stop);
        const glm::vec3 dir = local.GetDirectionAtDistance(d, EndOfPathInstruction::Stop);
        // Turns the walking direction a quarter round in the floor plane to get the offset of a
        // post: a direction of (0, 0, -1) gives (-0.62, 0, 0). The direction needs a horizontal
        // part, or there is nothing to normalise; the path's points all lie at y 0, so it has one.
        const glm::vec3 side = glm::normalize(glm::vec3(dir.z, 0.0f, -dir.x)) * 0.62f;
        for (int s = 0; s < 2; ++s) {
            const glm::vec3 at = p + (s == 0 ? side : -side);
            Part(stanchions, "Post" + std::to_string(i) + (s ? "R" : "L"), Mesh::Cylinder(0.035f, 0.95f), post,
                 at + glm::vec3(0, 0.475f, 0));
            if (i > 0) {
                const glm::vec3 from = previous[s];
                const glm::vec3 mid = (from + at) * 0.5f + glm::vec3(0, 0.85f, 0);
                const glm::vec3 span = at - from;
                // The rope's box is long along z, so it needs the yaw that turns z onto the span.
                // A span along +x gives atan2(1.4, 0), or 90 degrees. Height is ignored, which
                // suits posts that all stand on the same floor.
                const float yaw = glm::degrees(std::atan2(span.x, span.z));
                Part(stanchions, "Rope" + std::to_string(i) + (s ? "R" : "L"),
                     Mesh::Box({0.03f, 0.03f, glm::length(span)}), rope, mid, {0, yaw, 0});
            }
            previous[s] = at;
        }
    }
    return path;
}

// Sets an answer button on a post of matching height: the post is at.y tall and centred at half of
// it, so with at.y = 1.0 it reaches from the floor to the button's base. `cap` is an output,
// filled by BuildAnswerButton with the renderer the level later recolours.
ButtonFeedback* BuildPostButton(GameObject* root, const char* name, bool approve, const glm::vec3& at,
                                MeshRenderer*& cap)
{
    Part(root, std::string(name) + "Post", Mesh::RoundedBox({0.7f, at.y, 0.7f}, 0.05f),
         Paint(Color::Hex(0x34495E), "ButtonPost"), {at.x, at.y * 0.5f, at.z});
    AnswerButtonLook look;
    look.capRadius = 0.28f;
    look.capHeight = 0.14f;
    look.capY = 0.1f;
    look.rimRadius = 0.31f;
    look.rimY = 0.03f;
    look.colliderSize = {0.7f, 0.3f, 0.7f};
    look.colliderY = 0.1f;
    look.approveMaterial = "PassengerApprove";
    look.rejectMaterial = "PassengerReject";
    return BuildAnswerButton(root, name, approve, at, look, cap);
}

InstructionsMovement* BuildBoard(GameObject* root)
{
    LevelBoardLook look;
    look.position = kBoardPosition;
    look.header = Color::Hex(0x7950F2);
    look.headerMaterial = "PassengerBoardHeader";
    look.hideState = GameState::PASSENGERS;
    look.showState = GameState::PASSENGERSINSTRUCTIONS;
    const LevelBoard board = BuildLevelBoard(root, look);
    // The forbidden objects: a few of the game's weapons, crossed out.
    const ProductId shown[] = {ProductId::HANDGUN, ProductId::KATANA, ProductId::AXE};
    // Stops at the shorter of the two lists, so a board with fewer than three slots loses the last
    // icons, and slots past the third stay as BuildLevelBoard made them.
    for (std::size_t i = 0; i < board.slots.size() && i < std::size(shown); ++i) {
        SpriteRenderer* icon = board.slots[i];
        icon->SetSprite(ProductIcons::IconSprite(shown[i]));
        GameObject* cross = Group(icon->gameObject(), "Cross", {0, 0, -0.01f});
        cross->transform()->SetLocalScale(glm::vec3(0.8f));
        auto* crossSprite = cross->AddComponent<SpriteRenderer>();
        crossSprite->SetSprite(NamedSprite("cross", "cross"));
        crossSprite->SetColor(Color(0.9f, 0.15f, 0.15f, 0.9f));
        crossSprite->SetSortingOrder(6);
    }
    return board.movement;
}

// Builds the controller on the first call and hands the same one out afterwards. The dive plays
// once through its 1.4 seconds and then returns to the idle by itself, so the level needs to fire
// just the trigger. The state names are also the keys under which CharacterPoses keeps the poses,
// so rename both together.
AnimatorControllerPtr OfficerController()
{
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("PassengerOfficer");
        c->AddParameter("Dive", AnimatorControllerParameterType::Trigger);
        AnimatorState& idle = c->AddState("Idle", 2.5f);
        AnimatorState& dive = c->AddState("Dive", 1.4f).SetLoop(false);
        idle.AddTransition("Dive").If("Dive");
        dive.AddTransition("Idle").ExitTime(1.0f).Duration(0.3f);
        return c;
    }();
    return controller;
}

AnimatorControllerPtr SpectatorController()
{
    static const AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("Spectator");
        for (const char* t : {"Idle", "1", "2", "3"})
            c->AddParameter(t, AnimatorControllerParameterType::Trigger);
        AnimatorState& idle = c->AddState("Idle", 2.4f);
        // Between dances the spectators fidget now and then, each at its own moments.
        PassengerTemplates::AddIdleVariations(*c, idle, false);
        // Trigger "2" leads to state "Dance2", from whatever state the spectator is in. A trigger
        // for the dance already playing does not restart it. The dances have no exit time, so one
        // lasts until "Idle" or another dance is triggered.
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            AnimatorState& dance = c->AddState("Dance" + n, 1.2f);
            c->AddAnyStateTransition("Dance" + n).If(n).Duration(0.2f).CanTransitionToSelf(false);
            dance.AddTransition("Idle").If("Idle").Duration(0.25f);
        }
        return c;
    }();
    return controller;
}

Animator* BuildOfficer(GameObject* root)
{
    using namespace PassengerTemplates;
    Look cop;
    cop.name = "PassengerOfficer";
    cop.build = Build::Broad;
    cop.skin = Color::Hex(0xE0AC69);
    cop.hair = Color::Hex(0x2B2B2B);
    cop.top = Color::Hex(0x8EC5F2);
    cop.bottom = Color::Hex(0x1F2F4F);
    cop.shoes = Color::Hex(0x111111);
    cop.hat = Hat::Cap;
    cop.hatColor = Color::Hex(0x1F2F4F);
    // Turned by -90 degrees the officer faces -x, towards the exit lane. The lane is 2 wide around
    // x = 0, so from x = 1.55 he stands 0.55 outside its edge.
    GameObject* spot = Group(root, "Officer", kOfficerSpot, {0, -90.0f, 0});
    GameObject* model = BuildCharacter(spot, "Model", cop, OfficerController());
    spot->SetActive(false);
    // The animator is on the model; the level shows and hides the model's object.
    spot->SetActive(true);
    // The model alone is hidden while its parent stays active, so activating the model is enough
    // to bring the officer into view.
    model->SetActive(false);
    return model->GetComponent<Animator>();
}

void BuildSpectators(GameObject* root, PassengerLevelManager* level)
{
    using namespace PassengerTemplates;
    GameObject* group = Group(root, "Spectators", {0, 0, 0});
    const struct {
        glm::vec3 at;
        float yaw;
        int look;
    } spots[] = {{{-3.3f, 0, 0.6f}, 160.0f, 2}, {{3.6f, 0, 4.6f}, 215.0f, 6}};
    for (std::size_t i = 0; i < std::size(spots); ++i) {
        // A copy, because the look is renamed below and the shared list must keep its own names.
        // The index is not checked: it has to stay below the number of passenger looks, and
        // reordering that list changes who watches.
        Look look = PassengerLooks()[static_cast<std::size_t>(spots[i].look)];
        look.name = "Spectator" + std::to_string(i);
        GameObject* spot = Group(group, look.name, spots[i].at, {0, spots[i].yaw, 0});
        GameObject* model = BuildCharacter(spot, "Model", look, SpectatorController());
        auto* dancer = model->AddComponent<DancingCharacter>();
        dancer->m_passengerLevelManager = level;
    }
}

// The lens in front of the play camera and the X-ray camera that films what it reveals.
void BuildLens(GameObject* root, GameObject* playCamera, PassengerScenery& out, PassengerXrayManager* xray)
{
    using namespace PassengerLayout;
    // The shot used when no play camera is given. When there is one, its position, rotation and
    // field of view replace these once, here; a play camera that is moved afterwards leaves the
    // lens and the X-ray camera where they were.
    glm::vec3 eye{0.0f, 3.2f, -6.5f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fov = 60.0f;
    if (playCamera) {
        eye = playCamera->transform()->position();
        rotation = playCamera->transform()->rotation();
        if (const VirtualCamera* vcam = playCamera->GetComponent<VirtualCamera>())
            fov = vcam->lens().fieldOfView;
    } else {
        Log::Warning("[Passenger Scenery] no play camera given; the lens is set for the default shot");
    }
    const float aspect = static_cast<float>(Screen::kDefaultWidth) / static_cast<float>(Screen::kDefaultHeight);
    // The size of the view at the lens's depth. With a field of view of 60 degrees the height is 2
    // * 2.5 * tan(30) = 2.89, so a lens of 0.32 covers cy = 0.11 of the picture's height. The
    // width relies on the default screen's aspect, which has to agree with the X-ray texture's for
    // the lens to show what lies behind it.
    const float frustumHeight = 2.0f * kLensDepth * std::tan(glm::radians(fov) * 0.5f);
    const float frustumWidth = frustumHeight * aspect;
    const float cx = kLensSize / frustumWidth;
    const float cy = kLensSize / frustumHeight;

    // Where the lens starts: over the chest of the passenger in the scanner.
    const glm::vec3 chest = root->transform()->TransformPoint(kScanPosition + glm::vec3(0.0f, 1.25f, 0.0f));
    const glm::vec3 inCamera = glm::inverse(rotation) * (chest - eye);
    // Projects the chest onto the lens's plane by similar triangles: a chest 0.4 to the right and
    // 10 ahead lands 0.4 * 2.5 / 10 = 0.1 from the centre. The chest must be in front of the
    // camera, since its depth is the divisor.
    const glm::vec2 screen = glm::vec2(inCamera.x, inCamera.y) * (kLensDepth / inCamera.z);
    const float xc = 0.5f + screen.x / frustumWidth;
    const float yc = 0.5f + screen.y / frustumHeight;

    GameObject* pivot = Group(root, "LensPivot", {0, 0, 0});
    pivot->transform()->SetPosition(eye + rotation * glm::vec3(0.0f, 0.0f, kLensDepth));
    pivot->transform()->SetRotation(rotation);
    pivot->transform()->SetLocalScale(glm::vec3(kLensPivotScale));

    // Positions under the pivot are counted in units of its scale, so an offset of 0.3 in the
    // world is written as 2. The scale set on the next line cancels the pivot's, so the lens's own
    // children keep their true size.
    GameObject* lens = Group(pivot, "Scanner", glm::vec3(screen, 0.0f) / kLensPivotScale, {0, -90.0f, 0});
    lens->transform()->SetLocalScale(glm::vec3(1.0f / kLensPivotScale));
    out.lens = lens;

    out.xrayTexture = std::make_shared<RenderTexture>(540, 960, "PassengerXrayView");
    const MaterialPtr picture = Material::Create("Unlit/Texture", "PassengerXrayLens");
    picture->SetMainTexture(out.xrayTexture);
    picture->SetMainTextureScale({cx, cy});
    // The X-ray picture is upside down, so a point at xc is found at 1 - xc, and half the window
    // is taken off to reach its corner. With xc = 0.6 and cx = 0.2 the offset is 0.3: the window
    // runs from 0.3 to 0.5, centred on 0.4.
    picture->SetMainTextureOffset({1.0f - xc - cx * 0.5f, 1.0f - yc - cy * 0.5f});
    GameObject* plane = Part(lens, "Plane", Mesh::Quad({kLensSize, kLensSize}), picture, {0, 0, 0});
    // Set in world space, so the lens's own yaw of -90 degrees does not turn the picture away from
    // the camera. The half turn undoes the one given to the X-ray camera below; changing one
    // without the other shows the passenger on his head.
    plane->transform()->SetRotation(rotation * Math::Euler({0.0f, 0.0f, 180.0f}));
    const MaterialPtr frame = Glow(Color::Hex(0x4DABF7), "LensFrame");
    const float h = kLensSize * 0.5f;
    // Places a bar from the lens's centre along the camera's axes, again in world space because of
    // the lens's yaw. The bars are 0.06 longer than the lens, so they overlap at the corners and
    // leave no notch.
    const auto bar = [&](const char* name, glm::vec3 at, glm::vec3 size) {
        GameObject* g = Part(lens, name, Mesh::Box(size), frame, {0, 0, 0});
        g->transform()->SetPosition(lens->transform()->TransformPoint({0, 0, 0}) + rotation * at);
        g->transform()->SetRotation(rotation);
    };
    bar("FrameTop", {0, h, 0.01f}, {kLensSize + 0.06f, 0.03f, 0.01f});
    bar("FrameBottom", {0, -h, 0.01f}, {kLensSize + 0.06f, 0.03f, 0.01f});
    bar("FrameLeft", {-h, 0, 0.01f}, {0.03f, kLensSize + 0.06f, 0.01f});
    bar("FrameRight", {h, 0, 0.01f}, {0.03f, kLensSize + 0.06f, 0.01f});
    GameObject* hand = Group(lens, PassengerXrayManager::kHandName, {0, 0, 0});
    hand->transform()->SetPosition(lens->transform()->TransformPoint({0, 0, 0}) +
                                   rotation * glm::vec3(0.12f, -0.2f, -0.02f));
    hand->transform()->SetRotation(rotation);
    // Scales the sprite to 0.3 world units whatever kPixelsPerUnit is, since 64 pixels measure 64
    // / kPixelsPerUnit units before scaling.
    hand->transform()->SetLocalScale(glm::vec3(0.3f / (64.0f / SpriteRenderer::kPixelsPerUnit)));
    auto* handSprite = hand->AddComponent<SpriteRenderer>();
    handSprite->SetSprite(NamedSprite("hand", std::string(ProductIcons::kEmojiPrefix) + "1f446", {64, 64}));
    handSprite->SetSortingOrder(20);
    hand->SetActive(false);

    GameObject* cameraObject = Group(root, "XrayCamera", {0, 0, 0});
    cameraObject->transform()->SetPosition(eye);
    cameraObject->transform()->SetRotation(rotation * Math::Euler({0.0f, 0.0f, 180.0f}));
    out.xrayCamera = cameraObject->AddComponent<Camera>();
    out.xrayCamera->SetFieldOfView(fov);
    out.xrayCamera->SetTargetTexture(out.xrayTexture);
    out.xrayCamera->SetClearFlags(CameraClearFlags::SolidColor);
    out.xrayCamera->SetBackgroundColor(Color(0.02f, 0.06f, 0.16f, 1.0f));
    out.xrayCamera->SetCullingMask(1u << kXrayLayer);
    out.xrayCamera->SetDepth(-10.0f);

    xray->m_xrayCamera = out.xrayCamera;
    xray->planeMat = plane->GetComponent<MeshRenderer>();
    xray->rndTxt = out.xrayTexture;
    xray->m_scanner = lens;
    // Derived from the same frustum, pivot scale and window as above, so a change of lens size,
    // depth or field of view carries through to the dragging.
    xray->m_textureOffset = {frustumWidth / (kLensPivotScale * cx), frustumHeight / (kLensPivotScale * cy)};
}

// The progress display on every body scanner look: a strip over the booth's entrance whose
// texture slides as an object is scanned.
void AddProgressDisplays(GameObject* root)
{
    // The scanner looks must already stand under the root when this runs. Without them, as under a
    // root freshly made by BuildPassengerScenery, no display is added.
    GameObject* looks = root->Find("Equipment/BodyScanners");
    if (!looks)
        return;
    for (int i = 0; i < looks->transform()->childCount(); ++i) {
        GameObject* look = looks->transform()->GetChild(i)->gameObject();
        // A look that already has a display is skipped, so a second call adds no duplicates. Each
        // new strip gets a material of its own.
        if (look->Find(PassengerXrayManager::kAnimationRendererName))
            continue;
        const MaterialPtr strip = Material::Create("Unlit/Transparent", "ScanProgress");
        strip->SetMainTexture(std::make_shared<Texture2D>("gradient"));
        strip->SetColor(Color(0.45f, 1.0f, 0.6f, 0.9f));
        strip->SetMainTextureScale({1.0f, 0.5f});
        Part(look, PassengerXrayManager::kAnimationRendererName, Mesh::Quad({1.5f, 0.16f}), strip, {0, 2.3f, -0.76f});
    }
}
} // namespace

// A null root or `managers` is replaced by a new object, a null canvas leaves out the feedback
// label, and a null play camera falls back to the lens's default shot. The order matters where one
// step feeds another: the layers and templates come before the level, and the level before
// whatever points to it.
PassengerScenery BuildPassengerScenery(Scene& scene, GameObject* passengerRoot, GameObject* managers,
                                       GameObject* uiCanvas, GameObject* playCamera)
{
    PassengerScenery out;
    Layers::Define(kXrayLayer, kXrayLayerName);
    Layers::Define(kArticleLayer, kArticleLayerName);
    out.root = passengerRoot ? passengerRoot : scene.CreateObject("ScanPassengersScenery");
    GameObject* host = managers ? managers : scene.CreateObject("Managers");

    out.catalogue = host->CreateChild("DummyCharacter")->AddComponent<DummyCharacter>();
    PassengerTemplates::FillCatalogue(*out.catalogue, kArticleLayer);
    out.passengerTemplates = PassengerTemplates::BuildPassengers(kXrayLayer);
    out.vipTemplates = PassengerTemplates::BuildVips(kXrayLayer);

    auto* level = host->CreateChild("PassengerLevelManager")->AddComponent<PassengerLevelManager>();
    out.levelManager = level;
    level->m_passengerModels = out.passengerTemplates;
    level->m_vipModels = out.vipTemplates;
    level->m_wrongArticleFeedback = XrayLevelManager::DefaultWrongArticleFeedback();
    level->m_reveledWrongArticle = Glow(Color::Hex(0xFF3B3B), "RevealedWrongArticle");
    level->m_materialOnAccepted = Glow(Color::Hex(0x51CF66), "HiddenObjectAccepted");
    level->m_materialOnRejected = Glow(Color::Hex(0xFF4D4F), "HiddenObjectRejected");
    level->m_materialNotFound = [] {
        auto m = Material::Create("Unlit/Transparent", "HiddenObjectNotFound");
        m->SetColor(Color(0.75f, 0.85f, 1.0f, 0.55f));
        return m;
    }();

    GameObject* rendering = host->CreateChild(PassengerLevelManager::kXrayRenderingName);
    out.xray = rendering->AddComponent<PassengerXrayManager>();
    out.xray->m_passengerLevelManager = level;

    Part(out.root, "Floor", Mesh::Box({14.0f, 0.04f, 24.0f}), Paint(Color::Hex(0xD8DEE4), "PassengerFloor"),
         {0, 0.0f, 5.0f});
    // Slightly thicker than the floor at the same height, so its top is at 0.0225 against the
    // floor's 0.02 and the two surfaces do not flicker.
    Part(out.root, "ExitLane", Mesh::Box({2.0f, 0.045f, 9.0f}), Paint(Color::Hex(0xB8C4CF), "PassengerExitLane"),
         {0, 0.0f, -2.0f});
    out.path = BuildQueue(out.root);
    level->PathScript = out.path;
    // Facing the player, as the X-ray copies do.
    GameObject* scan = Group(out.root, "ScanPosition", kScanPosition, {0, 180.0f, 0});
    level->scanPositionTransform = scan;
    level->m_normalObjectsParent = Group(out.root, "PassengersParent", {0, 0, 0});
    // Same place and turn as ScanPosition. This is what makes an X-ray copy coincide with the
    // visible passenger in the scanner, so change both together.
    level->m_xrayObjectsParent = Group(out.root, "XrayPassengersParent", kScanPosition, {0, 180.0f, 0});
    level->m_xrayObjectsParent->SetLayer(kXrayLayer);

    // Filled through the reference parameter of BuildPostButton.
    MeshRenderer* okCap = nullptr;
    MeshRenderer* noCap = nullptr;
    out.approve = BuildPostButton(out.root, "approve", true, kApproveButton, okCap);
    out.reject = BuildPostButton(out.root, "reject", false, kRejectButton, noCap);
    level->m_okBtnRenderer = okCap;
    level->m_noBtnRenderer = noCap;
    out.board = BuildBoard(out.root);
    level->m_instructionsObjectScript = out.board;
    level->m_copAnimator = BuildOfficer(out.root);

    level->m_redAlarmFX = Burst(out.root, "AlarmFx", kScanPosition + glm::vec3(0, 2.95f, -0.75f), Color::Hex(0xFF6B6B),
                                Color::Hex(0xFA5252), 18, 2.5f, 0.2f);
    level->m_validScanFx = Burst(out.root, "ScanFx", kScanPosition + glm::vec3(0, 1.3f, -0.5f), Color::Hex(0x66D9E8),
                                 Color::Hex(0xB2F2BB), 24, 2.0f, -0.1f);
    level->m_feedbackOnDive = Burst(out.root, "DiveFx", kScanPosition + glm::vec3(0.3f, 0.15f, -0.3f),
                                    Color::Hex(0xE9ECEF), Color::Hex(0xCED4DA), 30, 3.0f, 0.6f);
    BuildSpectators(out.root, level);
    AddProgressDisplays(out.root);
    BuildLens(out.root, playCamera, out, out.xray);

    if (uiCanvas) {
        // Both the canvas and its passenger view must exist by now; otherwise the X-ray manager's
        // label is left unset here.
        if (GameObject* hud = uiCanvas->Find("PassengerView")) {
            LabelStyle style;
            style.fontSize = 56.0f;
            style.fontStyle = Text::FontStyle::Bold;
            style.color = Color::Hex(0x66D9E8);
            Text* label = UiBuilder::AddTranslatedLabel(
                hud, "ScanFeedback", UiRect::At(UiAnchor::Bottom, {700.0f, 90.0f}, {0, 520.0f}), "hud_scanning", style);
            out.xray->m_feedbackText = label->gameObject();
        }
    }
    return out;
}

PassengerScenery BuildPassengerScenery(Scene& scene, const FlowScene& flow)
{
    GameObject* playCamera =
        flow.cameras.virtualCameras ? flow.cameras.virtualCameras->Find(CameraNames::kPassengers) : nullptr;
    PassengerScenery out =
        BuildPassengerScenery(scene, flow.passengerRoot, scene.Find("Managers"), scene.Find(kUiCanvasName), playCamera);
    if (GameManager* gm = flow.gameManager)
        gm->m_passengerLevelManager = out.levelManager;
    // Finds an input manager already in the scene. One created after this call does not get holds
    // turned on.
    if (InputManager* input = scene.FindObjectOfType<InputManager>())
        input->m_holdEnabled = true;
    // The X-ray copies stand where the passengers are; only the X-ray cameras may see them.
    if (Camera* main = flow.cameras.mainCamera)
        main->SetCullingMask(main->cullingMask() & ~(1u << kXrayLayer));
    return out;
}
