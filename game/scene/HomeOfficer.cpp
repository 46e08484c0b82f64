#include "game/scene/HomeOfficer.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/meta/HomeCharacter.h"
#include "game/presentation/AnimatorBoolReset.h"
#include "game/scene/HomeScenery.h"
#include "game/scene/SceneryParts.h"

using namespace SceneryParts;

namespace {
// Where the walk between two levels starts (in the hall) and how it goes: beside the desk,
// towards the camera.
constexpr glm::vec3 kWalkStart{-2.4f, 0.0f, 4.5f};
constexpr float kWalkSeconds = 2.2f;
constexpr float kWalkDistance = 3.5f;

struct Limbs {
    Ref<GameObject> legLeft, legRight, armLeft, armRight, torso, head;
};

// Poses the officer from his animator: a walk cycle (legs and arms swinging, a small bob)
// or a calm idle (breathing, a slow look around).
class OfficerPose : public Component {
public:
    Ref<Animator> animator;
    Limbs limbs;
    float torsoY = 0.0f;
    float headY = 0.0f;

    void Start() override
    {
        if (GameObject* t = limbs.torso.get())
            torsoY = t->transform()->localPosition().y;
        if (GameObject* h = limbs.head.get())
            headY = h->transform()->localPosition().y;
    }

    void LateUpdate() override
    {
        const Animator* a = animator.get();
        if (!a)
            return;
        const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        const float tau = 6.2831853f;
        const float phase = info.Phase() * tau;
        float leg = 0.0f, arm = 0.0f, bob = 0.0f, look = 0.0f, breathe = 0.0f;
        if (info.IsName("Walk")) {
            const float stride = std::min(1.0f, a->GetFloat("WalkBlend") / 2.0f);
            leg = 28.0f * stride * std::sin(phase);
            arm = -22.0f * stride * std::sin(phase);
            bob = 0.035f * std::abs(std::sin(phase));
        } else {
            breathe = 0.012f * std::sin(phase);
            look = 12.0f * std::sin(phase * 0.5f);
        }
        auto swing = [](const Ref<GameObject>& limb, float degrees) {
            if (GameObject* g = limb.get())
                g->transform()->SetLocalEulerAngles({degrees, 0.0f, 0.0f});
        };
        swing(limbs.legLeft, leg);
        swing(limbs.legRight, -leg);
        swing(limbs.armLeft, arm);
        swing(limbs.armRight, -arm);
        if (GameObject* t = limbs.torso.get()) {
            glm::vec3 p = t->transform()->localPosition();
            p.y = torsoY + bob + breathe;
            t->transform()->SetLocalPosition(p);
        }
        if (GameObject* h = limbs.head.get()) {
            glm::vec3 p = h->transform()->localPosition();
            p.y = headY + bob + breathe;
            h->transform()->SetLocalPosition(p);
            h->transform()->SetLocalEulerAngles({0.0f, look, 0.0f});
        }
    }
};

AnimatorControllerPtr OfficerController()
{
    static AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("HomeOfficer");
        c->AddParameter("WalkBlend", AnimatorControllerParameterType::Float);
        c->AddParameter("Walk", AnimatorControllerParameterType::Bool);
        c->AddParameter("Idle", AnimatorControllerParameterType::Trigger);
        AnimatorState& idle = c->AddState("Idle", 3.0f);
        AnimatorState& walk = c->AddState("Walk", 0.9f).SetBlendParameter("WalkBlend");
        idle.AddTransition("Walk").If("Walk").Duration(0.15f);
        walk.AddTransition("Idle").If("Idle").Duration(0.2f);
        // The walk's flag is spent once he stands again, so the next walk can raise it.
        idle.AddBehaviour<AnimatorBoolReset>([](AnimatorBoolReset& b) { b.boolToReset = "Walk"; });
        return c;
    }();
    return controller;
}

GameObject* Limb(GameObject* parent, const std::string& name, glm::vec3 pivot, float radius, float length,
                 const MaterialPtr& sleeve, const MaterialPtr& end, glm::vec3 endSize)
{
    GameObject* limb = Group(parent, name, pivot);
    Part(limb, "Segment", Mesh::Capsule(radius, length), sleeve, {0, -length * 0.5f, 0});
    Part(limb, "End", Mesh::RoundedBox(endSize, 0.03f), end, {0, -length, endSize.z * 0.25f});
    return limb;
}
} // namespace

