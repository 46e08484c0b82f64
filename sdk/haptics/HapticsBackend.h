#pragma once
// The device side of the haptics package: what actually makes a haptic felt. The facade
// (Haptics.h) applies the on/off switch before anything reaches the back end, so a back
// end plays every call it gets.
#include "sdk/haptics/HapticTypes.h"

namespace Haptics {

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;

    virtual void Haptic(HapticTypes type) = 0;
    virtual void Vibrate() = 0;
    // A haptic of `duration` seconds; it ends by itself, or at StopContinuousHaptic.
    virtual void ContinuousHaptic(float intensity, float sharpness, float duration) = 0;
    virtual void StopContinuousHaptic() = 0;
    virtual void TransientHaptic(float intensity, float sharpness) = 0;

    // The package's own test: the device has the engine for pattern haptics (an iPhone's).
    virtual bool HapticsSupported() const = 0;
    // The device's own answer: it has a vibrator.
    virtual bool HasVibrator() const = 0;
};

} // namespace Haptics
