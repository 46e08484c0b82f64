/*
 * Follows the best virtual camera and writes the resulting pose to the real one. Each update picks
 * the live camera, starts a blend if it changed, computes the pose, then adds noise and writes.
 * The pose is remembered before noise, since the next blend starts from it.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

void CameraBrain::LateUpdate() { ManualUpdate(m_IgnoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

VirtualCamera* CameraBrain::PickLive() const
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::Live()) {
        if (v->scene() != scene() || !v->isActiveAndEnabled())
            continue;
        // Equal priorities go to the higher activation stamp: of two cameras at 10 with stamps 3
        // and 7, the second wins.
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationStamp() > best->activationStamp()))
            best = v;
    }
    return best;
}

void CameraBrain::ManualUpdate(float deltaTime)
{
    VirtualCamera* live = PickLive();
    VirtualCamera* previous = m_active.get();
    if (live != previous) {
        m_active = live;
        if (live) {
            const CameraBlendDefinition blend =
                FindBlend(m_CustomBlends, m_DefaultBlend, previous ? previous->name() : std::string(), live->name());
            if (m_hasPose && !blend.IsCut()) {
                m_blending = true;
                m_blend = blend;
                m_blendElapsed = 0.0f;
                // Copies the last pose rather than following the old camera, so the blend works
                // even if that camera is destroyed or was itself being blended in.
                m_blendFrom = m_pose;
                m_blendFromCamera = previous;
            } else {
                m_blending = false;
            }
            OnCameraActivated.Raise(live, previous);
        }
    }
    VirtualCamera* active = m_active.get();
    if (!active)
        return;

    const CameraState target = active->UpdateState();
    CameraState pose = target;
    if (m_blending) {
        m_blendElapsed += deltaTime;
        if (m_blendElapsed >= m_blend.m_Time) {
            m_blending = false;
            m_blendFromCamera.Reset();
        } else {
            // The division is sound because IsCut has ruled out times of 0 or less. After 0.5 s of
            // a 2 s EaseInOut blend, t is 0.25 and the new camera weighs 0.156.
            pose = CameraState::Lerp(m_blendFrom, target, m_blend.Evaluate(m_blendElapsed / m_blend.m_Time));
        }
    }
    m_pose = pose;
    m_hasPose = true;

    CameraState output = pose;
    if (CameraNoise* noise = active->GetNoise()) {
        noise->Advance(deltaTime);
        output = noise->Apply(pose);
    }
    Write(output);
}

void CameraBrain::Write(const CameraState& state)
{
    m_output = state;
    Transform* t = transform();
    t->SetPosition(state.position);
    glm::quat rotation = state.rotation;
    // Multiplying on the right rolls the camera about its own z axis, whichever way it faces.
    if (state.lens.dutch != 0.0f)
        rotation = rotation * Math::Euler({0.0f, 0.0f, state.lens.dutch});
    t->SetRotation(rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->SetFieldOfView(state.lens.fieldOfView);
        camera->SetOrthographicSize(state.lens.orthographicSize);
        camera->SetNearClipPlane(state.lens.nearClipPlane);
        camera->SetFarClipPlane(state.lens.farClipPlane);
    }
}
