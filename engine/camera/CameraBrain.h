#pragma once
// The brain on the real camera: each LateUpdate it picks the live virtual camera (see
// VirtualCamera.h), blends from the previous pose to it when the live camera changes, adds
// the live camera's noise after the blend, and writes the result to its own transform and
// to the Camera component on its object (field of view, orthographic size, clip planes).
//
// Blends run on game time unless `ignoreTimeScale` is set, so a time scale of 100 finishes
// them 100 times sooner and 0 holds them. The first camera is taken without a blend. A change
// during a blend starts the next blend from the pose reached so far. When no virtual camera
// is live the real camera stays where it was and `ActiveVirtualCamera` is null.
#include <string>
#include <vector>

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Camera;

class CameraBrain : public Component {
public:
    const CameraBlendDefinition& defaultBlend() const { return m_DefaultBlend; }
    void SetDefaultBlend(const CameraBlendDefinition& blend) { m_DefaultBlend = blend; }
    void SetDefaultBlendDuration(float seconds) { m_DefaultBlend.m_Time = seconds; }
    const std::vector<CustomBlend>& customBlends() const { return m_CustomBlends; }
    void SetCustomBlends(std::vector<CustomBlend> blends) { m_CustomBlends = std::move(blends); }
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_IgnoreTimeScale = ignore; }

    VirtualCamera* ActiveVirtualCamera() const { return m_active.get(); }
    bool IsBlending() const { return m_blending; }
    // The camera blended from (null when it is gone or there was none), duration and progress.
    VirtualCamera* BlendingFrom() const { return m_blending ? m_blendFromCamera.get() : nullptr; }
    float blendDuration() const { return m_blending ? m_blend.m_Time : 0.0f; }
    float blendElapsed() const { return m_blending ? m_blendElapsed : 0.0f; }
    // The state last written to the camera (noise included).
    const CameraState& CurrentCameraState() const { return m_output; }

    // (incoming, outgoing); outgoing is null for the first camera or when it is gone.
    Event<VirtualCamera*, VirtualCamera*> OnCameraActivated;

    void LateUpdate() override;
    // One update with the given time step (LateUpdate passes the frame's game time).
    void ManualUpdate(float deltaTime);

private:
    VirtualCamera* PickLive() const;
    void Write(const CameraState& state);

    CameraBlendDefinition m_DefaultBlend;
    std::vector<CustomBlend> m_CustomBlends;
    bool m_IgnoreTimeScale = false;

    Ref<VirtualCamera> m_active;
    bool m_hasPose = false;
    CameraState m_pose;   // before noise
    CameraState m_output; // after noise
    bool m_blending = false;
    CameraBlendDefinition m_blend;
    float m_blendElapsed = 0.0f;
    CameraState m_blendFrom;
    Ref<VirtualCamera> m_blendFromCamera;
};
