#pragma once
// A virtual camera: a pose (its own transform, or following / looking at targets), a lens,
// a priority and an optional noise stage. The CameraBrain on the real camera makes the live
// virtual camera's state the real camera's, blending at each change.
//
// Live candidates are the virtual cameras that are enabled and active in the hierarchy. The
// highest priority wins; between equal priorities the one activated or given its priority
// most recently wins.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

class VirtualCamera : public Component {
public:
    int priority() const { return m_priority; }
    void SetPriority(int priority);

    // With a follow target the camera sits at the target's position plus `followOffset`
    // (world axes); with a look-at target it turns towards it. Otherwise the transform rules.
    Transform* follow() const;
    void SetFollow(Transform* target);
    Transform* lookAt() const;
    void SetLookAt(Transform* target);
    const glm::vec3& followOffset() const { return m_followOffset; }
    void SetFollowOffset(const glm::vec3& offset) { m_followOffset = offset; }

    const LensSettings& lens() const { return m_lens; }
    void SetLens(const LensSettings& lens) { m_lens = lens; }
    void SetFieldOfView(float degrees) { m_lens.fieldOfView = degrees; }

    // The noise stage, made on demand; null when the camera has none.
    CameraNoise* AddNoise(NoiseSettingsPtr profile = NoiseSettings::Shake6D());
    CameraNoise* GetNoise() const { return m_noise.get(); }
    void RemoveNoise() { m_noise.reset(); }

    // The pose and lens without noise. Following moves the camera's own transform too.
    CameraState UpdateState();
    CameraState State() const;

    // Engine side.
    uint64_t activationStamp() const { return m_stamp; }
    // Live virtual cameras of every scene, in activation order.
    static const std::vector<VirtualCamera*>& Live();

    void OnEnable() final;
    void OnDisable() final;

private:
    int m_priority = 10;
    Ref<GameObject> m_follow;
    Ref<GameObject> m_lookAt;
    glm::vec3 m_followOffset{0.0f};
    LensSettings m_lens;
    std::unique_ptr<CameraNoise> m_noise;
    uint64_t m_stamp = 0;
};
