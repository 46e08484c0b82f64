/*
 * Builds a flat passport screen with a title and a close button, and a 3D booklet of primitives
 * lying in the home hall. BuildPassportModel gives the booklet and its rubber stamp an animator
 * each, whose states carry little more than a name, a length and transitions. PassportPose and
 * RubberStampMotion read the current state and phase in LateUpdate and turn them into a cover
 * angle and a head position. Both halves meet in PasseportView: the model builder searches the
 * scene for it and fills in its references, so the screen has to be built first.
 */
#include "game/scene/PassportScene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/Destination.h"
#include "game/core/StateManager.h"
#include "game/meta/Passeport.h"
#include "game/meta/PasseportCloseBtn.h"
#include "game/meta/PasseportView.h"
#include "game/scene/MenuScene.h"
#include "game/scene/SceneryParts.h"

using namespace SceneryParts;

namespace {
// The passport's own measures (model space): the spine along z at x = 0, the pages to +x.
constexpr float kPageWidth = 0.95f;
constexpr float kPageDepth = 1.3f;
constexpr float kPageThickness = 0.06f;
// Where it lies on the desk and where it is read, in the hall's space.
constexpr glm::vec3 kDeskSpot{-0.75f, 1.19f, 1.55f};
// Set on PassportModel, not on its root, so BuildModel can work in the unscaled measures above.
constexpr float kDeskScale = 0.6f;
constexpr glm::vec3 kReadingSpot{0.0f, 2.904f, -4.934f}; // 3.6 in front of the menu camera
constexpr float kReadingTilt = -82.0f;                   // faces the camera
// Carried by the PassportTarget object. Two pages of 0.95 side by side are 1.9 wide, which becomes
// about 1.25 at this scale.
constexpr float kReadingScale = 0.66f;                   // the open spread fits a 9:16 screen

// The index picks the place on the page, two per row from the far edge down, and is also the order
// in which the view receives the stamps. The loop in BuildModel runs to a fixed 8, so the array
// and that loop have to change together.
constexpr Destination kStampOrder[] = {
    Destination::NY,      Destination::PARIS, Destination::GIZA,     Destination::RIO_DE_JANEIRO,
    Destination::BEIJING, Destination::TOKYO, Destination::NEWDELHI, Destination::MOSCOW,
};

// Gives the city's part of a stamp's texture name: NY becomes "ny", and BuildModel asks for
// "passport_stamp_ny". Renaming an enumerator therefore changes the picture that is looked up.
std::string CityKey(Destination d)
{
    std::string key = EnumName(d);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// An unlit picture: `texture` is a procedural picture's name, or "emoji:<code points>".
MaterialPtr Picture(const std::string& texture, const std::string& name)
{
    MaterialPtr material = Material::Create("Unlit/Transparent", name);
    material->SetColor(Color::White());
    // rfind with start position 0 can match at the very beginning and nowhere else, so this is a
    // prefix test. An emoji texture takes the material's name and passes the "emoji:" string as
    // second argument; a procedural one goes by its own name.
    const bool file = texture.rfind("emoji:", 0) == 0;
    material->SetMainTexture(std::make_shared<Texture2D>(file ? name : texture, file ? texture : std::string()));
    return material;
}

float Smooth(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Poses the cover from the passport's animator and shows the 3D close button while open.
class PassportPose : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> coverHinge;
    Ref<GameObject> closeButton;

    // Derives the whole pose from the animator's state in each frame and stores nothing, so cover
    // and button cannot drift from the state machine. A missing animator or hinge leaves the pose
    // as it was.
    void LateUpdate() override
    {
        const Animator* a = animator.get();
        GameObject* hinge = coverHinge.get();
        if (!a || !hinge)
            return;
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        // Closed has no branch of its own: it and any other state keep 0, a shut cover.
        float open = 0.0f;
        if (info.IsName("Opening"))
            open = Smooth(info.Phase());
        else if (info.IsName("Open"))
            open = 1.0f;
        else if (info.IsName("Closing"))
            open = 1.0f - Smooth(info.Phase());
        // The hinge lies on the spine, which runs along z, so 180 degrees about z carries the
        // cover from the right of the spine over to the left. Half way through Opening it stands
        // upright at 90.
        hinge->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f * open});
        // The button is there in the Open state alone, not while the cover moves. Comparing with
        // activeSelf first limits SetActive to the frames in which the state changes.
        if (GameObject* close = closeButton.get(); close && close->activeSelf() != info.IsName("Open"))
            close->SetActive(info.IsName("Open"));
    }
};

