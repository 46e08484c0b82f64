/*
 * Puts the officer into the home hall and animates him by code. BuildHomeOfficer creates and
 * dresses the body, then adds an Animator and an OfficerPose to its rig and a HomeCharacter to its
 * root. The animator supplies only the current state and its phase; each LateUpdate, OfficerPose
 * turns these into limb angles and small height offsets.
 */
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
#include "game/scene/OfficerModel.h"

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
    // Rest heights, read once in Start. LateUpdate adds its offsets to these and not to the
    // current height, which would make the body drift a little further each frame.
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
            // Stride scales the swing and is capped at 1, reached at a WalkBlend of 2. With
            // WalkBlend 1 the stride is 0.5, so a quarter into the cycle (sine 1) the left leg is
            // at 14 degrees and the left arm at -11, opposite to the leg on its side.
            const float stride = std::min(1.0f, a->GetFloat("WalkBlend") / 2.0f);
            leg = 28.0f * stride * std::sin(phase);
            arm = -22.0f * stride * std::sin(phase);
            // The absolute value gives two rises per cycle, one for each step. Stride does not
            // scale it.
            bob = 0.035f * std::abs(std::sin(phase));
        } else {
            breathe = 0.012f * std::sin(phase);
            // Half the angle makes the look slower than the breath: at phase 0.5 breathe is back
            // at 0 while look is at its peak of 12 degrees.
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
            // Torso and head get the same offset; x and z stay as they were found.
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
    // Built on the first call and shared from then on, also by the officers of later scenes after
    // a restart.
    static AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>("HomeOfficer");
        c->AddParameter("WalkBlend", AnimatorControllerParameterType::Float);
        c->AddParameter("Walk", AnimatorControllerParameterType::Bool);
        c->AddParameter("Idle", AnimatorControllerParameterType::Trigger);
        AnimatorState& idle = c->AddState("Idle", 3.0f);
        AnimatorState& walk = c->AddState("Walk", 0.9f).SetBlendParameter("WalkBlend");
        idle.AddTransition("Walk").If("Walk").Duration(0.15f);
        // Leaving on the trigger does not lower the Walk flag. If it stayed true, the condition
        // for going from Idle to Walk would still hold, hence the reset on the idle state.
        walk.AddTransition("Idle").If("Idle").Duration(0.2f);
        // The walk's flag is spent once he stands again, so the next walk can raise it.
        idle.AddBehaviour<AnimatorBoolReset>([](AnimatorBoolReset& b) { b.boolToReset = "Walk"; });
        return c;
    }();
    return controller;
}
} // namespace

HomeCharacter* BuildHomeOfficer(Scene& scene)
{
    GameObject* hall = scene.Find("World/HomeScenery");
    if (!hall) {
        Log::Warning("[HomeOfficer] no home hall; the officer is not in the scene");
        return nullptr;
    }
    // He stands behind the desk, facing the camera (his forward is the hall's -z), dressed
    // from the save store.
    const OfficerBody body = BuildOfficerBody(hall, "Officer", HomeLayout::kOfficerSpot, {0, 180.0f, 0});
    DressOfficer(body);
    GameObject* officer = body.root;
    GameObject* rig = body.rig;
    Limbs limbs;
    limbs.legLeft = body.legLeft;
    limbs.legRight = body.legRight;
    limbs.armLeft = body.armLeft;
    limbs.armRight = body.armRight;
    limbs.torso = body.torso;
    limbs.head = body.head;

    Animator* animator = rig->AddComponent<Animator>();
    animator->SetController(OfficerController());
    OfficerPose* pose = rig->AddComponent<OfficerPose>();
    // Start runs with the first frame, after the build, so it finds the animator and limbs
    // assigned here.
    pose->animator = animator;
    pose->limbs = limbs;

    HomeCharacter* character = officer->AddComponent<HomeCharacter>();
    character->m_walkingPoint = kWalkStart;
    character->m_walkingDuration = kWalkSeconds;
    character->m_distance = kWalkDistance;
    // Searched from the hall, not the whole scene, so the spot must lie under the hall.
    character->m_place = hall->Find("OfficerSpot");
    return character;
}
