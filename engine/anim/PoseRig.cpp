#include "engine/anim/PoseRig.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void PoseFrame::Rotate(std::string_view joint, const glm::vec3& eulerDegrees)
{
    m_deltas[std::string(joint)].euler += eulerDegrees;
}

void PoseFrame::Offset(std::string_view joint, const glm::vec3& localOffset)
{
    m_deltas[std::string(joint)].offset += localOffset;
}

PoseFrame::Delta PoseFrame::Of(std::string_view joint) const
{
    const auto it = m_deltas.find(std::string(joint));
    return it == m_deltas.end() ? Delta{} : it->second;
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
    Joint j{name, Ref<GameObject>(joint), joint->transform()->localPosition(), joint->transform()->localRotation()};
    for (Joint& existing : m_joints) {
        if (existing.name == name) {
            existing = std::move(j);
            return;
        }
    }
    m_joints.push_back(std::move(j));
}

void PoseRig::Evaluate(std::string_view state, const PoseContext& context, PoseFrame& out) const
{
    out.Clear();
    if (!m_library)
        return;
    if (const PoseFunction* pose = m_library->Find(state); pose && *pose)
        (*pose)(context, out);
}

void PoseRig::Apply()
{
    const Animator* animator = m_animator.get();
    if (!animator || !animator->HasController())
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
    float weight = 0.0f;
    if (animator->IsInTransition(0)) {
        const AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
        if (next.valid) {
            Evaluate(next.name, contextOf(next), m_next);
            weight = glm::clamp(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.0f, 1.0f);
        }
    }
    for (const Joint& joint : m_joints) {
        GameObject* object = joint.object.get();
        if (!object)
            continue;
        PoseFrame::Delta d = m_current.Of(joint.name);
        if (weight > 0.0f) {
            const PoseFrame::Delta n = m_next.Of(joint.name);
            d.euler = glm::mix(d.euler, n.euler, weight);
            d.offset = glm::mix(d.offset, n.offset, weight);
        }
        Transform* t = object->transform();
        t->SetLocalPosition(joint.restPosition + d.offset);
        t->SetLocalRotation(joint.restRotation * Math::Euler(d.euler));
    }
}

void PoseRig::LateUpdate() { Apply(); }