// Moves the rubber stamp's head over the new stamp, presses it and lifts it away.
class RubberStampMotion : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> head;
    Ref<PasseportView> view;

    void LateUpdate() override
    {
        const Animator* a = animator.get();
        GameObject* h = head.get();
        if (!a || !h)
            return;
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        // Outside the Stamp state the phase counts as 1, which ends in the last branch with reach
        // 0 and height 0.45, the rest pose. Leaving the state therefore causes no jump.
        const float p = info.IsName("Stamp") ? info.Phase() : 1.0f;
        float reach = 0.0f; // towards the stamp
        float height = 0.45f;
        // Five stretches of the phase: slide across until 0.3, press down until 0.45, hold until
        // 0.55, lift until 0.75, slide back until 1. Each starts at the values the previous one
        // ended with; a changed bound or height has to be changed in its neighbour too. At 0.375
        // the press is half done and the height is 0.45 - 0.21 = 0.24.
        if (p < 0.3f) {
            reach = Smooth(p / 0.3f);
        } else if (p < 0.45f) {
            reach = 1.0f;
            height = 0.45f - 0.42f * Smooth((p - 0.3f) / 0.15f);
        } else if (p < 0.55f) {
            reach = 1.0f;
            height = 0.03f;
        } else if (p < 0.75f) {
            reach = 1.0f;
            height = 0.03f + 0.42f * Smooth((p - 0.55f) / 0.2f);
        } else {
            reach = 1.0f - Smooth((p - 0.75f) / 0.25f);
        }
        // The sideways distance to the newest stamp, measured in the RubberStamp's own space so
        // that the passport's scale and tilt cancel out. From its place at x 1.30, a left-column
        // stamp at 0.25 gives -1.05 and a right-column one at 0.70 gives -0.60. Without a view or
        // a last destination it stays 0 and the head moves straight up and down.
        float dx = 0.0f;
        if (const PasseportView* v = view.get(); v && v->m_lastDestination)
            if (const GameObject* stamp = v->m_lastDestination->destinationStamp.get())
                dx = transform()->InverseTransformPoint(stamp->transform()->position()).x;
        h->transform()->SetLocalPosition({dx * reach, height, 0.0f});
    }
};

AnimatorControllerPtr PassportController()
{
    // The static local builds the controller on the first call; later calls return the same shared
    // object.
    static AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("Passport");
        c->AddParameter("open", AnimatorControllerParameterType::Trigger);
        c->AddParameter("close", AnimatorControllerParameterType::Trigger);
        c->AddState("Closed", 1.0f);
        AnimatorState& opening = c->AddState("Opening", 1.0f).SetLoop(false);
        c->AddState("Open", 1.0f);
        AnimatorState& closing = c->AddState("Closing", 1.0f).SetLoop(false);
        // Opening and Closing do not loop and leave by themselves at the end of their play, so a
        // single trigger is enough to reach the resting state after them.
        opening.AddTransition("Open").ExitTime(1.0f);
        closing.AddTransition("Closed").ExitTime(1.0f);
        // Reachable from any state, hence also from Opening itself; refusing the transition to
        // self keeps a repeated "open" from restarting the movement. "close" follows the same
        // rule.
        c->AddAnyStateTransition("Opening").If("open").CanTransitionToSelf(false);
        c->AddAnyStateTransition("Closing").If("close").CanTransitionToSelf(false);
        return c;
    }();
    return controller;
}

AnimatorControllerPtr RubberStampController()
{
    static AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("RubberStamp");
        // No transition leads into Stamp, and Rest has no way out: the controller never repeats a
        // stamping by itself. The 0.9 is the length over which RubberStampMotion's phases are
        // spread.
        AnimatorState& stamp = c->AddState("Stamp", 0.9f).SetLoop(false);
        c->AddState("Rest", 1.0f);
        stamp.AddTransition("Rest").ExitTime(1.0f);
        return c;
    }();
    return controller;
}

// Carries what BuildModel made over to BuildPassportModel, which attaches the animators and
// connects the view. The pointers refer to objects in the model's hierarchy and do not own them.
struct PassportParts {
    GameObject* model = nullptr;
    GameObject* hinge = nullptr;
    GameObject* closeButton = nullptr;
    GameObject* rubberStamp = nullptr;
    GameObject* rubberHead = nullptr;
    std::vector<DestinationStamp> stamps;
};

