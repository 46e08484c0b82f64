#pragma once
// The noise stage of a virtual camera: a profile (NoiseSettings) played with smooth
// gradient noise, scaled by an amplitude gain and sped up by a frequency gain. Gains of 0
// leave the pose untouched; the stage's clock runs on the time the brain gives it.
#include "engine/camera/CameraState.h"
#include "engine/camera/NoiseSettings.h"

class CameraNoise {
public:
    explicit CameraNoise(NoiseSettingsPtr profile = NoiseSettings::Shake6D());

    const NoiseSettingsPtr& profile() const { return m_NoiseProfile; }
    void SetProfile(NoiseSettingsPtr profile) { m_NoiseProfile = std::move(profile); }
    float amplitudeGain() const { return m_AmplitudeGain; }
    void SetAmplitudeGain(float gain) { m_AmplitudeGain = gain; }
    float frequencyGain() const { return m_FrequencyGain; }
    void SetFrequencyGain(float gain) { m_FrequencyGain = gain; }

    // Moves the noise clock by deltaTime x frequency gain.
    void Advance(float deltaTime);
    // Offsets at the current clock: position along the camera's axes, rotation in degrees.
    glm::vec3 PositionOffset() const;
    glm::vec3 RotationOffset() const;
    // The state with the offsets applied in its own frame.
    CameraState Apply(const CameraState& state) const;

private:
    NoiseSettingsPtr m_NoiseProfile;
    float m_AmplitudeGain = 1.0f;
    float m_FrequencyGain = 1.0f;
    double m_time = 0.0;
    float m_seed; // decorrelates stages from each other
};
