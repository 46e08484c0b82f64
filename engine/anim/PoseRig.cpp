/*
 * Turns the state an animator reports into local transforms for a set of joints. Apply evaluates
 * the current state's pose into one frame and, during a cross-fade, the destination's into a
 * second, mixes them joint by joint and adds the result to the stored rest. Names, joints and
 * frame deltas share one index, so m_names and m_joints must grow together.
 */
#include "engine/anim/PoseRig.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void PoseFrame::Reset(const std::vector<std::string>* jointNames)
{
    m_names = jointNames;
    // Overwrites every slot, so a frame reused from the last pass starts at zero and nothing of
    // the previous pose leaks in.
    m_deltas.assign(jointNames ? jointNames->size() : 0, Delta{});
}

int PoseFrame::IndexOf(std::string_view joint) const
{
    if (!m_names)
        return -1;
    for (std::size_t i = 0; i < m_names->size(); ++i)
        if ((*m_names)[i] == joint)
            return static_cast<int>(i);
    return -1;
}

void PoseFrame::Rotate(std::string_view joint, const glm::vec3& eulerDegrees)
{
    // Calls add up within one pose: 30 and then 10 degrees about x give 40.
    if (const int i = IndexOf(joint); i >= 0)
        m_deltas[static_cast<std::size_t>(i)].euler += eulerDegrees;
}

void PoseFrame::Offset(std::string_view joint, const glm::vec3& localOffset)
{
    if (const int i = IndexOf(joint); i >= 0)
        m_deltas[static_cast<std::size_t>(i)].offset += localOffset;
}

PoseFrame::Delta PoseFrame::Of(std::string_view joint) const
{
    const int i = IndexOf(joint);
    return i < 0 ? Delta{} : m_deltas[static_cast<std::size_t>(i)];
}

void PoseLibrary::SetPose(std::string stateName, PoseFunction pose)
{
    for (auto& [name, function] : m_poses) {
        if (name == stateName) {
            function = std::move(pose);
            return;
        }
    }
    m_poses.emplace_back(std::move(stateName), std::move(pose));
}

// The pointer aims into m_poses, so a later SetPose that appends can invalidate it; use it at
// once.
const PoseFunction* PoseLibrary::Find(std::string_view stateName) const
{
    for (const auto& [name, function] : m_poses)
        if (name == stateName)
            return &function;
    return nullptr;
}

void PoseRig::AddJoint(std::string name, GameObject* joint)
{
    if (!joint)
        return;
    Joint j{Ref<GameObject>(joint), joint->transform()->localPosition(), joint->transform()->localRotation()};
    for (std::size_t i = 0; i < m_names.size(); ++i) {
        if (m_names[i] == name) {
            // Replacing in place keeps the index, and the fresh Joint has written false, so the
            // next pass writes it whatever its delta.
            m_joints[i] = std::move(j);
            return;
        }
    }
    m_joints.push_back(std::move(j));
    m_names.push_back(std::move(name));
}

void PoseRig::Evaluate(std::string_view state, const PoseContext& context, PoseFrame& out) const
{
    // Done before any early return: a state with no pose then still has one zero delta per joint,
    // which Apply needs to index the frame.
    out.Reset(&m_names);
    if (!m_library)
        return;
    if (const PoseFunction* pose = m_library->Find(state); pose && *pose)
        (*pose)(context, out);
}

void PoseRig::Apply()
{
    const Animator* animator = m_animator.get();
    if (!animator || !animator->HasController() || m_joints.empty())
        return;
    if (const GameObject* root = m_joints.front().object.get(); !root || !root->activeInHierarchy())
        return;
    const auto contextOf = [animator](const AnimatorStateInfo& info) {
        PoseContext c;
        c.phase = info.Phase();
        c.normalizedTime = info.normalizedTime;
        c.blend = info.blendValue;
        c.animator = animator;
        return c;
    };
    const AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
    if (!current.valid)
        return;
    Evaluate(current.name, contextOf(current), m_current);
    // Stays 0 without a valid destination, and m_next, which may hold an older pose, is then not
    // read.
    float weight = 0.0f;
    if (animator->IsInTransition(0)) {
        const AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
        if (next.valid) {
            Evaluate(next.name, contextOf(next), m_next);
            weight = glm::clamp(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.0f, 1.0f);
        }
    }
    for (std::size_t i = 0; i < m_joints.size(); ++i) {
        Joint& joint = m_joints[i];
        GameObject* object = joint.object.get();
        if (!object)
            continue;
        PoseFrame::Delta d = m_current.At(i);
        if (weight > 0.0f) {
            const PoseFrame::Delta& n = m_next.At(i);
            // At weight 0.25, 30 degrees fading to 10 gives 25.
            d.euler = glm::mix(d.euler, n.euler, weight);
            d.offset = glm::mix(d.offset, n.offset, weight);
        }
        // A joint whose delta has not changed since it was last written (at rest, or held in
        // a pose) is left alone.
        if (joint.written && d.euler == joint.lastEuler && d.offset == joint.lastOffset)
            continue;
        joint.written = true;
        joint.lastEuler = d.euler;
        joint.lastOffset = d.offset;
        Transform* t = object->transform();
        t->SetLocalPosition(joint.restPosition + d.offset);
        // The rest rotation stands on the left, so the delta turns about the joint's axes at rest,
        // not the parent's.
        t->SetLocalRotation(d.euler == glm::vec3(0.0f) ? joint.restRotation
                                                       : joint.restRotation * Math::Euler(d.euler));
    }
}

void PoseRig::LateUpdate() { Apply(); }