// Stacks the booklet upwards from y 0 at full scale: back cover to 0.02, pages to 0.08, slots at
// 0.082, stamps at 0.084. The small gaps keep coplanar surfaces from flickering through each
// other.
PassportParts BuildModel(GameObject* root)
{
    PassportParts parts;
    const MaterialPtr cover = Paint(Color::Hex(0x1F3F77), "PassportCover");
    const MaterialPtr gold = Glow(Color::Hex(0xF2C14E), "PassportGold");
    const MaterialPtr page = Paint(Color::Hex(0xFBF4E2), "PassportPage");
    const MaterialPtr slot = Paint(Color::Hex(0xEDE2C6), "PassportSlot");

    GameObject* model = Group(root, "PassportModel", {0, 0, 0});
    parts.model = model;
    const float half = kPageWidth * 0.5f;
    Part(model, "BackCover", Mesh::RoundedBox({kPageWidth + 0.04f, 0.02f, kPageDepth + 0.04f}, 0.01f), cover,
         {half, 0.01f, 0});
    Part(model, "Pages", Mesh::Box({kPageWidth, kPageThickness, kPageDepth}), page,
         {half, 0.02f + kPageThickness * 0.5f, 0});
    const float pageTop = 0.02f + kPageThickness + 0.002f;
    for (int i = 0; i < 8; ++i) {
        const Destination d = kStampOrder[i];
        // Even indices go left, odd ones right, and each pair moves down a row of 0.30. TOKYO at
        // index 5 lands at x 0.70, z 0.45 - 0.60 = -0.15, turned by -8 + 10 = 2 degrees.
        const float x = i % 2 == 0 ? 0.25f : 0.70f;
        const float z = 0.45f - 0.30f * static_cast<float>(i / 2);
        Part(model, "Slot_" + EnumName(d), Mesh::Plane({0.4f, 0.27f}, 1), slot, {x, pageTop, z});
        GameObject* stamp = Part(model, "Stamp_" + EnumName(d), Mesh::Plane({0.38f, 0.26f}, 1),
                                 Picture("passport_stamp_" + CityKey(d), "Stamp_" + EnumName(d)),
                                 {x, pageTop + 0.002f, z}, {0, -8.0f + 5.0f * static_cast<float>(i % 3), 0});
        stamp->SetActive(false);
        parts.stamps.push_back({d, stamp});
    }

    // At y 0.09 the plate, 0.02 thick and centred on the hinge, rests exactly on the pages' top at
    // 0.08 when shut.
    GameObject* hinge = Group(model, "CoverHinge", {0, 0.02f + kPageThickness + 0.01f, 0});
    parts.hinge = hinge;
    Part(hinge, "CoverPlate", Mesh::RoundedBox({kPageWidth + 0.04f, 0.02f, kPageDepth + 0.04f}, 0.01f), cover,
         {half, 0.0f, 0});
    Part(hinge, "Emblem", Mesh::Plane({0.42f, 0.42f}, 1), Picture("star", "PassportEmblem"), {half, 0.012f, 0.15f});
    Part(hinge, "Band", Mesh::Box({0.6f, 0.004f, 0.06f}), gold, {half, 0.012f, -0.3f});
    // The inside of the cover, the left page once open: the officer's photo and his lines.
    Part(hinge, "Photo", Mesh::Plane({0.34f, 0.4f}, 1), Picture("emoji:1f46e", "PassportPhoto"),
         {half + 0.2f, -0.012f, 0.25f}, {0, 0, 180.0f});
    // Below the hinge's plane at y -0.012, so the lines are on the underside while the passport is
    // shut and come out on top after the half turn.
    for (int line = 0; line < 4; ++line)
        Part(hinge, "Line" + std::to_string(line), Mesh::Box({0.55f, 0.003f, 0.03f}), slot,
             {half - 0.05f, -0.012f, -0.1f - 0.12f * static_cast<float>(line)});

    // The 3D close button on the open passport's corner.
    GameObject* close = Group(model, "CloseButton", {kPageWidth - 0.08f, pageTop + 0.02f, kPageDepth * 0.5f - 0.08f});
    Part(close, "Disc", Mesh::Cylinder(0.09f, 0.03f), Glow(Color::Hex(0xF2484B), "PassportClose"), {0, 0, 0});
    Part(close, "CrossA", Mesh::Box({0.11f, 0.035f, 0.022f}), Glow(Color::White(), "PassportCloseCross"),
         {0, 0.005f, 0}, {0, 45.0f, 0});
    Part(close, "CrossB", Mesh::Box({0.11f, 0.035f, 0.022f}), Glow(Color::White(), "PassportCloseCross"),
         {0, 0.005f, 0}, {0, -45.0f, 0});
    // Slightly wider than the disc and twice as thick, which leaves some margin for a finger.
    close->AddComponent<BoxCollider>()->SetSize({0.2f, 0.06f, 0.2f});
    close->AddComponent<PasseportCloseBtn>();
    close->SetActive(false);
    parts.closeButton = close;

    // The rubber stamp, beside the pages until it stamps.
    GameObject* tampon = Group(model, "RubberStamp", {kPageWidth + 0.35f, pageTop, 0});
    // The same 0.45 as the rest height in RubberStampMotion; keep the two equal.
    GameObject* head = Group(tampon, "Head", {0, 0.45f, 0});
    Part(head, "Base", Mesh::RoundedBox({0.3f, 0.07f, 0.22f}, 0.02f), Paint(Color::Hex(0xC0392B), "StampBase"),
         {0, 0.035f, 0});
    Part(head, "Handle", Mesh::Cylinder(0.04f, 0.2f), Paint(Color::Hex(0x7A4A2A), "StampHandle"), {0, 0.17f, 0});
    Part(head, "Knob", Mesh::Sphere(0.07f), Paint(Color::Hex(0x7A4A2A), "StampHandle"), {0, 0.3f, 0});
    tampon->SetActive(false);
    parts.rubberStamp = tampon;
    parts.rubberHead = head;
    return parts;
}
} // namespace

