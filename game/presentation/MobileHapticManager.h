#pragma once
// The haptics facade over the haptics package: named vibration patterns, a pulsed
// "continuous" haptic made of repeated light impacts, the player's on/off setting
// ("HapticsStatus") and, with m_verbose, a log line for what it does.
//
// At start it decides once whether the device can vibrate (the package's own test, then the
// device's answer), and applies the stored setting to the package, so a player who switched
// haptics off does not feel them again after a restart. Haptic calls on a device that
// cannot vibrate play nothing but still log.
//
// The pulse (StartCustomContinuousHaptic) is a repeating delayed call of HapticLightImpact on
// this component, on game time; each start adds a timer of its own, and StopContinuousHaptic
// cancels every one of them.
#include <string>

#include "game/core/SingletonMB.h"
#include "sdk/haptics/HapticTypes.h"

class MobileHapticManager : public SingletonMB<MobileHapticManager> {
public:
    bool m_verbose = false;
    bool m_canVibrate = true;

    void Awake() override;
    void Start() override;

    void CallVibration(HapticTypes type);
    void HapticSelection();
    void HapticSuccess();
    void HapticWarning();
    void HapticFailure();
    void HapticLightImpact();
    void HapticMediumImpact();
    void HapticHeavyImpact();

    // A light impact now and then every `interval` seconds until StopContinuousHaptic. An
    // interval that is not positive is refused with a warning.
    void StartCustomContinuousHaptic(float interval);
    // Cancels every pulse and stops the package's continuous haptic; harmless when none runs.
    void StopContinuousHaptic();
    // The package's continuous haptic, started from this component; it ends by itself after
    // `duration` seconds, or at StopContinuousHaptic / CancelVibration.
    void StartContinuousHaptic(float intensity, float sharpness, float duration);
    void TransientHaptic(float intensity, float sharpness);
    void CancelVibration();
    void Vibrate();

    // Switches the package on or off and stores the choice as "HapticsStatus".
    void SetHapticsActive(bool active);
    // The stored "HapticsStatus" (true when never stored).
    bool GetHapticsActive() const;
    // Whether the device supports vibration.
    bool ResolveAndroidDevice() const;

    void LogMessage(const std::string& message) const;

private:
    static constexpr const char* kPulseName = "HapticLightImpact";
};