HomeCharacter* BuildHomeOfficer(Scene& scene)
{
    GameObject* hall = scene.Find("World/HomeScenery");
    if (!hall) {
        Log::Warning("[HomeOfficer] no home hall; the officer is not in the scene");
        return nullptr;
    }
    const MaterialPtr shirt = Paint(Color::Hex(0x8EC5F2), "OfficerShirt");
    const MaterialPtr navy = Paint(Color::Hex(0x1F2F4F), "OfficerNavy");
    const MaterialPtr skin = Paint(Color::Hex(0xF1C29B), "OfficerSkin");
    const MaterialPtr gold = Paint(Color::Hex(0xF2C14E), "OfficerGold");
    const MaterialPtr black = Paint(Color::Hex(0x1A1A1A), "OfficerBlack");
    const MaterialPtr tie = Paint(Color::Hex(0x2F6DB5), "OfficerTie");

    // He stands behind the desk, facing the camera (his forward is the hall's -z).
    GameObject* officer = Group(hall, "Officer", HomeLayout::kOfficerSpot, {0, 180.0f, 0});
    GameObject* rig = Group(officer, "Rig", {0, 0, 0});
    Limbs limbs;
    limbs.legLeft = Limb(rig, "LegLeft", {-0.13f, 0.95f, 0}, 0.1f, 0.88f, navy, black, {0.16f, 0.1f, 0.3f});
    limbs.legRight = Limb(rig, "LegRight", {0.13f, 0.95f, 0}, 0.1f, 0.88f, navy, black, {0.16f, 0.1f, 0.3f});
    GameObject* torso = Group(rig, "Torso", {0, 1.28f, 0});
    limbs.torso = torso;
    Part(torso, "Chest", Mesh::RoundedBox({0.52f, 0.62f, 0.3f}, 0.1f), shirt, {0, 0, 0});
    Part(torso, "Belt", Mesh::Box({0.53f, 0.07f, 0.31f}), navy, {0, -0.3f, 0});
    Part(torso, "Buckle", Mesh::Box({0.08f, 0.06f, 0.02f}), gold, {0, -0.3f, 0.16f});
    Part(torso, "Tie", Mesh::Box({0.07f, 0.34f, 0.02f}), tie, {0, 0.08f, 0.155f});
    Part(torso, "Badge", Mesh::Cylinder(0.045f, 0.02f), gold, {0.15f, 0.14f, 0.16f}, {90.0f, 0, 0});
    Part(torso, "Epaulette", Mesh::Box({0.62f, 0.04f, 0.16f}), navy, {0, 0.3f, 0});
    limbs.armLeft = Limb(rig, "ArmLeft", {-0.33f, 1.52f, 0}, 0.075f, 0.6f, shirt, skin, {0.1f, 0.12f, 0.1f});
    limbs.armRight = Limb(rig, "ArmRight", {0.33f, 1.52f, 0}, 0.075f, 0.6f, shirt, skin, {0.1f, 0.12f, 0.1f});
    GameObject* head = Group(rig, "Head", {0, 1.78f, 0});
    limbs.head = head;
    Part(head, "Neck", Mesh::Cylinder(0.07f, 0.12f), skin, {0, -0.14f, 0});
    Part(head, "Face", Mesh::Sphere(0.17f), skin, {0, 0, 0});
    Part(head, "EyeLeft", Mesh::Sphere(0.025f), black, {-0.06f, 0.03f, 0.155f});
    Part(head, "EyeRight", Mesh::Sphere(0.025f), black, {0.06f, 0.03f, 0.155f});
    Part(head, "Cap", Mesh::Cylinder(0.185f, 0.12f), navy, {0, 0.13f, 0});
    Part(head, "Visor", Mesh::RoundedBox({0.3f, 0.025f, 0.14f}, 0.01f), black, {0, 0.08f, 0.17f});
    Part(head, "CapBadge", Mesh::Box({0.06f, 0.05f, 0.02f}), gold, {0, 0.14f, 0.185f});

    Animator* animator = rig->AddComponent<Animator>();
    animator->SetController(OfficerController());
    OfficerPose* pose = rig->AddComponent<OfficerPose>();
    pose->animator = animator;
    pose->limbs = limbs;

    HomeCharacter* character = officer->AddComponent<HomeCharacter>();
    character->m_walkingPoint = kWalkStart;
    character->m_walkingDuration = kWalkSeconds;
    character->m_distance = kWalkDistance;
    return character;
}
