/*
 * Keeps the shared list of enabled cameras and works out each one's pose and lens before noise.
 * Enabling a camera and setting its priority both draw from one counter, so a larger stamp means a
 * more recent event. State only computes; UpdateState calls it and then writes the result back to
 * the camera's transform.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>

namespace {
uint64_t g_nextStamp = 0;

std::vector<VirtualCamera*>& LiveList()
{
    static std::vector<VirtualCamera*> live;
    return live;
}
} // namespace

void VirtualCamera::SetPriority(int priority)
{
    m_priority = priority;
    // Renewed even if the priority is unchanged, so setting the same value again puts this camera
    // ahead of its equals.
    m_stamp = ++g_nextStamp;
}

Transform* VirtualCamera::follow() const { return m_follow ? m_follow->transform() : nullptr; }
void VirtualCamera::SetFollow(Transform* target) { m_follow = target ? target->gameObject() : nullptr; }
Transform* VirtualCamera::lookAt() const { return m_lookAt ? m_lookAt->transform() : nullptr; }
void VirtualCamera::SetLookAt(Transform* target) { m_lookAt = target ? target->gameObject() : nullptr; }

CameraNoise* VirtualCamera::AddNoise(NoiseSettingsPtr profile)
{
    // An existing stage is kept and only its profile changes, so pointers returned earlier stay
    // valid.
    if (!m_noise)
        m_noise = std::make_unique<CameraNoise>(std::move(profile));
    else
        m_noise->SetProfile(std::move(profile));
    return m_noise.get();
}

CameraState VirtualCamera::State() const
{
    CameraState s;
    const Transform* t = transform();
    s.position = t->position();
    s.rotation = t->rotation();
    if (const Transform* f = follow())
        s.position = f->position() + m_followOffset;
    if (const Transform* l = lookAt()) {
        // Measured from the followed position, not the old one: target at the origin with offset
        // (0, 2, -10) gives (0, -2, 10).
        const glm::vec3 towards = l->position() - s.position;
        // Too short a vector has no usable direction, so the transform's rotation stands.
        if (glm::length(towards) > 1e-5f)
            s.rotation = Math::LookRotation(towards);
    }
    s.lens = m_lens;
    return s;
}

CameraState VirtualCamera::UpdateState()
{
    const CameraState s = State();
    if (m_follow)
        transform()->SetPosition(s.position);
    if (m_lookAt)
        transform()->SetRotation(s.rotation);
    return s;
}

const std::vector<VirtualCamera*>& VirtualCamera::Live() { return LiveList(); }

void VirtualCamera::OnEnable()
{
    m_stamp = ++g_nextStamp;
    auto& live = LiveList();
    if (std::find(live.begin(), live.end(), this) == live.end())
        live.push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(LiveList(), this); }