PasseportView* BuildPasseportView(GameObject* canvas)
{
    using namespace UiBuilder;
    using namespace MenuStyle;
    PasseportView* view = AddView<PasseportView>(canvas, "PasseportView", UIView::PASSEPORT);
    view->animTimeMultiplier = 2.0f;
    GameObject* safe = AddSafeArea(view->gameObject());
    Image* header = Panel(safe, "Header", UiRect::At(UiAnchor::Top, {760.0f, 170.0f}, {0.0f, -60.0f}), kPanel, 60.0f);
    Icon(header->gameObject(), "Globe", UiRect::At(UiAnchor::Left, {120.0f, 120.0f}, {26.0f, 0.0f}), Emoji("1f30d"));
    AddTranslatedLabel(header->gameObject(), "Title", UiRect::At(UiAnchor::Center, {460.0f, 90.0f}, {40.0f, 26.0f}),
                       "passport_title", Label(64.0f, kInk));
    AddTranslatedLabel(header->gameObject(), "Subtitle", UiRect::At(UiAnchor::Center, {460.0f, 60.0f}, {40.0f, -42.0f}),
                       "passport_stamps", Label(38.0f, Color::Hex(0x4F5B6E), false));
    Button* close =
        RoundButton(safe, "CloseButton", UiAnchor::TopRight, {-40.0f, -80.0f}, 130.0f, kRed, Shape("cross"));
    // Closes by changing the game state instead of hiding the view itself. The state check makes a
    // second tap harmless once the menu is current.
    close->onClick().AddListener([] {
        StateManager* states = StateManager::Instance();
        if (states && states->CurrentState() != GameState::MENU)
            states->ChangeState(GameState::MENU);
    });
    return view;
}

void BuildPassportModel(Scene& scene)
{
    // The hall has to exist already. Without it nothing is built and the view's passport
    // references stay unset.
    GameObject* hall = scene.Find("World/HomeScenery");
    if (!hall) {
        Log::Warning("[PassportScene] no home hall; the passport is not in the scene");
        return;
    }
    GameObject* root = Group(hall, "Passport", kDeskSpot, {0, 12.0f, 0});
    PassportParts parts = BuildModel(root);
    parts.model->transform()->SetLocalScale(glm::vec3(kDeskScale));
    // Given in model space around the shut booklet, a little larger than the pages; the centre
    // follows from the spine being at x 0. On the model, the box moves along with it.
    parts.model->AddComponent<BoxCollider>()->SetSize({kPageWidth + 0.1f, 0.16f, kPageDepth + 0.08f});
    parts.model->GetComponent<BoxCollider>()->SetCenter({kPageWidth * 0.5f, 0.06f, 0.0f});
    Animator* animator = parts.model->AddComponent<Animator>();
    animator->SetController(PassportController());
    PassportPose* pose = parts.model->AddComponent<PassportPose>();
    pose->animator = animator;
    pose->coverHinge = parts.hinge;
    pose->closeButton = parts.closeButton;
    Passeport* desk = root->AddComponent<Passeport>();
    desk->m_model = parts.model;

    Animator* stampAnimator = parts.rubberStamp->AddComponent<Animator>();
    stampAnimator->SetController(RubberStampController());
    RubberStampMotion* motion = parts.rubberStamp->AddComponent<RubberStampMotion>();
    motion->animator = stampAnimator;
    motion->head = parts.rubberHead;

    // An empty object whose transform alone matters: position, tilt and scale of the passport
    // while it is read.
    GameObject* target = Group(hall, "PassportTarget", kReadingSpot, {kReadingTilt, 0, 0});
    // Open, the two pages side by side must fit a 9:16 screen with the close button on them.
    target->transform()->SetLocalScale(glm::vec3(kReadingScale));

    PasseportView* view = scene.FindObjectOfType<PasseportView>(true);
    if (!view) {
        Log::Warning("[PassportScene] no passport screen; the passport on the desk cannot be read");
        return;
    }
    view->m_passeport = animator;
    view->m_passeportTarget = target;
    view->m_destinationPictures = parts.stamps;
    view->m_tamponAnimator = stampAnimator;
    // Closes the circle: the view receives the stamp's animator, and the motion reads the view's
    // last destination to know where to press.
    motion->view = view;
}
