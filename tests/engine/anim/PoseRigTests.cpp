// PoseRig: joints posed from the animator's state, blended through cross-fades, back at rest
// for a state without a pose.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseRig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {
// A character with one joint, wired as PoseRig needs it: an animator with a controller, a library
// of poses keyed by state name, and the joint registered by the name the poses use.
struct RigScene {
    Scene scene;
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    Animator* animator = nullptr;
    PoseRig* rig = nullptr;

    RigScene()
    {
        auto c = std::make_shared<AnimatorController>("Rig");
        c->AddParameter("Raise", AnimatorControllerParameterType::Bool);
        c->AddParameter("Lift", AnimatorControllerParameterType::Float);
        AnimatorState& rest = c->AddState("Rest", 1.0f);
        AnimatorState& raise = c->AddState("Raise", 2.0f).SetBlendParameter("Lift");
        // Has no entry in the pose library, which makes it the state that must bring the joints
        // back to rest.
        c->AddState("Unposed", 1.0f);
        rest.AddTransition("Raise").If("Raise").Duration(1.0f);
        raise.AddTransition("Unposed").IfNot("Raise");

        auto poses = std::make_shared<PoseLibrary>();
        // At rest the arm swings with the clip's phase; raised, it turns by the blend value.
        poses->SetPose("Rest", [](const PoseContext& ctx, PoseFrame& f) {
            f.Rotate("Arm", {ctx.phase * 40.0f, 0, 0});
        });
        poses->SetPose("Raise", [](const PoseContext& ctx, PoseFrame& f) {
            f.Rotate("Arm", {ctx.blend, 0, 0});
            f.Offset("Arm", {0, 0.5f, 0});
            f.Rotate("Ghost", {90.0f, 0, 0}); // no such joint: ignored
        });

        Scene::BuildScope build(scene);
        root = scene.CreateObject("Character");
        arm = root->CreateChild("Arm");
        // Pose offsets are expected to add to this position, so Raise puts y at 1.4 + 0.5 = 1.9.
        arm->transform()->SetLocalPosition({0.3f, 1.4f, 0});
        animator = root->AddComponent<Animator>();
        animator->SetController(c);
        rig = root->AddComponent<PoseRig>();
        rig->m_animator = animator;
        rig->m_library = poses;
        rig->AddJoint("Arm", arm);
    }

    float ArmPitch() const
    {
        // Maps angles above 180 to negative ones, so a small backward tilt reads as -10 and not
        // 350, and tolerances work around zero.
        const glm::vec3 e = Math::EulerAngles(arm->transform()->localRotation());
        return e.x > 180.0f ? e.x - 360.0f : e.x;
    }
};
} // namespace

TEST(PoseRig, JointsFollowTheStatesPoseAndBlendThroughACrossFade)
{
    RigScene s;
    // Two frames of 0.25 s reach half of the 1 s Rest clip, so the arm stands at 0.5 × 40 = 20
    // degrees.
    s.scene.Frame(0.25f);
    s.scene.Frame(0.25f);
    EXPECT_NEAR(s.ArmPitch(), 0.5f * 40.0f, 0.5f) << "half way through the rest clip";
    EXPECT_NEAR(s.arm->transform()->localPosition().y, 1.4f, 1e-5f);

    s.animator->SetFloat("Lift", 60.0f);
    s.animator->SetBool("Raise", true);
    s.scene.Frame(0.5f); // the fade starts
    s.scene.Frame(0.5f); // half of the one-second fade
    ASSERT_TRUE(s.animator->IsInTransition(0));
    const float t = s.animator->GetAnimatorTransitionInfo(0).normalizedTime;
    // The state's time counts past 1 while the pose uses the phase, hence the remainder. With a
    // rest pitch of 20 and a half-done fade, the check below expects 20 + (60 - 20) × 0.5 = 40.
    const float restPitch = std::fmod(s.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) * 40.0f;
    EXPECT_NEAR(s.ArmPitch(), restPitch + (60.0f - restPitch) * t, 0.5f);
    EXPECT_NEAR(s.arm->transform()->localPosition().y, 1.4f + 0.5f * t, 1e-3f);

    // One more second outlasts what is left of the fade, so Raise alone poses the arm: 60 degrees
    // from Lift and the full offset.
    s.scene.Frame(1.0f);
    ASSERT_FALSE(s.animator->IsInTransition(0));
    EXPECT_NEAR(s.ArmPitch(), 60.0f, 0.01f);
    EXPECT_NEAR(s.arm->transform()->localPosition().y, 1.9f, 1e-5f);

    // A state without a pose puts every joint back at rest.
    s.animator->SetBool("Raise", false);
    s.scene.Frame(0.1f);
    s.scene.Frame(0.1f);
    EXPECT_NEAR(s.ArmPitch(), 0.0f, 1e-3f);
    EXPECT_NEAR(s.arm->transform()->localPosition().y, 1.4f, 1e-5f);
    // The pose for "Ghost" must not have added a joint.
    EXPECT_EQ(s.rig->jointCount(), 1);
}
